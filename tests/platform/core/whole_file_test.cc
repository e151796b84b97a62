// Files replaced whole: the older file stays as it was until the new one is
// complete, on a full disk, a file size limit or a writer that never
// finished; links keep their place; temporary files do not stay; and two
// names of one file are known as one.
#include "platform/core/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/full_disk.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string kOlder = "an older file, longer than the new text\r\n";

TEST(WholeFileTest, ReplacesTheOlderFileAndKeepsItsPermissions) {
  TempDir dir;
  const std::string path = dir.path() + "/OUT";
  ASSERT_TRUE(WriteText(path, kOlder));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  WriteResult result = WriteFileWhole(path, "new\r\n");
  EXPECT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(Bytes(path), "new\r\n");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"OUT"});
}

// Until Commit() the name still reaches the older file whole, as a program
// killed part way leaves it, also once the new one is synced; a writer let
// go without Commit() removes its temporary file.
TEST(WholeFileTest, UntilTheNewFileIsCompleteTheOlderOneIsThere) {
  TempDir dir;
  const std::string path = dir.path() + "/OUT";
  ASSERT_TRUE(WriteText(path, kOlder));
  {
    WriteResult result;
    std::optional<WholeFileWriter> writer = WholeFileWriter::Begin(path, &result);
    ASSERT_TRUE(writer) << result.reason;
    writer->Append(std::string(200000, 'n'));  // more than one piece
    EXPECT_EQ(Bytes(path), kOlder);
    EXPECT_EQ(ListDirectory(dir.path()).size(), 2u) << "the new text is beside the older file";
    // Synced, the new file is on disk and the older one still in its place.
    ASSERT_TRUE(writer->Sync().ok());
    EXPECT_EQ(Bytes(path), kOlder);
  }
  EXPECT_EQ(Bytes(path), kOlder);
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"OUT"});

  WriteResult result;
  std::optional<WholeFileWriter> writer = WholeFileWriter::Begin(path, &result);
  ASSERT_TRUE(writer);
  writer->Append(std::string(200000, 'n'));
  writer->Append("end");
  ASSERT_TRUE(writer->Commit().ok());
  EXPECT_EQ(Bytes(path), std::string(200000, 'n') + "end");
}

TEST(WholeFileTest, AFileTooLargeForTheLimitLeavesTheOlderOneWhole) {
  TempDir dir;
  const std::string path = dir.path() + "/OUT";
  ASSERT_TRUE(WriteText(path, kOlder));
  WriteResult result;
  {
    testing::FileSizeLimit limit(4096);
    result = WriteFileWhole(path, std::string(10000, 'n'));
  }
  EXPECT_EQ(result.outcome, FileOutcome::kDiskFull);
  EXPECT_EQ(result.reason, "File too large");
  EXPECT_EQ(Bytes(path), kOlder);
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"OUT"});
}

TEST(WholeFileTest, AFullDiskLeavesTheOlderFileWhole) {
  TempDir dir;
  testing::SmallDisk disk(dir.path() + "/disk", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const std::string path = dir.path() + "/disk/OUT";
  ASSERT_TRUE(WriteText(path, kOlder));
  disk.Fill();
  WriteResult result = WriteFileWhole(path, std::string(20000, 'n'));
  EXPECT_EQ(result.outcome, FileOutcome::kDiskFull);
  EXPECT_EQ(result.reason, "No space left on device");
  EXPECT_EQ(Bytes(path), kOlder);
  EXPECT_EQ(ListDirectory(dir.path() + "/disk"), (std::vector<std::string>{"FILLER", "OUT"}));
  // With room again the same write goes through.
  disk.Free();
  EXPECT_TRUE(WriteFileWhole(path, std::string(20000, 'n')).ok());
  EXPECT_EQ(Bytes(path), std::string(20000, 'n'));
}

// A link keeps its place and the file it names is replaced, wherever that
// is; a link to a file not yet there makes it.
TEST(WholeFileTest, ALinkStaysAndTheFileItNamesIsReplaced) {
  TempDir dir;
  MakeDirectories(dir.path() + "/other");
  const std::string target = dir.path() + "/other/TARGET";
  const std::string link = dir.path() + "/LINK";
  ASSERT_TRUE(WriteText(target, kOlder));
  std::filesystem::create_symlink("other/TARGET", link);
  ASSERT_TRUE(WriteFileWhole(link, "through the link").ok());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Bytes(target), "through the link");
  EXPECT_EQ(ListDirectory(dir.path() + "/other"), std::vector<std::string>{"TARGET"});

  const std::string dangling = dir.path() + "/DANGLING";
  std::filesystem::create_symlink(dir.path() + "/other/NEW", dangling);
  ASSERT_TRUE(WriteFileWhole(dangling, "made").ok());
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(Bytes(dir.path() + "/other/NEW"), "made");
}

TEST(WholeFileTest, NamesThatAreNoFileToReplace) {
  TempDir dir;
  struct {
    std::string path;
    FileOutcome outcome;
    std::string reason;
  } kCases[] = {
      {dir.path(), FileOutcome::kMissingDirectory, "Is a directory"},
      {dir.path() + "/missing/OUT", FileOutcome::kMissingDirectory, "No such file or directory"},
      // A device takes the bytes as they come, and stays a device.
      {"/dev/null", FileOutcome::kOk, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    WriteResult result = WriteFileWhole(c.path, "text");
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.reason, c.reason);
  }
  EXPECT_FALSE(IsRegularFile("/dev/null"));
  EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{});
}

// The temporary file a killed program left goes with the next write of the
// same file; one of a program still running stays.
TEST(WholeFileTest, LeftOversOfAKilledWriterAreRemoved) {
  TempDir dir;
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = ".OUT.new-" + std::to_string(child) + "-0";
  const std::string running = ".OUT.new-" + std::to_string(::getppid()) + "-0";
  const std::string other_file = ".LOG.new-" + std::to_string(child) + "-0";
  for (const std::string& name : {gone, running, other_file}) {
    ASSERT_TRUE(WriteText(dir.path() + "/" + name, "cut"));
  }
  ASSERT_TRUE(WriteFileWhole(dir.path() + "/OUT", "new").ok());
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{other_file, running, "OUT"}));
}

TEST(SameFileTest, NamesOfOneFileWhateverTheirSpelling) {
  TempDir dir;
  const std::string log = dir.path() + "/DORVA-1.DTA";
  ASSERT_TRUE(WriteText(log, "log"));
  ASSERT_TRUE(WriteText(dir.path() + "/COPY", "log"));
  ASSERT_EQ(::link(log.c_str(), (dir.path() + "/HARD").c_str()), 0);
  std::filesystem::create_symlink("DORVA-1.DTA", dir.path() + "/SOFT");
  MakeDirectories(dir.path() + "/sub");
  struct {
    std::string other;
    bool same;
  } kCases[] = {
      {log, true},
      {dir.path() + "/sub/../DORVA-1.DTA", true},
      {dir.path() + "/HARD", true},
      {dir.path() + "/SOFT", true},
      {dir.path() + "/COPY", false},  // the same bytes, another file
      {dir.path() + "/MISSING", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.other);
    EXPECT_EQ(SameFile(c.other, log), c.same);
  }
}

}  // namespace
}  // namespace dorva
