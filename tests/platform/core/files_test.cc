// Record files, wildcards and drive folders.
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/drives.h"
#include "tests/support/full_disk.h"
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

// A buffer read into again holds the records asked for and nothing of the
// read before it: records past the end of the file read as zero bytes.
TEST(RecordFileTest, ReadingIntoAKeptBufferLeavesNothingOfTheLastRead) {
  TempDir dir;
  FileOutcome outcome;
  auto file = RecordFile::Open(dir.path() + "/LOG", 4, &outcome);
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->Write(1, "AAAA"), FileOutcome::kOk);
  ASSERT_EQ(file->Write(2, "BBBB"), FileOutcome::kOk);
  ASSERT_EQ(file->Write(3, "CCCC"), FileOutcome::kOk);
  std::string buffer;
  file->ReadRecordsInto(1, 3, buffer);
  EXPECT_EQ(buffer, "AAAABBBBCCCC");
  file->ReadRecordsInto(3, 3, buffer);
  EXPECT_EQ(buffer, "CCCC" + std::string(8, '\0'));
  file->ReadRecordsInto(2, 1, buffer);
  EXPECT_EQ(buffer, "BBBB");
  file->ReadRecordsInto(1, 0, buffer);
  EXPECT_EQ(buffer, "");
}

// A copy written from start to end: records in one piece from any record
// on, and the file cut to a number of records, longer or shorter.
TEST(RecordFileTest, RecordsWrittenInOnePieceAndTheFileCut) {
  TempDir dir;
  FileOutcome outcome;
  auto file = RecordFile::Open(dir.path() + "/COPY", 4, &outcome);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->WriteRecords(1, "AAAABBBBCCCC"), FileOutcome::kOk);
  EXPECT_EQ(file->WriteRecords(3, "DDDDEEEE"), FileOutcome::kOk);
  EXPECT_EQ(file->ReadRecords(1, 4), "AAAABBBBDDDDEEEE");
  EXPECT_EQ(file->Truncate(1), FileOutcome::kOk);
  EXPECT_EQ(file->Length(), 4);
  EXPECT_EQ(file->Truncate(2), FileOutcome::kOk);
  EXPECT_EQ(file->ReadRecords(1, 2), std::string("AAAA\0\0\0\0", 8));
  EXPECT_EQ(file->WriteRecords(0, "XXXX"), FileOutcome::kChooseAgain);
}

TEST(RecordFileTest, CountRoundsLengthToTheNearestRecordWholeCountDoesNot) {
  struct {
    size_t length;
    int64_t count;
    int64_t whole;
  } kCases[] = {{0, 0, 0}, {87, 1, 1}, {130, 1, 1}, {131, 2, 1}, {174, 2, 2}, {43, 0, 0}, {44, 1, 0}};
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.length);
    std::string path = dir.path() + "/F" + std::to_string(c.length);
    WriteBytes(path, c.length);
    FileOutcome outcome;
    auto file = RecordFile::Open(path, 87, &outcome);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Count(), c.count);
    EXPECT_EQ(file->WholeCount(), c.whole);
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

TEST(RecordFileTest, FullDiskErrorsAreAnOutcomeNotTheEnd) {
  for (int err : {ENOSPC, EDQUOT, EFBIG}) {
    SCOPED_TRACE(err);
    EXPECT_EQ(OutcomeOfErrno(err, "LOG"), FileOutcome::kDiskFull);
  }
  EXPECT_THROW(OutcomeOfErrno(EIO, "LOG"), FatalError);
}

// The size limit cuts the write short part way through the record, as a
// full disk does; the file must come back byte for byte as it was.
TEST(RecordFileTest, WriteCutShortIsUndone) {
  std::string two = std::string(87, 'a') + std::string(87, 'b');
  struct {
    const char* name;
    std::string before;
    int64_t k;
    int64_t limit;
  } kCases[] = {
      {"append after whole records", two, 3, 174 + 49},
      {"append over a torn tail", two + std::string(40, 't'), 3, 174 + 60},
      {"append over a torn tail, cut inside it", two + std::string(40, 't'), 3, 174 + 20},
      {"rewrite of a record inside the file", two, 1, 49},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.path() + "/LOG";
    ASSERT_TRUE(WriteText(path, c.before));
    FileOutcome outcome;
    auto file = RecordFile::Open(path, 87, &outcome);
    ASSERT_TRUE(file);
    {
      testing::FileSizeLimit limit(c.limit);
      EXPECT_EQ(file->Write(c.k, std::string(87, 'N')), FileOutcome::kDiskFull);
    }
    testing::Harness h;
    EXPECT_EQ(h.FileBytes(path), c.before);
    // Once there is room the same write goes through whole.
    EXPECT_EQ(file->Write(c.k, std::string(87, 'N')), FileOutcome::kOk);
    std::string after = h.FileBytes(path);
    ASSERT_GE(after.size(), static_cast<size_t>(c.k * 87));
    EXPECT_EQ(after.substr(static_cast<size_t>(c.k - 1) * 87, 87), std::string(87, 'N'));
  }
}

TEST(RecordFileTest, WriteOnAFullTmpfsIsUndone) {
  TempDir dir;
  testing::SmallDisk disk(dir.path() + "/disk", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  std::string path = dir.path() + "/disk/LOG";
  // 47 records leave 7 bytes of the file's first page: the 48th needs a
  // page the full disk does not have.
  std::string records(47 * 87, 'r');
  ASSERT_TRUE(WriteText(path, records));
  disk.Fill();
  FileOutcome outcome;
  auto file = RecordFile::Open(path, 87, &outcome);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Write(48, std::string(87, 'N')), FileOutcome::kDiskFull);
  EXPECT_EQ(file->Length(), 47 * 87);
  disk.Free();
  EXPECT_EQ(file->Write(48, std::string(87, 'N')), FileOutcome::kOk);
  EXPECT_EQ(file->Length(), 48 * 87);
}

// A pipe opened for reading would wait for a writer for ever; a device is
// no place for records. Both are refused at once.
// A reader is told a missing file (nothing to say) from one that is there
// but is no data file, and from one it may not read: each in the words that
// follow the file's name.
TEST(RecordFileTest, AFileThatCannotBeReadSaysWhatItIs) {
  TempDir dir;
  const std::string fifo = dir.path() + "/FIFO";
  testing::MakeFifo(fifo);
  const std::string folder = dir.path() + "/FOLDER";
  MakeDirectories(folder);
  const std::string loop = dir.path() + "/LOOP";
  ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
  const std::string regular = dir.path() + "/DATA";
  ASSERT_TRUE(WriteText(regular, std::string(10, 'R')));
  const struct {
    std::string path;
    bool opens;
    std::string why;
  } kCases[] = {
      {dir.path() + "/MISSING", false, ""},
      {dir.path() + "/NO/SUCH/FOLDER", false, ""},
      {regular + "/UNDER-A-FILE", false, ""},
      {fifo, false, "is a FIFO"},
      {folder, false, "is a directory"},
      {"/dev/null", false, "is a device"},
      {loop, false, "cannot be read: Too many levels of symbolic links"},
      {regular, true, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    std::string why = "left over";
    std::optional<RecordFile> file = RecordFile::OpenForReading(c.path, 5, &why);
    EXPECT_EQ(file.has_value(), c.opens);
    EXPECT_EQ(why, c.why);
    if (file) {
      EXPECT_EQ(file->Read(2), "RRRRR");
    }
  }
  // Root reads a file of mode 000; the end-to-end test tries it as another user.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(regular.c_str(), 0), 0);
    std::string why;
    EXPECT_FALSE(RecordFile::OpenForReading(regular, 5, &why));
    EXPECT_EQ(why, "cannot be read: Permission denied");
  }
}

TEST(RecordFileTest, OnlyRegularFilesOpen) {
  TempDir dir;
  std::string fifo = dir.path() + "/FIFO";
  testing::MakeFifo(fifo);
  std::string folder = dir.path() + "/FOLDER";
  MakeDirectories(folder);
  for (const std::string& path : {fifo, std::string("/dev/null"), folder}) {
    SCOPED_TRACE(path);
    FileOutcome outcome = FileOutcome::kOk;
    EXPECT_FALSE(RecordFile::Open(path, 142, &outcome));
    EXPECT_EQ(outcome, FileOutcome::kMissingDirectory);
    EXPECT_FALSE(RecordFile::OpenForReading(path, 142));
    EXPECT_FALSE(IsRegularFile(path));
  }
  EXPECT_TRUE(Exists(fifo));
}

// Files replaced together: none takes its new bytes until every one of
// them is on disk, and a failure leaves every file and no temporary behind.
TEST(ReplaceFilesWholeTest, EveryFileOrNone) {
  TempDir dir;
  const std::string one = dir.path() + "/ONE.CPY", two = dir.path() + "/TWO.CPY";
  ASSERT_TRUE(WriteText(one, std::string(300, 'o')));
  ASSERT_TRUE(WriteText(two, std::string(300, 't')));
  // A temporary left by an attempt that was cut off (its program is gone)
  // is removed.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  ASSERT_TRUE(WriteText(dir.path() + "/.ONE.CPY.new-" + std::to_string(gone) + "-0", "left over"));
  testing::Harness h;

  // The second file's folder is missing: the first is not touched either.
  const FileImage failing[] = {{one, "new one"}, {dir.path() + "/NO-SUCH/TWO.CPY", "new two"}};
  EXPECT_EQ(ReplaceFilesWhole(failing), FileOutcome::kMissingDirectory);
  EXPECT_EQ(h.FileBytes(one), std::string(300, 'o'));
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"ONE.CPY", "TWO.CPY"}));

  // Shorter contents replace longer ones whole.
  const FileImage images[] = {{one, "new one"}, {two, ""}};
  EXPECT_EQ(ReplaceFilesWhole(images), FileOutcome::kOk);
  EXPECT_EQ(h.FileBytes(one), "new one");
  EXPECT_EQ(h.FileBytes(two), "");
  EXPECT_EQ(ListDirectory(dir.path()), (std::vector<std::string>{"ONE.CPY", "TWO.CPY"}));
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

// Every name in a folder, folders too, sorted.
std::vector<std::string> Entries(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DrivesTest, DosFormsMapToFolders) {
  TempDir home;
  Drives drives(DriveFolders{home.path() + "/a", home.path() + "/b", home.path() + "/c",
                             home.path() + "/x", home.path() + "/h"});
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
      {" z: ", home.path() + "/x/drive-z"},
      {"~", home.path() + "/h"},
      {"~/fd/", home.path() + "/h/fd"},
      {"~fd", "~fd"},
      {"/tmp/log/", "/tmp/log"},
      {"rel\\dir", "rel/dir"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(drives.Resolve(c.typed), c.folder);
  }
  // Resolving is no use of a drive: nothing was made.
  EXPECT_EQ(Entries(home.path()), std::vector<std::string>{});
  EXPECT_EQ(drives.FileIn("A:\\", "DORVA-1.DTA"), home.path() + "/a/DORVA-1.DTA");
  EXPECT_EQ(Drives::FloppyDrive("b:"), 'B');
  EXPECT_EQ(Drives::FloppyDrive("C:\\X"), 0);
  EXPECT_EQ(Drives::FloppyDrive("/home/a"), 0);
}

TEST(DrivesTest, DriveFolderIsMadeWhereTheDriveIsUsed) {
  TempDir home;
  Drives drives(DriveFolders{home.path() + "/a", home.path() + "/b", home.path() + "/c",
                             home.path() + "/data/dorva", home.path() + "/h"});
  // Only the drive's own folder, with the folders above it; never the
  // directory typed below it, nor anything for a path without a drive.
  drives.Prepare(" d:\\CONTEST\\2024");
  drives.Prepare("~/fd");
  drives.Prepare("rel/dir");
  EXPECT_TRUE(IsDirectory(home.path() + "/data/dorva/drive-d"));
  EXPECT_FALSE(Exists(home.path() + "/data/dorva/drive-d/CONTEST"));
  EXPECT_EQ(Entries(home.path()), (std::vector<std::string>{"data"}));

  EXPECT_EQ(drives.EnsureRoot('b'), home.path() + "/b");
  EXPECT_TRUE(IsDirectory(home.path() + "/b"));
  EXPECT_EQ(drives.EnsureRoot('B'), home.path() + "/b");  // already there: no harm

  ASSERT_TRUE(WriteText(home.path() + "/a", "a file where drive A: should be"));
  EXPECT_THROW(drives.Prepare("A:"), FatalError);
}

TEST(RunningProgramFolderTest, HoldsTheRunningProgram) {
  std::string folder = RunningProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(IsRegularFile(folder + "/platform_tests")) << folder;
}

// Every fault has one text, the words the screens place after their own.
TEST(ReasonOfTest, EachOutcomeHasItsWords) {
  struct {
    FileOutcome outcome;
    const char* reason;
  } const kCases[] = {
      {FileOutcome::kOk, "no fault"},
      {FileOutcome::kMissingDirectory, "the data directory is gone"},
      {FileOutcome::kChooseAgain, "permission denied"},
      {FileOutcome::kDiskFull, "the disk is full"},
      {FileOutcome::kNotADirectory, "the data directory is a file"},
      {FileOutcome::kInUse, "another program holds it"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    EXPECT_EQ(ReasonOf(c.outcome), c.reason);
  }
}

}  // namespace
}  // namespace dorva
