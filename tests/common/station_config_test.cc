// The configuration record as values: its bytes written by hand, files of
// any length and content read, an older file replaced whole, and the codes
// the set-up keeps in memory.
#include "common/station_config.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::TempDir;

// Settings with the default codes and short texts; kSampleBytes is their record written out by
// hand, so the two must change together.
StationConfig Sample() {
  StationConfig c;
  c.codes = kDefaultCodes;
  c.name = "Jane Operator";
  c.street = "12 Elm Street";
  c.city = "Hartford";
  c.state = "CT";
  c.zip = "06101";
  return c;
}

// 151 bytes: eight codes of six, the reserved field blank, 35 + 35 + 15 + 2
// + 10 of texts, the form feed last.
const std::string kSampleBytes = std::string(" 27   ") + " 64   " + "      " + " 108  " +
                                 " 15   " + " 14   " + " 45   " + " 18   " +
                                 "Jane Operator" + std::string(22, ' ') +
                                 "12 Elm Street" + std::string(22, ' ') + "Hartford       " +
                                 "CT" + "06101     " + " 12   ";

TEST(StationConfigTest, RecordBytesAreTheCodesAsNumberTextsAndTheTextsPadded) {
  ASSERT_EQ(kSampleBytes.size(), 151u);
  EXPECT_EQ(EncodeConfig(RecordFromConfig(Sample())), kSampleBytes);

  // A name of the full 35 characters leaves no blank between itself and the street, which must
  // still start at 48 + 35 = 83.
  StationConfig full = Sample();
  full.name = std::string(35, 'N');
  std::string bytes = EncodeConfig(RecordFromConfig(full));
  EXPECT_EQ(bytes.substr(48, 35), std::string(35, 'N'));
  EXPECT_EQ(bytes.substr(83, 13), "12 Elm Street");
}

TEST(StationConfigTest, WrittenAndReadBackThroughTheFile) {
  TempDir dir;
  std::string path = dir.path() + "/DORVACON.FIG";
  ASSERT_EQ(WriteConfigFile(path, Sample()), FileOutcome::kOk);
  std::optional<std::vector<std::string>> lines = ReadLines(path);
  ASSERT_TRUE(lines);
  // The record must come back as a single line with its trailing blanks intact, because the fields
  // are found by offset alone.
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ((*lines)[0], kSampleBytes);
  StationConfig back = ReadConfigFile(path);
  EXPECT_EQ(back.codes, kDefaultCodes);
  EXPECT_EQ(back.name, "Jane Operator");
  EXPECT_EQ(back.city, "Hartford");
  EXPECT_EQ(back.zip, "06101");
}

// The file is replaced whole: record 1 is the new one and what an older
// file held after it stays; a disk that cannot take it leaves the older
// file as it was; a pipe in its place is no file.
TEST(StationConfigTest, AnOlderFileIsReplacedWholeOrLeftAsItWas) {
  TempDir dir;
  const std::string path = dir.path() + "/DORVACON.FIG";
  const std::string older = std::string(151, 'o');
  struct {
    const char* name;
    std::string before;
    int64_t limit;  // bytes a file may grow to, 0 for no limit
    FileOutcome outcome;
    std::string after;
  } kCases[] = {
      {"shorter", " 27    64", 0, FileOutcome::kOk, kSampleBytes},
      {"longer", older + "tail of another record", 0, FileOutcome::kOk,
       kSampleBytes + "tail of another record"},
      {"no room", older, 100, FileOutcome::kDiskFull, older},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteText(path, c.before));
    {
      std::optional<testing::FileSizeLimit> limit;
      if (c.limit > 0) limit.emplace(c.limit);
      EXPECT_EQ(WriteConfigFile(path, Sample()), c.outcome);
    }
    testing::Harness h;
    EXPECT_EQ(h.FileBytes(path), c.after);
    EXPECT_EQ(ListDirectory(dir.path()), std::vector<std::string>{"DORVACON.FIG"});
  }
  const std::string pipe = dir.path() + "/PIPE.FIG";
  testing::MakeFifo(pipe);
  EXPECT_EQ(WriteConfigFile(pipe, Sample()), FileOutcome::kMissingDirectory);
  EXPECT_TRUE(Exists(pipe));
  EXPECT_FALSE(IsRegularFile(pipe));
}

// A file of any length and content reads as far as it goes.
TEST(StationConfigTest, FilesOfAnyLengthAndContentRead) {
  // The codes are checked at both ends of the record, escape at byte 0 and form feed at byte 145,
  // with the street between them. A file that stops early gives 0 and empty texts for what it
  // lacks: "short" holds two codes in 9 bytes. Bytes of 0xff are no number, yet they stay in a
  // text as they are.
  struct {
    const char* name;
    std::string bytes;
    int64_t escape;
    int64_t form_feed;
    std::string street;
  } kCases[] = {
      {"empty", "", 0, 0, ""},
      {"short", " 27    64", 27, 0, ""},
      {"garbage", std::string(151, '\xff'), 0, 0, std::string(35, '\xff')},
      {"zero bytes", std::string(151, '\0'), 0, 0, ""},
      {"longer", kSampleBytes + "tail of another record", 27, 12, "12 Elm Street"},
      {"negative and fractional", "-5    27.5  " + std::string(133, ' ') + "12.5  ", -5, 12, ""},
  };
  TempDir dir;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.path() + "/DORVACON.FIG";
    // The cases share one path, so each write has to replace the whole file that the case before
    // it left.
    ASSERT_TRUE(WriteText(path, c.bytes));
    StationConfig config = ReadConfigFile(path);
    // The codes are those stored, -5 included; replacing the ones that cannot be used is left to
    // CodesInMemory.
    EXPECT_EQ(config.codes.escape, c.escape);
    EXPECT_EQ(config.codes.form_feed, c.form_feed);
    EXPECT_EQ(config.street, c.street);
  }
  // The directory does not exist either. Reading gives blank settings instead of failing, and must
  // not create the directory on the way.
  StationConfig missing = ReadConfigFile(dir.path() + "/none/DORVACON.FIG");
  EXPECT_EQ(missing.codes, PrinterCodes{});
  EXPECT_EQ(missing.name, "");
  EXPECT_FALSE(Exists(dir.path() + "/none"));
}

TEST(StationConfigTest, CodesInMemoryTakeTheDefaultForCodesThatCannotBeSent) {
  // 0, 300 and -1 lie outside 1 to 255 and give way to the default of their own place. 255 and 1,
  // the ends of the range, are kept although the defaults there differ.
  PrinterCodes stored{27, 0, 300, -1, 255, 1, 0, 0};
  PrinterCodes expected{27, 64, 108, 15, 255, 1, 18, 12};
  EXPECT_EQ(CodesInMemory(stored), expected);
  EXPECT_EQ(CodesInMemory(PrinterCodes{}), kDefaultCodes);
}

}  // namespace
}  // namespace dorva
