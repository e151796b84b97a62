// The log sheets and the re-dupe: the printed bytes of a small Field Day log
// with a break and a repeat, written by hand; the sheets of one band and one
// mode; the page break at 50; the empty log and missing files; Esc; a
// printer that fails; logs of any content; the re-dupe's marks and its copy,
// which a full disk leaves as it was.
#include "reports/log_sheets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/text.h"
#include "platform/core/files.h"
#include "tests/support/full_disk.h"
#include "tests/reports/sheet_fixture.h"
#include "tests/support/field_day_log.h"
#include "tests/support/unreadable_files.h"

namespace dorva {
namespace {

using namespace std::string_literals;
using testing::ContactBuilder;
using testing::RemoveFile;
using testing::SheetTest;
using testing::SmallLog;
using testing::TimeOffRecord;

// A page head: "@" and the title take 1 + its length columns, "Page" is at 70.
std::string Head(int page, const std::string& title = "1991 FIELD DAY Logsheet") {
  return "\x1b@" + title + Blanks(69 - 1 - title.size()) + "Page " + std::to_string(page) + "\r\n" +
         "\r\n" + "Call Sign Used: W1AW      \r\n" + "\r\n" +
         "CONTACT" + Blanks(26) + "UTC" + Blanks(7) + "UTC\r\n" +
         "#    " + "CALL SIGN    " + "BAND    " + "MODE   " + "Date      " + "Time " + "Received      " +
         "Sent        " + "Points\r\n" + std::string(80, '-') + "\r\n";
}

const std::string kK1abc1 = "0001 K1ABC        20 Mtr  CW     17 Sep 91 1423 2A     CT     1A     EMA    4\r\n";
// The break: an off-time line with neither contact number nor points.
const std::string kTimeOff = "     TIME-OFF     14:10   TO     15:30     FOR  80 M   07 S" + Blanks(16) + "\r\n";
// The repeat of K1ABC on 20 m CW, logged with the duplicate check off,
// scores nothing.
const std::string kK1abc2 = "0002 K1ABC        20 Mtr  CW     17 Sep 91 1423 2A     CT     1A     EMA   \r\n";
const std::string kN2xyz = "0003 N2XYZ        40 Mtr  VOICE  17 Sep 91 1423 3A     NH     1A     EMA    2\r\n";
const std::string kFooter =
    "\r\n\x0f" "Printed by: DORVA CONTEST LOG, a free software project - Ver. 910321\x00\x0c"s;

class LogSheetTest : public SheetTest {
 protected:
  void Sheet(LogSheetRun run, int records = 60) {
    Run([&] { RunLogSheet(h_.platform, session_, run); }, records);
  }
};

TEST_F(LogSheetTest, SmallFieldDayLogPrintsEveryContactWithItsPointsAndTheBreak) {
  Log(SmallLog());
  session_.band_text = "20 Mtr";
  session_.mode_text = "CW";
  Sheet(LogSheetRun::kAll);
  EXPECT_EQ(h_.printed.bytes(), Head(1) + kK1abc1 + kTimeOff + kK1abc2 + kN2xyz + kFooter);
  // A sheet printed to its end clears both texts.
  EXPECT_EQ(session_.band_text, "");
  EXPECT_EQ(session_.mode_text, "");
  EXPECT_EQ(h_.Text(10, 31, 16), "Printing 3 of 4 ");
  EXPECT_EQ(h_.screen.Row(23), "Hold down Esc to Stop");
}

TEST_F(LogSheetTest, SheetOfOneBandOrModeHoldsItsRecordsAndNeverABreak) {
  Log(SmallLog());
  const struct {
    LogSheetRun run;
    const char* band;
    const char* mode;
    std::string lines;
  } kCases[] = {
      {LogSheetRun::kByBand, "20 Mtr", "VOICE", kK1abc1 + kK1abc2},
      {LogSheetRun::kByBand, "20 MTR", "", ""},  // exact text
      {LogSheetRun::kByMode, "20 Mtr", "VOICE", kN2xyz},
      {LogSheetRun::kByMode, "", "AMTOR", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.band) + "/" + c.mode);
    h_.printed.clear();
    session_.band_text = c.band;
    session_.mode_text = c.mode;
    Sheet(c.run);
    EXPECT_EQ(h_.printed.bytes(), Head(1) + c.lines + kFooter);
  }
}

TEST_F(LogSheetTest, PageBreaksAfterFiftyLinesAndAFullLastPageHoldsOnlyTheHeadAndFooter) {
  Contest("ARRL 10-METER CONTEST", "0");
  const std::string title = "1991 ARRL 10-METER CONTEST Logsheet";
  auto line = [](int i) {
    std::string call = "W1A" + std::to_string(i);
    // No points outside Field Day: the column is padded to and left empty.
    return ZeroPadded(i, 4) + " " + call + Blanks(13 - call.size()) +
           "20 Mtr  CW     17 Sep 91 1423 2A     CT     1A     EMA   \r\n";
  };
  for (int n : {50, 51}) {
    SCOPED_TRACE(n);
    h_.printed.clear();
    ASSERT_TRUE(RemoveFile(File(kContactLogName)) || n == 50);
    Contacts(n);
    Sheet(LogSheetRun::kAll);
    std::string expected = Head(1, title);
    for (int i = 1; i <= 50; ++i) expected += line(i);
    expected += "\x0c" + Head(2, title);
    if (n == 51) expected += line(51);
    EXPECT_EQ(h_.printed.bytes(), expected + kFooter);
  }
}

// Contacts numbered 9999, 10000 and 99999: four digits keep their blank
// before the call sign, five fill the column up to it and none is cut.
TEST_F(LogSheetTest, FiveDigitContactNumbersArePrintedWhole) {
  Log({ContactBuilder().Call("K1ABC").Number(9999).record(), ContactBuilder().Call("K1ABC").Number(10000).record(),
       ContactBuilder().Call("K1ABC").Number(99999).record()});
  Sheet(LogSheetRun::kAll);
  const std::string rest = "K1ABC        20 Mtr  CW     17 Sep 91 1423 2A     CT     1A     EMA   ";
  EXPECT_EQ(h_.printed.bytes(),
            Head(1) + "9999 " + rest + " 4\r\n" + "10000" + rest + "\r\n" + "99999" + rest + "\r\n" + kFooter);
}

// The points column of the log that the logger's score, the summary sheet
// and the Cabrillo file are held to adds up to the same score; the sheet of
// one band still knows a repeat of a contact it leaves out.
TEST_F(LogSheetTest, PointsColumnAddsUpToTheScoreOfTheLog) {
  Log(testing::FieldDayLog());
  auto column_sum = [&] {
    int64_t sum = 0;
    std::string bytes = h_.printed.bytes();
    for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = bytes.substr(at, end - at);
      if (line.size() > 76 && line.size() <= 80) sum += ReadNumber(line.substr(76));
    }
    return sum;
  };
  Sheet(LogSheetRun::kAll);
  EXPECT_EQ(column_sum(), testing::kFieldDayLogScore);
  h_.printed.clear();
  session_.band_text = "20 Mtr";
  Sheet(LogSheetRun::kByBand);
  EXPECT_EQ(column_sum(), 2 * (2 + 1 + 2));
}

TEST_F(LogSheetTest, EmptyLogPrintsTheHeadAndTheFooter) {
  Sheet(LogSheetRun::kAll);
  EXPECT_EQ(h_.printed.bytes(), Head(1) + kFooter);
}

// Missing files read as empty and are not created: the page has blank
// fields and every code is a zero byte.
TEST_F(LogSheetTest, MissingFilesPrintBlankFieldsAndAreNotCreated) {
  ASSERT_TRUE(RemoveFile(File(kConfigName)) && RemoveFile(File(kHeaderName)));
  Sheet(LogSheetRun::kAll);
  EXPECT_EQ(h_.printed.bytes(),
            "\x00\x00  Logsheet"s + Blanks(59) + "Page 1\r\n\r\nCall Sign Used: " + Blanks(10) + "\r\n\r\n" +
                Head(1).substr(Head(1).find("CONTACT")) +
                "\r\n\x00Printed by: DORVA CONTEST LOG, a free software project - Ver. 910321\x00\x00"s);
  EXPECT_TRUE(ListDirectory(dir_).empty());
}

TEST_F(LogSheetTest, EscStopsAfterTheCurrentLineWithoutFooterAndKeepsTheTexts) {
  Log(SmallLog());
  session_.band_text = "20 Mtr";
  session_.mode_text = "CW";
  h_.keys.Keys("<esc>");
  Sheet(LogSheetRun::kByBand);
  EXPECT_EQ(h_.printed.bytes(), Head(1) + kK1abc1);
  EXPECT_EQ(session_.band_text, "20 Mtr");
  EXPECT_EQ(session_.mode_text, "CW");
  // Esc while a record of another band is passed over is lost: the break
  // is no 20 m record, so the sheet goes on to its end.
  h_.printed.clear();
  h_.keys.Press('x').Keys("<esc>");
  Sheet(LogSheetRun::kByBand);
  EXPECT_EQ(h_.printed.bytes(), Head(1) + kK1abc1 + kK1abc2 + kFooter);
}

TEST_F(LogSheetTest, FailingPrinterIsToldAndTheSheetEnds) {
  Contacts(200);
  h_.printed.Fail("printer off line");
  std::string notice;
  h_.keys.Wait(200 * testing::kPollSlice).Do([&] { notice = h_.screen.Row(11); }).Press('x');
  EXPECT_TRUE(h_.Run([&] { RunLogSheet(h_.platform, session_, LogSheetRun::kAll); }));
  EXPECT_NE(notice.find("printer off line"), std::string::npos) << notice;
  EXPECT_EQ(h_.printed.bytes(), "");
}

// A reason wider than the screen is broken at its blanks over the lines
// below the title: not a letter of it is lost at either edge.
TEST_F(LogSheetTest, APrinterFaultWiderThanTheScreenIsShownWhole) {
  Contacts(200);
  const std::string fault =
      "cannot open the printer file /var/spool/folder/with/a/rather/long/name/dorva-printer.prn: "
      "Permission denied";
  h_.printed.Fail(fault);
  std::vector<std::string> rows;
  h_.keys.Wait(200 * testing::kPollSlice)
      .Do([&] {
        for (int row = 1; row <= 25; ++row) rows.push_back(h_.screen.Row(row));
      })
      .Press('x');
  EXPECT_TRUE(h_.Run([&] { RunLogSheet(h_.platform, session_, LogSheetRun::kAll); }));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(Trim(rows[8]), "The printer stopped the printout");
  EXPECT_EQ(Trim(rows[10]), "cannot open the printer file");
  EXPECT_EQ(Trim(rows[11]), "/var/spool/folder/with/a/rather/long/name/dorva-printer.prn: Permission denied");
}

// Garbage of any length: the last, torn record counts when it is more than
// half there, and the log is left as it was.
TEST_F(LogSheetTest, LogOfAnyContentPrintsToItsEndAndStaysAsItWas) {
  std::string garbage;
  for (int i = 0; i < 87 * 2 + 50; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  ASSERT_TRUE(WriteText(File(kContactLogName), garbage));
  for (LogSheetRun run : {LogSheetRun::kAll, LogSheetRun::kByBand, LogSheetRun::kRedupe}) {
    h_.printed.clear();
    Sheet(run);
    EXPECT_EQ(Bytes(kContactLogName), garbage);
  }
  EXPECT_EQ(Bytes(kRedupeName).size(), 3u * 87);
}

// A number is shown with four digits at least and never loses one; a
// blank field or the re-dupe's mark keeps the rightmost four of "000" and
// the text.
TEST(ContactNumberColumnTest, FourDigitsAtLeastAndEveryDigitOfANumber) {
  const struct {
    const char* stored;
    const char* column;
  } kCases[] = {{" 7   ", "0007"}, {" 123 ", "0123"}, {" 9999", "9999"}, {"10000", "10000"},
                {"12345", "12345"}, {"99999", "99999"}, {"     ", "000"}, {"DUPE ", "DUPE"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ContactNumberColumn(c.stored), c.column);
  }
}

// The re-dupe's marks: the first record of a key keeps its number, every
// later one is "DUPE"; trailing blanks do not count, letter case does.
TEST_F(LogSheetTest, RedupeMarksEveryRepeatOfAnEarlierKey) {
  const struct {
    std::vector<const char*> keys;
    std::vector<const char*> numbers;
  } kCases[] = {
      {{"1318W1AW"}, {" 1   "}},
      {{"1318W1AW", "1318W1AW", "1318W1AW"}, {" 1   ", "DUPE ", "DUPE "}},
      {{"1318W1AW", "1318w1aw", "1418W1AW", "1318W1AW  "}, {" 1   ", " 2   ", " 3   ", "DUPE "}},
      {{"", "1318W1AW", "", ""}, {" 1   ", " 2   ", "DUPE ", "DUPE "}},  // contacts without a key
      // Time-off records (nullptr) are no contacts: never marked, however many.
      {{nullptr, "1318W1AW", nullptr, nullptr, "1318W1AW"}, {"     ", " 2   ", "     ", "     ", "DUPE "}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys.size());
    ASSERT_TRUE(RemoveFile(File(kContactLogName)) || !Exists(File(kContactLogName)));
    std::vector<ContactRecord> records;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == nullptr) {
        records.push_back(TimeOffRecord());
        continue;
      }
      ContactRecord r = ContactBuilder().Key(c.keys[i]).Number(i + 1).record();
      r.dupe_key = c.keys[i];
      records.push_back(r);
    }
    Log(records);
    Sheet(LogSheetRun::kRedupe);
    const std::string copy = Bytes(kRedupeName);
    ASSERT_EQ(copy.size(), c.keys.size() * 87);
    for (size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(copy.substr(i * 87 + 79, 5), c.numbers[i]) << i;
  }
}

// The copy is the log record for record, the marks in the contact-number
// field; an older, longer copy is cut to the log's length.
TEST_F(LogSheetTest, RedupeCopyIsTheLogWithItsMarksAndNothingElse) {
  Log(SmallLog());
  ASSERT_TRUE(WriteText(File(kRedupeName), std::string(87 * 6, 'Z')));
  session_.band_text = "20 Mtr";
  Sheet(LogSheetRun::kRedupe);
  std::string expected = Bytes(kContactLogName);
  expected.replace(2 * 87 + 79, 5, "DUPE ");
  EXPECT_EQ(Bytes(kRedupeName), expected);
  EXPECT_EQ(h_.Text(10, 17, 44), "Comparing contact number 4 against number 3 ");
  EXPECT_EQ(h_.screen.Row(23), "Hold down Esc to quit");
  EXPECT_EQ(session_.band_text, "20 Mtr");
  EXPECT_EQ(h_.printed.bytes(), "");
}

TEST_F(LogSheetTest, RedupeStoppedWithEscKeepsTheRecordsWrittenSoFar) {
  Log(SmallLog());
  h_.keys.Press('x').Keys("<esc>");
  Sheet(LogSheetRun::kRedupe);
  EXPECT_EQ(Bytes(kRedupeName),
            Bytes(kContactLogName).substr(0, 2 * 87));
}

// The copy is replaced whole: a disk that cannot take the new one leaves
// the older copy as it was, and no part of the new one beside it.
TEST_F(LogSheetTest, RedupeOnAFullDiskKeepsTheOlderCopyWhole) {
  Log(SmallLog());
  const std::string older(87 * 6, 'Z');
  ASSERT_TRUE(WriteText(File(kRedupeName), older));
  const std::vector<std::string> files = ListDirectory(session_.path);
  std::string notice;
  // The notice comes once the log is read: the polls of the run come first.
  h_.keys.Wait(60 * testing::kPollSlice);
  h_.keys.Do([&] { notice = h_.screen.Row(9) + "/" + h_.screen.Row(11); }).Press('x');
  {
    testing::FileSizeLimit limit(87 * 2);
    Sheet(LogSheetRun::kRedupe, 0);
  }
  EXPECT_NE(notice.find("DORVA-3.DTA"), std::string::npos) << notice;
  EXPECT_NE(notice.find("cannot be written: File too large"), std::string::npos) << notice;
  EXPECT_EQ(Bytes(kRedupeName), older);
  EXPECT_EQ(ListDirectory(session_.path), files);
}

TEST_F(LogSheetTest, RedupeThatCannotWriteItsCopyIsTold) {
  Log(SmallLog());
  ASSERT_TRUE(MakeDirectory(File(kRedupeName)) == FileOutcome::kOk);
  std::string notice;
  h_.keys.Do([&] { notice = h_.screen.Row(9) + "/" + h_.screen.Row(11); }).Press('x');
  Sheet(LogSheetRun::kRedupe);
  EXPECT_NE(notice.find("DORVA-3.DTA"), std::string::npos) << notice;
  EXPECT_NE(notice.find("cannot be written"), std::string::npos) << notice;
}

// A log that is there but cannot be read is named with what it is: no
// sheet is printed, and the re-dupe leaves the copy it made before as it
// was instead of making it an empty one.
TEST_F(LogSheetTest, ALogThatCannotBeReadIsNamedAndNothingIsPrintedOrCopied) {
  const std::string older(87 * 2, 'Z');
  ASSERT_TRUE(WriteText(File(kRedupeName), older));
  for (const testing::UnreadableFile& log : testing::UnreadableLogs()) {
    for (LogSheetRun run : {LogSheetRun::kAll, LogSheetRun::kByMode, LogSheetRun::kRedupe}) {
      SCOPED_TRACE(std::string(log.what) + " in run " + std::to_string(static_cast<int>(run)));
      ASSERT_TRUE(log.make(File(kContactLogName)));
      std::string notice;
      h_.keys.Do([&] { notice = h_.Dump(); }).Press('x');
      EXPECT_TRUE(h_.Run([&] { RunLogSheet(h_.platform, session_, run); }));
      EXPECT_TRUE(h_.keys.empty()) << "every key was read";
      EXPECT_NE(notice.find(File(kContactLogName)), std::string::npos) << notice;
      EXPECT_NE(notice.find(log.why), std::string::npos) << notice;
      EXPECT_EQ(h_.printed.bytes(), "");
      EXPECT_EQ(Bytes(kRedupeName), older);
      std::filesystem::remove(File(kContactLogName));
    }
  }
}

}  // namespace
}  // namespace dorva
