// Record files, wildcards and drive folders.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/drives.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

void WriteBytes(const std::string& path, size_t n) {
  std::ofstream out(path, std::ios::binary);
  out << std::string(n, 'x');
}

TEST(RecordFileTest, CreatesMissingFileAndReadsUnwrittenRecordsAsZeros) {
  TempDir dir;
  FileOutcome outcome;
  auto file = RecordFile::Open(dir.path() + "/LOG", 87, &outcome);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(outcome, FileOutcome::kOk);
  EXPECT_EQ(file->Count(), 0);
  EXPECT_EQ(file->Read(3), std::string(87, '\0'));
  EXPECT_EQ(file->Write(2, "ABC"), FileOutcome::kOk);
  EXPECT_EQ(file->Count(), 2);
  EXPECT_EQ(file->Read(1), std::string(87, '\0'));
  EXPECT_EQ(file->Read(2).substr(0, 4), std::string("ABC\0", 4));
}

TEST(RecordFileTest, CountRoundsLengthToTheNearestRecord) {
  struct {
    size_t length;
    int64_t count;
  } kCases[] = {{0, 0}, {87, 1}, {130, 1}, {131, 2}, {174, 2}, {43, 0}, {44, 1}};
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.length);
    std::string path = dir.path() + "/F" + std::to_string(c.length);
    WriteBytes(path, c.length);
    FileOutcome outcome;
    auto file = RecordFile::Open(path, 87, &outcome);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Count(), c.count);
  }
  // A half record rounds to the even count: 71 bytes of 142 is 0.5, 213 is 1.5.
  std::string half = dir.path() + "/HALF";
  WriteBytes(half, 71);
  FileOutcome outcome;
  EXPECT_EQ(RecordFile::Open(half, 142, &outcome)->Count(), 0);
  WriteBytes(half, 213);
  EXPECT_EQ(RecordFile::Open(half, 142, &outcome)->Count(), 2);
}

TEST(RecordFileTest, OpenInMissingDirectoryGivesMissingDirectory) {
  TempDir dir;
  FileOutcome outcome;
  EXPECT_FALSE(RecordFile::Open(dir.path() + "/nowhere/LOG", 87, &outcome));
  EXPECT_EQ(outcome, FileOutcome::kMissingDirectory);
}

TEST(RecordFileTest, ReadOnlyDirectoryGivesChooseAgain) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0555);
  FileOutcome outcome;
  EXPECT_FALSE(RecordFile::Open(dir.path() + "/LOG", 87, &outcome));
  EXPECT_EQ(outcome, FileOutcome::kChooseAgain);
  ::chmod(dir.path().c_str(), 0755);
}

TEST(WildcardTest, DosPatterns) {
  struct {
    const char* name;
    const char* pattern;
    bool match;
  } kCases[] = {
      {"DORVA-1.DTA", "*.*", true},      {"README", "*.*", true},
      {"DORVA-1.DTA", "DORVA???.*", true}, {"dorvacon.fig", "DORVA???.*", true},
      {"DORVA.DTA", "DORVA???.*", true}, {"DORVA1234.DTA", "DORVA???.*", false},
      {"NOTES.TXT", "DORVA???.*", false}, {"MESSAGE.10", "MESSAGE.?", false},
      {"MESSAGE.1", "MESSAGE.?", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match);
  }
}

TEST(WildcardTest, DeleteMatchingLeavesOtherFiles) {
  TempDir dir;
  for (const char* name : {"DORVA-1.DTA", "DORVA-2.DTA", "NOTES.TXT"}) {
    WriteBytes(dir.path() + "/" + name, 3);
  }
  EXPECT_EQ(DeleteMatching(dir.path(), "DORVA???.*"), 2);
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"NOTES.TXT"});
}

TEST(TextFileTest, LinesComeBackWithoutTheirCrLf) {
  TempDir dir;
  std::string path = dir.path() + "/MESSAGE.1";
  ASSERT_TRUE(WriteText(path, "CQ TEST\r\nDE W1XYZ\n\nK"));
  auto lines = ReadLines(path);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"CQ TEST", "DE W1XYZ", "", "K"}));
  EXPECT_FALSE(ReadLines(dir.path() + "/MISSING").has_value());
}

TEST(DrivesTest, DosFormsMapToFolders) {
  TempDir home;
  Drives drives(DriveFolders{home.path() + "/a", home.path() + "/b", home.path() + "/c",
                             home.path() + "/x"});
  struct {
    const char* typed;
    std::string folder;
  } kCases[] = {
      {"A:", home.path() + "/a"},
      {"a:\\", home.path() + "/a"},
      {"A:\\SUB", home.path() + "/a/SUB"},
      {"B:", home.path() + "/b"},
      {"C:\\FIELDDAY", home.path() + "/c/FIELDDAY"},
      {"D:\\CONTEST\\", home.path() + "/x/drive-d/CONTEST"},
      {"/tmp/log/", "/tmp/log"},
      {"rel\\dir", "rel/dir"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(drives.Resolve(c.typed), c.folder);
  }
  EXPECT_TRUE(IsDirectory(home.path() + "/a"));
  EXPECT_EQ(drives.FileIn("A:\\", "DORVA-1.DTA"), home.path() + "/a/DORVA-1.DTA");
  EXPECT_EQ(Drives::FloppyDrive("b:"), 'B');
  EXPECT_EQ(Drives::FloppyDrive("C:\\X"), 0);
  EXPECT_EQ(Drives::FloppyDrive("/home/a"), 0);
}

}  // namespace
}  // namespace dorva
