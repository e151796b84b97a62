// The test disk: the records of drawn values written by hand, the header
// record, a fixed seed giving the same files with the key form of every
// record, Esc held down, the progress screen, files already on drive A:,
// which a full disk leaves as they were, and a drive A: folder that cannot
// be written.
#include "reports/test_disk.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "common/records.h"
#include "platform/core/files.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// Hands out the draws it is given, then 1s.
class GivenDraws : public RandomDraws {
 public:
  // The draws are used from the front, in the order the code under test asks for them, so a script
  // has to list them in that order.
  explicit GivenDraws(std::deque<int> draws) : draws_(std::move(draws)) {}
  int Draw(int n) override {
    if (draws_.empty()) return 1;
    int d = draws_.front();
    draws_.pop_front();
    // Checks a scripted value against the range the caller asked for, so a script that is out of
    // step with the draws can show up here, before the records are compared.
    EXPECT_LE(d, n);
    return d;
  }

 private:
  std::deque<int> draws_;
};

// The fields add up to 10 + 26 + 12 + 12 + 4 + 1 + 1 + 76 = 142 bytes, the header size the seed
// test checks.
const std::string kHeader = std::string("NONE      ") + "TEST CONTEST              " +
                            "2nd Exchange" + "3rd Exchange" + "1991" + " " + "Y" +
                            std::string(76, ' ');

// One run on a fresh machine. The paths are built from the harness's home folder, so h must stay
// the first member, with a before log and header. The value of a is the same folder the Harness
// constructor gives to drive A:.
struct DiskRun {
  Harness h;
  std::string a = h.home.path() + "/drive-a";
  std::string log = a + "/" + kContactLogName;
  std::string header = a + "/" + kHeaderName;

  // True means RunTestDisk returned by itself; false means the key script ran out while the
  // program still wanted a key.
  bool Run(const std::string& keys, RandomDraws& draws) {
    h.keys.Keys(keys);
    return h.Run([&] { RunTestDisk(h.platform, draws); });
  }
};

TEST(TestDiskTest, RecordsOfTheDrawnValues) {
  DiskRun run;
  // Contact 1: call K, B, 3, W, X, Y; band 10 (20 Mtr); mode 2 (CW); hour 14 + 1,
  // minute 5 + 1; exchanges of 2 (A, 1) and 1 ("!"). Contact 2: call A, A, 10, Z,
  // Z, Z; band 14 (160 Mtr); mode 7 (AMTOR); 00:00; exchanges of 6 and 1.
  GivenDraws draws({11, 2, 3, 23, 24, 25, 10, 2, 15, 6, 2, 1, 27, 1, 37,
                    1, 1, 10, 26, 26, 26, 14, 7, 1, 1, 6, 46, 46, 46, 46, 46, 46, 1, 26});
  // The space answers the first screen's "press any key", and 2 is the number of contacts.
  EXPECT_TRUE(run.Run(" 2<enter>", draws));
  // Each record is 87 bytes with nothing between them. The first 18 are the key: band code, mode
  // code, then the call padded with blanks. Band draw 10 gives 13 and mode draw 2 gives 18, hence
  // "1318KB3WXY"; band draw 14 and mode draw 7 give "1750". In the exchanges draw 1 is A, 27 is 1,
  // 37 is ! and 46 is ).
  const std::string expected =
      std::string("1318KB3WXY        ") + "KB3WXY      " + "09-17    " + "1405" + "20 Mtr " +
      "CW   " + "A1    " + "!     " + "123456" + "ABCDEF" + " 1   " + "   " +
      "1750AA0ZZZ        " + "AA0ZZZ      " + "09-17    " + "0000" + "160 Mtr" + "AMTOR" +
      "))))))" + "Z     " + "123456" + "ABCDEF" + " 2   " + "   ";
  EXPECT_EQ(run.h.FileBytes(run.log), expected);
  EXPECT_EQ(run.h.FileBytes(run.header), kHeader);
  // The progress screen: this pass's call, band and mode, the time and
  // exchanges of the contact before.
  EXPECT_EQ(run.h.Text(2, 2, 17), "Contact Number 2 ");
  EXPECT_EQ(run.h.Text(5, 1, 19), "Call Sign    AA0ZZZ");
  EXPECT_EQ(run.h.Text(6, 1, 23), "Date         09-17-1991");
  EXPECT_EQ(run.h.Text(7, 1, 17), "Time         1405");
  EXPECT_EQ(run.h.Text(8, 1, 21), "Band         160 Mtr ");
  EXPECT_EQ(run.h.Text(9, 1, 19), "Mode         AMTOR ");
  EXPECT_EQ(run.h.Text(10, 1, 16), "1st Exchange A1 ");
  EXPECT_EQ(run.h.Text(11, 1, 15), "2nd Exchange ! ");
  EXPECT_EQ(run.h.Text(12, 1, 19), "1st Sent     123456");
  EXPECT_EQ(run.h.Text(13, 1, 19), "2nd Sent     ABCDEF");
  EXPECT_EQ(run.h.Text(23, 1, 21), "Hold down Esc to quit");
}

// Runs the same seed on two separate machines and compares the bytes, then checks the form of each
// record without relying on which values the seed gives.
TEST(TestDiskTest, FixedSeedWritesTheSameContestInTheKeyForm) {
  std::string first;
  for (int pass = 0; pass < 2; ++pass) {
    DiskRun run;
    SeededDraws draws(1234);
    EXPECT_TRUE(run.Run("x3<enter>", draws));
    std::string bytes = run.h.FileBytes(run.log);
    // Three records of 87 bytes. This is an ASSERT because the loop below cuts all three out of
    // the string.
    ASSERT_EQ(bytes.size(), 261u);
    EXPECT_EQ(run.h.FileBytes(run.header).size(), 142u);
    if (pass == 0) first = bytes;
    // Compares the first pass with itself; the second pass is the one that tests repeatability.
    EXPECT_EQ(bytes, first);
    for (int i = 0; i < 3; ++i) {
      ContactRecord r = DecodeContact(bytes.substr(i * kContactLength, kContactLength));
      std::string call = r.call.substr(0, 6);
      // The call starts at offset 4 of the key, after two digits each for band and mode, and eight
      // blanks fill the key to 18.
      EXPECT_EQ(r.dupe_key.substr(4, 6), call);
      EXPECT_EQ(r.dupe_key.substr(10), std::string(8, ' '));
      // The key's codes are those of the band and mode texts.
      const std::map<std::string, std::string> kBandCodes = {
          {"23 Cm  ", "04"}, {"33 Cm  ", "05"}, {"70 Cm  ", "06"}, {"1.2 Mtr", "07"},
          {"2 Mtr  ", "08"}, {"6 Mtr  ", "09"}, {"10 Mtr ", "10"}, {"12 Mtr ", "11"},
          {"15 Mtr ", "12"}, {"20 Mtr ", "13"}, {"30 Mtr ", "14"}, {"40 Mtr ", "15"},
          {"80 Mtr ", "16"}, {"160 Mtr", "17"}};
      const std::map<std::string, std::string> kModeCodes = {
          {"VOICE", "12"}, {"CW   ", "18"}, {"RTTY ", "24"}, {"PACK ", "30"},
          {"SSTV ", "36"}, {"ASCII", "43"}, {"AMTOR", "50"}};
      // Stops the test on an unknown text, because at() below would throw on it.
      ASSERT_TRUE(kBandCodes.contains(r.band)) << r.band;
      ASSERT_TRUE(kModeCodes.contains(r.mode)) << r.mode;
      // For example "20 Mtr " with "CW   " must give "1318".
      EXPECT_EQ(r.dupe_key.substr(0, 4), kBandCodes.at(r.band) + kModeCodes.at(r.mode));
      EXPECT_EQ(r.date, "09-17    ");
      // Index 2 is left out because the third character of the call is the digit, checked on the
      // next line.
      for (int j : {0, 1, 3, 4, 5}) EXPECT_TRUE(call[j] >= 'A' && call[j] <= 'Z') << call;
      EXPECT_TRUE(call[2] >= '0' && call[2] <= '9') << call;
      EXPECT_EQ(r.number, " " + std::to_string(i + 1) + "   ");
      EXPECT_EQ(r.sent2 + r.sent3, "123456ABCDEF");
    }
  }
  // A neighbouring seed must give other bytes, which shows that the seed really reaches the
  // records.
  DiskRun other;
  SeededDraws draws(1235);
  other.Run("x3<enter>", draws);
  EXPECT_NE(other.h.FileBytes(other.log), first);
}

// Five contacts are asked for, but the pass that finds Esc still finishes its record, so the log
// holds exactly one.
TEST(TestDiskTest, EscHeldStopsAfterTheRecordOfThatPass) {
  DiskRun run;
  SeededDraws draws(7);
  EXPECT_TRUE(run.Run("x5<enter><esc><esc><esc>", draws));
  EXPECT_EQ(run.h.FileBytes(run.log).size(), static_cast<size_t>(kContactLength));
}

TEST(TestDiskTest, NoneOrNegativeWritesOnlyTheHeaderAndTooManyIsAskedAgain) {
  // Text that is not a number counts as none, just like zero and a negative number.
  for (const char* answer : {"0", "-4", "abc"}) {
    SCOPED_TRACE(answer);
    DiskRun run;
    SeededDraws draws(7);
    EXPECT_TRUE(run.Run(std::string("x") + answer + "<enter>", draws));
    // FileBytes gives an empty string for a missing file as well as for an empty one, so this
    // holds in both cases.
    EXPECT_EQ(run.h.FileBytes(run.log), "");
    EXPECT_EQ(run.h.FileBytes(run.header), kHeader);
  }
  DiskRun run;
  SeededDraws draws(7);
  // 10000 is refused and only the count is asked for again: the script has no second "any key"
  // before 1.5.
  EXPECT_TRUE(run.Run("x10000<enter>1.5<enter>", draws));
  EXPECT_EQ(run.h.FileBytes(run.log).size(), 2u * kContactLength);  // 1.5 rounds to 2
}

TEST(TestDiskTest, AContestOnDriveAIsReplacedWholeOnlyWhenAllowed) {
  for (bool replace : {true, false}) {
    SCOPED_TRACE(replace);
    DiskRun run;
    MakeDirectories(run.a);
    // The old log is 870 bytes, longer than the 261 that replace it, so any old bytes left at the
    // end would show in the size.
    const std::string old_log(10 * kContactLength, 'x');
    ASSERT_TRUE(WriteText(run.log, old_log));
    SeededDraws draws(7);
    // After y the program goes on to ask for the count; after n it returns without asking.
    EXPECT_TRUE(run.Run(replace ? "xy3<enter>" : "xn", draws));
    if (replace) {
      EXPECT_EQ(run.h.FileBytes(run.log).size(), 261u);
      EXPECT_EQ(run.h.FileBytes(run.header), kHeader);
    } else {
      EXPECT_EQ(run.h.FileBytes(run.log), old_log);
      // Refusing must not leave a new header beside the old log.
      EXPECT_FALSE(Exists(run.header));
    }
  }
}

// The old contest goes only when the new one is whole: a drive A: that
// cannot take it keeps the old files as they were, and nothing beside them.
TEST(TestDiskTest, AFullDriveAKeepsTheOldContestWhole) {
  DiskRun run;
  MakeDirectories(run.a);
  const std::string old_log(10 * kContactLength, 'x');
  const std::string old_header(kHeaderLength, 'h');
  ASSERT_TRUE(WriteText(run.log, old_log));
  ASSERT_TRUE(WriteText(run.header, old_header));
  SeededDraws draws(7);
  std::string notice;
  // Each contact polls the keys once before the notice comes.
  run.h.keys.Keys("xy5<enter>").Wait(10 * testing::kPollSlice).Do([&] { notice = run.h.Dump(); });
  {
    testing::FileSizeLimit limit(3 * kContactLength);
    EXPECT_TRUE(run.Run("x", draws));
  }
  EXPECT_NE(notice.find("the test contest cannot be written: File too large"), std::string::npos)
      << notice;
  EXPECT_EQ(run.h.FileBytes(run.log), old_log);
  EXPECT_EQ(run.h.FileBytes(run.header), old_header);
  EXPECT_EQ(ListDirectory(run.a), (std::vector<std::string>{kContactLogName, kHeaderName}));
}

TEST(TestDiskTest, DriveAThatCannotBeWrittenGivesANotice) {
  DiskRun run;
  // With a plain file at the folder's path nothing can be created below it, and this holds for
  // root too, which permission bits would not stop.
  ASSERT_TRUE(WriteText(run.a, "a file where the folder should be"));
  SeededDraws draws(7);
  // The first x answers the opening screen and the second dismisses the notice.
  EXPECT_TRUE(run.Run("xx", draws));
  EXPECT_EQ(run.h.Text(23, 1, 25), "Press any key to continue");
  EXPECT_NE(run.h.Dump().find("Drive A:"), std::string::npos);
}

TEST(TestDiskTest, FirstScreen) {
  DiskRun run;
  SeededDraws draws(7);
  // With an empty script the run ends at the first wait for a key, which leaves the opening screen
  // to be examined. The result is false here and is not needed.
  run.Run("", draws);
  // 36 blanks, 9 letters and 35 blanks fill the 80 columns.
  EXPECT_EQ(run.h.Text(1, 1, 80), std::string(36, ' ') + "TEST DISK" + std::string(35, ' '));
  EXPECT_EQ(run.h.Bg(1, 1), 15);
  // The cast matters where char is signed: the byte 195 would otherwise read as -61.
  EXPECT_EQ(static_cast<uint8_t>(run.h.Text(20, 1, 1)[0]), 195);
  EXPECT_EQ(static_cast<uint8_t>(run.h.Text(20, 80, 1)[0]), 180);
  EXPECT_EQ(static_cast<uint8_t>(run.h.Text(23, 80, 1)[0]), 217);
  EXPECT_EQ(run.h.Text(10, 3, 41), "Insert a blank formatted disk in Drive A:");
  EXPECT_EQ(run.h.Text(12, 3, 30), "Then press any key when ready.");
  EXPECT_EQ(run.h.Text(22, 3, 71),
            "copy the DORVACON.FIG file to this disk or run the Printer Setup again.");
}

}  // namespace
}  // namespace dorva
