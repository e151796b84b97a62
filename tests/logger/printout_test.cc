// The log sheet printed while logging, the recent-contact line, and quitting
// with the backup of both data files to drive A:.
#include "logger/printout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/frequency_file.h"
#include "common/text.h"
#include "logger/main_screen.h"
#include "platform/core/files.h"
#include "tests/support/contact_builder.h"
#include "tests/support/full_disk.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::Harness;

// The expected sheets are compared byte for byte, so each printed line has to end in both
// characters; a bare line feed would fail the comparison.
constexpr const char* kCrLf = "\r\n";

// Collects the screen row by row, so the cell at index i lies in row i / kScreenCols + 1, column i
// % kScreenCols + 1. The printer failure test turns indexes back into positions this way and
// depends on that order.
std::vector<Cell> Cells(const Screen& screen) {
  std::vector<Cell> cells;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) cells.push_back(screen.At(row, col));
  }
  return cells;
}

// The page header of the FIELD DAY log sheet of K1ABC, as the printer gets it.
std::string PageHeader(int page) {
  // A header takes nine lines: the title, two empty ones, the call sign, three empty ones, the
  // column titles and the rule. With fifty contacts below it a full page has 59 lines. The
  // 18-character title and 53 blanks put "Page" at column 72.
  return "FIELD DAY Logsheet" + std::string(53, ' ') + "Page " + std::to_string(page) + " " + kCrLf +
         kCrLf + kCrLf + "Call Sign Used: K1ABC" + kCrLf + kCrLf + kCrLf + kCrLf +
         "#    CALL SIGN    BAND    MODE   Date         Time   Received      Sent" + kCrLf +
         std::string(79, '-') + kCrLf;
}

// Only the number varies, padded with zeros to four digits, so 7 gives "0007". The buffer has room
// for seven digits and the closing null. The rest matches the contact that Logged builds, and both
// must change together.
std::string ContactLine(int number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return std::string(digits) +
         " W1AW         2 Mtr   CW     17 Sep 1991  1423   2A    CT      1A    EMA" + kCrLf;
}

// Paging is left at its defaults, so the first contact printed from this state brings the header
// of page 1 with it.
LoggerState PrintingState() {
  LoggerState s;
  s.settings.printout = PrintoutAnswer::kYes;
  s.settings.contest = "FIELD DAY";
  s.settings.own_call = "K1ABC";
  return s;
}

// W1AW on 2 m CW as the log sheet shows it.
Contact Logged(int64_t number) { return ContactBuilder().Band(8).Number(number).contact(); }

// Prints a contact under the printing state's settings and paging.
void Print(Harness& h, LoggerState& state, const Contact& contact) {
  PrintContact(h.platform, state.settings, state.paging, contact);
}

// Contact 1 brings the first header, contact 50 fills the page, and the form feed is sent only
// when contact 51 needs a new one. A sheet of exactly fifty contacts therefore ends without a form
// feed. Afterwards page_number holds the number for the next header, 3, and line stands at 2 with
// one contact on page 2.
TEST(PrintContactTest, FiftyContactsAPageThenFormFeedAndTheNextHeader) {
  Harness h;
  LoggerState state = PrintingState();
  for (int n = 1; n <= 51; ++n) Print(h, state, Logged(n));
  std::string expected = PageHeader(1);
  for (int n = 1; n <= 50; ++n) expected += ContactLine(n);
  expected += "\x0C" + PageHeader(2) + ContactLine(51);
  EXPECT_EQ(h.printed.bytes(), expected);
  EXPECT_EQ(state.paging.page_number, 3);
  EXPECT_EQ(state.paging.line, 2);
}

TEST(PrintContactTest, FirstContactAfterRestorationIsPrintedOnce) {
  Harness h;
  LoggerState state = PrintingState();
  state.paging.continuation = true;
  Print(h, state, ContactBuilder().Band(8).Number(37).Received("2A", "").Sent("1A", "").Time("0959").contact());
  // Blanks fill the columns of the missing 3rd exchanges, received at 60
  // and sent at 74.
  EXPECT_EQ(h.printed.bytes(), PageHeader(1) + "0037 W1AW         2 Mtr   CW     17 Sep 1991  0959   2A" +
                                   std::string(12, ' ') + "1A" + std::string(4, ' ') + kCrLf);
  // The flag covers a single contact: printing clears it, so later contacts follow the ordinary
  // paging.
  EXPECT_FALSE(state.paging.continuation);
}

// Five digits fill the number's columns up to the call sign: none is cut
// and the columns after it stay where they are.
TEST(PrintContactTest, FiveDigitContactNumberIsPrintedWhole) {
  Harness h;
  LoggerState state = PrintingState();
  Print(h, state, Logged(9999));
  Print(h, state, Logged(10000));
  EXPECT_EQ(h.printed.bytes(), PageHeader(1) + ContactLine(9999) +
                                   "10000W1AW         2 Mtr   CW     17 Sep 1991  1423   2A    CT      1A    EMA" +
                                   kCrLf);
}

TEST(PrintContactTest, NothingWithoutThePrintoutFlag) {
  Harness h;
  LoggerState state = PrintingState();
  state.settings.printout = PrintoutAnswer::kNo;
  Print(h, state, Logged(1));
  EXPECT_EQ(h.printed.bytes(), "");
  // Paging must not advance while nothing is printed, or the first sheet after turning the
  // printout on would lack its header.
  EXPECT_EQ(state.paging.line, 0);
}

TEST(PrintContactTest, FailedPrinterTurnsThePrintoutOffAndSaysSoOnTheMainScreen) {
  Harness h;
  LoggerState state = PrintingState();
  state.data_dir = h.DataDir();
  // The main screen is drawn and one contact printed before the snapshot, so any difference found
  // later comes from the failure alone.
  RedrawMainScreen(h.platform, state);
  Print(h, state, Logged(1));
  std::vector<Cell> before = Cells(h.screen);

  h.printed.Fail("cannot write to the printer file /dev/full: No space left on device");
  Print(h, state, Logged(2));
  EXPECT_EQ(state.settings.printout, PrintoutAnswer::kNo);
  // The error is cleared once it has been reported; otherwise turning the printout on again would
  // meet the old failure.
  EXPECT_TRUE(h.platform.printer.ok());
  EXPECT_EQ(h.Text(12, 63, 17), " PRINTER  FAILED ");
  EXPECT_EQ(h.Fg(12, 63), kBlinkRed);
  EXPECT_EQ(h.ErrorTones(), 1);
  // The message is cut at the 80th column, which leaves only the first letter of the system's
  // reason.
  EXPECT_EQ(h.screen.Row(24),
            "Printout off (F10, A turns it on): cannot write to the printer file /dev/full: N");
  // Every other cell of the main screen is as it was.
  std::vector<Cell> after = Cells(h.screen);
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    int row = i / kScreenCols + 1, col = i % kScreenCols + 1;
    // Skips just the two places the failure may write to: the whole of row 24, and the 17 cells of
    // the notice in row 12, columns 63 to 79.
    if (row == 24 || (row == 12 && col >= 63 && col <= 79)) continue;
    EXPECT_TRUE(before[i] == after[i]) << "row " << row << " column " << col;
  }

  // Logging goes on without printing; turned on again, the printout starts
  // on a fresh page.
  h.printed.Fail("");
  // Contact 3 comes while the printout is off and is not printed later, nor is contact 2, which
  // failed. Contact 4 starts page 2 directly with a header: the page count goes on from before the
  // failure, and no form feed precedes it.
  Print(h, state, Logged(3));
  state.settings.printout = PrintoutAnswer::kYes;
  Print(h, state, Logged(4));
  EXPECT_EQ(h.printed.bytes(), PageHeader(1) + ContactLine(1) + PageHeader(2) + ContactLine(4));
}

TEST(RecentLineTest, SixtyCharactersWithFieldsAtTheirColumns) {
  struct {
    const char* name;
    int64_t number;
    const char* rcvd3;
    std::string line;
  } kCases[] = {
      {"plain", 5, "CT",
       " 5    W1AW         2 Mtr   CW     2A           CT" + std::string(11, ' ')},
      // Five digits fill the number's five columns, so the number that
      // correction mode reads back from them is the contact's whole number.
      {"five digits, cut at the end", 12345, "ABCDEFGHIJKLMNO",
       "12345 W1AW         2 Mtr   CW     2A           ABCDEFGHIJKLM"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecentLine(ContactBuilder().Band(8).Number(c.number).Received("2A", c.rcvd3).contact()), c.line);
  }
}

// Writes bytes to a file by hand.
void WriteBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the bytes unchanged, and any earlier content is replaced. The temporary
  // stream closes at the end of the statement, so the bytes are in the file before the program
  // reads it. The folder must already exist.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Fixed-width fields without separators: 10 + 26 + 12 + 12 + 4 + 1 + 1 + 36 + 4 + 36 = 142 bytes.
// The blanks are part of the format, so an edit must keep each width.
const std::string kHeaderBytes = std::string("K1ABC     ") + "FIELD DAY" + std::string(17, ' ') +
                                 "CLASS       " + "SECTION     " + "1991" + "N" + " " +
                                 "0   0   0   0   0   0   0   0   0   " + "1   " +
                                 " 0   0   0   0   0   0   0   0   0  ";

// Every text that a stretch of one row shows while the program works
// between key waits, once per change, blank ones left out.
class RowWatcher : public ScreenObserver {
 public:
  RowWatcher(Screen& screen, int row, int col, int len) : screen_(screen), row_(row), col_(col), len_(len) {
    screen_.SetObserver(this);
  }
  // The screen holds a plain pointer to the watcher, so it is detached here before it dangles. The
  // screen has to outlive the watcher.
  ~RowWatcher() override { screen_.SetObserver(nullptr); }
  void ScreenChanged() override {
    std::string text = screen_.Text(row_, col_, len_);
    // Compares with the last recorded text only: A, blank, A is recorded once, while A, B, A gives
    // three entries.
    if (text != std::string(len_, ' ') && (seen.empty() || seen.back() != text)) seen.push_back(text);
  }
  std::vector<std::string> seen;

 private:
  Screen& screen_;
  int row_, col_, len_;
};

class QuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_dir_ = h_.DataDir();
    // Checks the hand-made literal first; a wrong length stops the test before its body runs.
    ASSERT_EQ(kHeaderBytes.size(), 142u);
    WriteBytes(data_dir_ + "/DORVA-2.DTA", kHeaderBytes);
  }
  std::string DriveA(const char* name) { return h_.home.path() + "/drive-a/" + name; }
  // Keys must be queued before this call, because the whole dialogue runs inside it. It returns
  // the outcome of the harness run, while QuitProgram's own result is kept in backup_failed_.
  bool Quit() {
    return h_.Run([&] { backup_failed_ = QuitProgram(h_.platform, data_dir_); });
  }
  void ExpectClosingScreen() {
    EXPECT_EQ(h_.Text(9, 10, 41), "Please send any constructive comments to:");
    EXPECT_FALSE(h_.screen.Row(12).empty());
    EXPECT_FALSE(h_.screen.Row(13).empty());
    EXPECT_FALSE(h_.screen.Row(14).empty());
    EXPECT_EQ(h_.Text(17, 3, 9), "Thank you");
  }

  Harness h_;
  std::string data_dir_;
  bool backup_failed_ = false;
};

TEST_F(QuitTest, BackupCopiesEveryContactInShortRecordsAndTheHeader) {
  // Two contacts of 87 bytes, a field a piece; the first has a 6-character
  // 2nd exchange.
  const std::string log =
      "0812W1AW          " "W1AW        " "17 Sep 91" "1423" "2 Mtr  " "CW   "
      "FN31PR" "CT    " "0001  " "EMA   " " 1   " "   "
      "0412K2XYZ         " "K2XYZ       " "17 Sep 91" "1501" "23 Cm  " "CW   "
      "3A    " "NNJ   " "0002  " "EMA   " " 2   " "   ";
  ASSERT_EQ(log.size(), 2u * 87);
  WriteBytes(data_dir_ + "/DORVA-1.DTA", log);
  const struct {
    int row, col;
    std::string text;
  } kQuestion[] = {
      {9, 22, "\xC9\xCD"}, {9, 58, "\xCD\xBB"}, {12, 22, "\xBA"}, {12, 59, "\xBA"},
      {15, 22, "\xC8\xCD"}, {15, 58, "\xCD\xBC"},
      {11, 25, "If you wish to back up your data,"},
      {12, 27, "place a blank formatted disc"},
      {13, 30, "in drive A: and press Y"},
  };
  std::vector<std::string> question;
  h_.keys.Do([&] {
    for (const auto& q : kQuestion) question.push_back(h_.Text(q.row, q.col, static_cast<int>(q.text.size())));
  });
  h_.keys.Press('y');
  RowWatcher copying(h_.screen, 20, 2, 33);
  EXPECT_TRUE(Quit());

  ASSERT_EQ(question.size(), std::size(kQuestion));
  for (size_t i = 0; i < question.size(); ++i) EXPECT_EQ(question[i], kQuestion[i].text);
  EXPECT_EQ(copying.seen, (std::vector<std::string>{"Copying contact number  1 " + std::string(7, ' '),
                                                    "Copying contact number  2 " + std::string(7, ' ')}));
  const std::string backup =
      "0812W1AW          " "W1AW        " "17 Sep 91" "1423" "2 Mtr  " "CW   "
      "FN31P" "CT   " "0001 " "EMA  " " 1   " "   "
      "0412K2XYZ         " "K2XYZ       " "17 Sep 91" "1501" "23 Cm  " "CW   "
      "3A   " "NNJ  " "0002 " "EMA  " " 2   " "   ";
  ASSERT_EQ(backup.size(), 2u * 83);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.BAK")), backup);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.BAK")), kHeaderBytes);
  // Beside it the copies keep every byte: FN31PR whole.
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.CPY")), log);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.CPY")), kHeaderBytes);
  EXPECT_EQ(ListDirectory(h_.home.path() + "/drive-a"),
            (std::vector<std::string>{"DORVA-1.BAK", "DORVA-1.CPY", "DORVA-2.BAK", "DORVA-2.CPY"}));
  ExpectClosingScreen();
}

// Sweepstakes sends and receives serial and precedence as one field of six
// ("0001#A"), and its check and section as another ("85 EMA"): the backup's
// fields of five lose the last character of each, the copy keeps them.
TEST_F(QuitTest, SixCharacterExchangesAreCutInTheBackupAndWholeInTheCopy) {
  const std::string log =
      "1318W9XYZ         " "W9XYZ       " "02 Nov 91" "2104" "20 Mtr " "CW   "
      "0001#A" "85 EMA" "0006#A" "91 WI " " 6   " "   ";
  ASSERT_EQ(log.size(), 87u);
  WriteBytes(data_dir_ + "/DORVA-1.DTA", log);
  h_.keys.Press('Y');
  EXPECT_TRUE(Quit());
  EXPECT_FALSE(backup_failed_);
  const std::string backup =
      "1318W9XYZ         " "W9XYZ       " "02 Nov 91" "2104" "20 Mtr " "CW   "
      "0001#" "85 EM" "0006#" "91 WI" " 6   " "   ";
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.BAK")), backup);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.CPY")), log);
}

// A contest of one contact backed up over the files of a contest of three:
// every file is the new contest's alone.
TEST_F(QuitTest, ShorterContestReplacesEveryFileOfALongerOneWhole) {
  const std::string contact =
      "0812W1AW          " "W1AW        " "17 Sep 91" "1423" "2 Mtr  " "CW   "
      "2A    " "CT    " "1A    " "EMA   " " 1   " "   ";
  WriteBytes(data_dir_ + "/DORVA-1.DTA", contact);
  MakeDirectories(h_.home.path() + "/drive-a");
  WriteBytes(DriveA("DORVA-1.BAK"), std::string(3 * 83, 'Z'));
  WriteBytes(DriveA("DORVA-1.CPY"), std::string(3 * 87, 'Z'));
  WriteBytes(DriveA("DORVA-2.CPY"), std::string(142, 'Z'));
  h_.keys.Press('Y');
  EXPECT_TRUE(Quit());
  EXPECT_FALSE(backup_failed_);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.BAK")),
            "0812W1AW          " "W1AW        " "17 Sep 91" "1423" "2 Mtr  " "CW   "
            "2A   " "CT   " "1A   " "EMA  " " 1   " "   ");
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.CPY")), contact);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.CPY")), kHeaderBytes);
}

// The radio's frequencies go to drive A: beside the copy of the log, as far
// as the log's whole contacts go: a frequency written before a crash cut its
// contact off is left behind. The copies brought back under their own names
// give the frequencies the exports read from the log they came from.
TEST_F(QuitTest, FrequenciesAreCopiedWithTheirContactsAndReadBackTheSame) {
  const std::string contacts =
      "0812W1AW          " "W1AW        " "17 Sep 91" "1423" "20 Mtr " "CW   "
      "2A    " "CT    " "1A    " "EMA   " " 1   " "   "
      "0812K2XYZ         " "K2XYZ       " "17 Sep 91" "1425" "20 Mtr " "CW   "
      "3A    " "NNJ   " "1A    " "EMA   " " 2   " "   ";
  WriteBytes(data_dir_ + "/DORVA-1.DTA", contacts);
  WriteBytes(data_dir_ + "/DORVA-F.DTA", std::string("   14025000\n") + "           \n" + "    7025300\n");
  h_.keys.Press('Y');
  EXPECT_TRUE(Quit());
  EXPECT_FALSE(backup_failed_);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-F.CPY")), std::string("   14025000\n") + "           \n");

  const std::string restored = h_.home.path() + "/restored";
  MakeDirectories(restored);
  WriteBytes(restored + "/DORVA-1.DTA", h_.FileBytes(DriveA("DORVA-1.CPY")));
  WriteBytes(restored + "/DORVA-F.DTA", h_.FileBytes(DriveA("DORVA-F.CPY")));
  EXPECT_EQ(ReadFrequencies(restored + "/DORVA-F.DTA", 2), ReadFrequencies(data_dir_ + "/DORVA-F.DTA", 2));
  EXPECT_EQ(ReadFrequencies(restored + "/DORVA-F.DTA", 2),
            (std::vector<std::optional<int64_t>>{14025000, std::nullopt}));
}

// A contest logged without a radio, backed up over an older contest's
// backup that had frequencies: the older frequencies go, so that a
// restoration never gives this contest's contacts another's.
TEST_F(QuitTest, ContestWithoutFrequenciesLeavesNoOlderOnesOnDriveA) {
  WriteBytes(data_dir_ + "/DORVA-1.DTA",
             "0812W1AW          " "W1AW        " "17 Sep 91" "1423" "2 Mtr  " "CW   "
             "2A    " "CT    " "1A    " "EMA   " " 1   " "   ");
  MakeDirectories(h_.home.path() + "/drive-a");
  WriteBytes(DriveA("DORVA-F.CPY"), "   14025000\n");
  h_.keys.Press('Y');
  EXPECT_TRUE(Quit());
  EXPECT_EQ(ListDirectory(h_.home.path() + "/drive-a"),
            (std::vector<std::string>{"DORVA-1.BAK", "DORVA-1.CPY", "DORVA-2.BAK", "DORVA-2.CPY"}));
}

// A backup that fails part way (the files may grow no longer than 1000
// bytes, as on a disc that fills up) leaves the older backup and copies as
// they were, byte for byte, with no temporary file beside them; R once
// there is room writes the new ones.
TEST_F(QuitTest, FailedBackupLeavesTheOlderFilesWholeUntilItIsTriedAgain) {
  std::string log;
  for (int i = 1; i <= 20; ++i) {
    const std::string call = "K" + std::to_string(100 + i) + "XX";  // six characters
    const std::string number = (" " + std::to_string(i) + "    ").substr(0, 5);
    log += "1318" + call + Blanks(8) + call + Blanks(6) + "17 Sep 91" "1423" "20 Mtr " "CW   "
           "2A    " "CT    " "1A    " "EMA   " + number + "   ";
  }
  ASSERT_EQ(log.size(), 20u * 87);
  WriteBytes(data_dir_ + "/DORVA-1.DTA", log);
  const std::string drive_a = h_.home.path() + "/drive-a";
  MakeDirectories(drive_a);
  const struct {
    const char* name;
    std::string bytes;
  } kOlder[] = {{"DORVA-1.BAK", std::string(30 * 83, 'B')},
                {"DORVA-2.BAK", std::string(142, 'b')},
                {"DORVA-1.CPY", std::string(30 * 87, 'C')},
                {"DORVA-2.CPY", std::string(142, 'c')}};
  for (const auto& older : kOlder) WriteBytes(DriveA(older.name), older.bytes);
  std::unique_ptr<testing::FileSizeLimit> limit;
  std::vector<std::string> left;
  std::string notice;
  h_.keys.Do([&] { limit = std::make_unique<testing::FileSizeLimit>(1000); });
  h_.keys.Press('Y');
  h_.keys.Do([&] {
    limit.reset();
    notice = h_.Text(17, 18, 44) + "|" + TrimRight(h_.screen.Row(20));
    for (const auto& older : kOlder) {
      SCOPED_TRACE(older.name);
      EXPECT_EQ(h_.FileBytes(DriveA(older.name)), older.bytes);
    }
    left = ListDirectory(drive_a);
  });
  h_.keys.Press('R');
  EXPECT_TRUE(Quit());
  EXPECT_EQ(notice, "The backup could not be written to drive A:.|  Reason: the disc is full");
  EXPECT_EQ(left, (std::vector<std::string>{"DORVA-1.BAK", "DORVA-1.CPY", "DORVA-2.BAK", "DORVA-2.CPY"}));
  EXPECT_FALSE(backup_failed_);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.CPY")), log);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.CPY")), kHeaderBytes);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.BAK")).size(), 20u * 83);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.BAK")), kHeaderBytes);
}

TEST_F(QuitTest, EmptyLogCopiesOnlyTheHeaderAndNoOlderContacts) {
  WriteBytes(data_dir_ + "/DORVA-1.DTA", "");
  MakeDirectories(h_.home.path() + "/drive-a");
  WriteBytes(DriveA("DORVA-1.BAK"), std::string(3 * 83, 'Z'));
  h_.keys.Press('Y');
  EXPECT_TRUE(Quit());
  EXPECT_TRUE(Exists(DriveA("DORVA-1.BAK")));
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.BAK")), "");
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.BAK")), kHeaderBytes);
  EXPECT_TRUE(Exists(DriveA("DORVA-1.CPY")));
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-1.CPY")), "");
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.CPY")), kHeaderBytes);
}

TEST_F(QuitTest, AnyOtherKeyGoesStraightToTheClosingScreen) {
  h_.keys.Press('N');
  EXPECT_TRUE(Quit());
  EXPECT_FALSE(Exists(DriveA("DORVA-1.BAK")));
  EXPECT_FALSE(Exists(DriveA("DORVA-2.BAK")));
  EXPECT_FALSE(Exists(DriveA("DORVA-1.CPY")));
  EXPECT_FALSE(Exists(DriveA("DORVA-2.CPY")));
  ExpectClosingScreen();
}

TEST_F(QuitTest, FailedBackupSaysWhereAndWhyAndQuitsWithoutItOnQ) {
  WriteBytes(data_dir_ + "/DORVA-1.DTA", "");
  const std::string folder = h_.home.path() + "/drive-a";
  // A plain file occupying the folder's path makes the backup fail, whatever rights the test runs
  // with.
  WriteBytes(folder, "not a folder");
  std::vector<std::string> rows;
  // The notice is read between Y and the next key, while it is still on screen.
  h_.keys.Press('Y').Do([&] {
    for (int row : {17, 19, 20, 22}) rows.push_back(TrimRight(h_.screen.Row(row)));
  });
  h_.keys.Press('X').Press('Q');  // X is no answer: it beeps
  EXPECT_TRUE(Quit());
  EXPECT_EQ(rows, (std::vector<std::string>{
                      Blanks(17) + "The backup could not be written to drive A:.",
                      "  Folder: " + folder,
                      "  Reason: a file of that name stands where the folder should be",
                      "  Press R to try again, or Q to quit without the backup."}));
  EXPECT_TRUE(backup_failed_);
  // The failed attempt must leave the obstructing file as it was.
  EXPECT_EQ(h_.FileBytes(folder), "not a folder");
  ExpectClosingScreen();
}

// Three attempts: Y and the small r both meet the file, then it is removed and R succeeds.
// Removing it is enough, since the retry creates the folder itself.
TEST_F(QuitTest, BackupTriedAgainIsWrittenOnceTheFolderIsThere) {
  WriteBytes(data_dir_ + "/DORVA-1.DTA", "");
  const std::string folder = h_.home.path() + "/drive-a";
  WriteBytes(folder, "not a folder");
  h_.keys.Press('Y').Press('r');  // still a file: the notice comes again
  h_.keys.Do([&] {
    EXPECT_EQ(h_.Text(17, 18, 44), "The backup could not be written to drive A:.");
    std::remove(folder.c_str());
  });
  h_.keys.Press('R');
  EXPECT_TRUE(Quit());
  EXPECT_FALSE(backup_failed_);
  EXPECT_EQ(h_.FileBytes(DriveA("DORVA-2.BAK")), kHeaderBytes);
  // The notice shared row 17 with the closing "Thank you", so a leftover would still show beside
  // it.
  EXPECT_EQ(h_.Text(17, 18, 44), Blanks(44));
  ExpectClosingScreen();
}

}  // namespace
}  // namespace dorva
