// The dupe sheet: its sort key and the order it gives, the printed bytes of
// a small log with a break (left out) and a repeat written by hand, the page break at
// 50, a sheet longer than the records gathered in one reading of the log,
// the empty log, the progress screen, F10 and Esc, a failing printer.
#include "reports/dupe_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "common/text.h"
#include "tests/reports/sheet_fixture.h"
#include "tests/support/unreadable_files.h"

namespace dorva {
namespace {

using namespace std::string_literals;
using testing::ContactBuilder;
using testing::SheetTest;
using testing::SmallLog;

// The page head and the column heads. The first page follows the printing
// screen's own initialise code, so two "@" stand before its title.
std::string Head(int page) {
  const std::string title = "1991 FIELD DAY Dupesheet";
  // Each code takes one of the 70 columns before "Page", although it is two bytes. With the 24
  // characters of the title, page 1 gets 70 - 2 - 24 = 44 blanks and page 2 gets 45.
  const int codes = page == 1 ? 2 : 1;
  return std::string(page == 1 ? "\x1b@\x1b@" : "\x1b@") + title + Blanks(70 - codes - title.size()) + "Page " +
         std::to_string(page) + "\r\n\r\nCall Sign Used: W1AW      \r\n\r\n" +
         "CONTACT" + Blanks(25) + "UTC" + Blanks(8) + "UTC\r\n" +
         "#    " + "CALL SIGN   " + "BAND    " + "MODE   " + "Date       " + "Time       " + "CLASS       " + " " +
         "SECTION     \r\n" + std::string(79, '-') + "\r\n";
}

// Builds one contact line with the column widths of Head: 5, 12, 8, 7, then 22 for date and time
// and 13 for the first exchange field; the last field is not padded. Values must fit their
// columns, as the subtractions are unsigned. Date and time are fixed, so it suits only contacts
// with that date and time.
std::string Line(const std::string& number, const std::string& call, const std::string& band, const std::string& mode,
                 const std::string& rcvd2, const std::string& rcvd3) {
  return number + Blanks(5 - number.size()) + call + Blanks(12 - call.size()) + band + Blanks(8 - band.size()) +
         mode + Blanks(7 - mode.size()) + "17 Sep 91  1423" + Blanks(7) + rcvd2 + Blanks(13 - rcvd2.size()) + rcvd3 +
         "\r\n";
}

// The s suffix keeps the zero byte before the form feed. Made from a plain literal, the string
// would end at that zero and lose the form feed.
const std::string kFooter =
    "\r\n\x0f      Printed by: DORVA CONTEST LOG, a free software project - Ver. 910321\x00\x0c"s;

class DupeSheetTest : public SheetTest {
 protected:
  void Sheet(int records = 60) { Run([&] { RunDupeSheet(h_.platform, session_); }, records); }
};

// The repeat stands beside the first contact; the break is no contact and
// is left out, of the lines and of the count.
TEST_F(DupeSheetTest, SmallLogPrintsItsContactsInCallBandModeOrder) {
  Log(SmallLog());
  std::vector<std::string> seen;
  h_.keys.Do([&] {
    for (int row : {8, 10, 19, 21, 23}) seen.push_back(h_.screen.Row(row));
  });
  Sheet();
  EXPECT_EQ(h_.printed.bytes(),
            Head(1) + Line("0001", "K1ABC", "20 Mtr", "CW", "2A", "CT") +
                Line("0002", "K1ABC", "20 Mtr", "CW", "2A", "CT") +
                Line("0003", "N2XYZ", "40 Mtr", "VOICE", "3A", "NH") + kFooter);
  // After the first line: the printing screen and its progress.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(h_.screen.Row(8), "");  // the screen is cleared at the end
  EXPECT_EQ(seen[0].substr(29, 19), "Printing Dupe Sheet");
  EXPECT_EQ(seen[1].substr(20), "Alphabetized by Call Sign & Band & Mode \xba");
  EXPECT_EQ(seen[2], " 1 Contacts printed of 3");
  EXPECT_EQ(seen[3], " Percent completed  33.33%");
  EXPECT_EQ(seen[4], " Press F10 to stop");
}

TEST_F(DupeSheetTest, FiveDigitContactNumbersArePrintedWhole) {
  Log({ContactBuilder().Call("K1ABC").Number(10000).record(), ContactBuilder().Call("N2XYZ").Number(9999).record()});
  Sheet();
  EXPECT_EQ(h_.printed.bytes(), Head(1) + Line("10000", "K1ABC", "20 Mtr", "CW", "2A", "CT") +
                                    Line("9999", "N2XYZ", "20 Mtr", "CW", "2A", "CT") + kFooter);
}

TEST(DupeSortKeyTest, KeyIsTheTrimmedCallBandAndMode) {
  // The call loses its trailing blanks and a single blank joins the parts, while band and mode
  // keep theirs: two blanks from "2 Mtr  " and the joining one make the three before CW.
  EXPECT_EQ(DupeSortKey("W1AW        ", "2 Mtr  ", "CW   "), "W1AW 2 Mtr   CW   ");
  // Leading blanks go the other way: the call keeps its own, band and mode lose theirs.
  EXPECT_EQ(DupeSortKey(" W1AW ", "  20 Mtr", " CW"), " W1AW 20 Mtr CW");
}

TEST(DupeSheetOrderTest, CallThenBandAsTextThenModeWithEqualKeysInLogOrder) {
  const struct {
    const char* what;
    std::vector<std::vector<const char*>> records;  // call, band, mode
    std::vector<int64_t> order;
  } kCases[] = {
      {"CW before VOICE", {{"W1AW", "20 Mtr", "VOICE"}, {"W1AW", "20 Mtr", "CW"}}, {2, 1}},
      {"a blank before a letter", {{"W1AWX", "20 Mtr", "CW"}, {"W1AW", "20 Mtr", "CW"}}, {2, 1}},
      {"bands as text",
       {{"K1A", "80 Mtr", "CW"}, {"K1A", "2 Mtr", "CW"}, {"K1A", "40 Mtr", "CW"}, {"K1A", "160 Mtr", "CW"},
        {"K1A", "10 Mtr", "CW"}, {"K1A", "20 Mtr", "CW"}},
       {5, 4, 2, 6, 3, 1}},
      {"equal keys keep their order",
       {{"K1A", "20 Mtr", "CW"}, {"AA1", "20 Mtr", "CW"}, {"K1A", "20 Mtr", "CW"}, {"K1A", "20 Mtr", "CW"}},
       {2, 1, 3, 4}},
      {"letters among the T's", {{"TA1A", "20 Mtr", "CW"}, {"W1AW", "20 Mtr", "CW"}, {"T1A", "20 Mtr", "CW"}},
       {3, 1, 2}},
      {"digits before letters, by character code", {{"KA1", "20 Mtr", "CW"}, {"K1A", "20 Mtr", "CW"}}, {2, 1}},
      {"a key that begins another, by its band", {{"K1A", "20 Mtr", "CW"}, {"K1A", "2 Mtr", "CW"}}, {2, 1}},
      {"the longest keys, equal but for their last character",
       {{"VE3ABCDEFGHI", "160 Mtr", "VOICE"}, {"VE3ABCDEFGHI", "160 Mtr", "VOICA"}}, {2, 1}},
      {"one record", {{"W1AW", "20 Mtr", "CW"}}, {1}},
      {"none", {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> keys;
    for (const auto& r : c.records) keys.push_back(DupeSortKey(Fit(r[0], 12), Fit(r[1], 7), Fit(r[2], 5)));
    EXPECT_EQ(DupeSheetOrder(keys), c.order);
  }
}

TEST_F(DupeSheetTest, FiftyContactsFillOnePageAndTheFiftyFirstStartsTheNext) {
  for (int n : {50, 51}) {
    SCOPED_TRACE(n);
    h_.printed.clear();
    // The second round must not find the first round's log. In the first round there is none to
    // remove, so a failure is accepted there.
    ASSERT_TRUE(testing::RemoveFile(File(kContactLogName)) || n == 50);
    std::vector<ContactRecord> records;
    std::string lines;
    // The zeros in the call make text order equal to log order; without them K10 would sort before
    // K2 and the expected lines would not match.
    for (int i = 1; i <= n; ++i) {
      const std::string call = "K" + ZeroPadded(i, 3);
      records.push_back(ContactBuilder().Call(call).Number(i).record());
      // The form feed and the new head come only with a fifty-first contact, so a log of exactly
      // 50 goes straight from its last line to the footer.
      if (i == 51) lines += "\x0c" + Head(2);
      lines += Line(ZeroPadded(i, 4), call, "20 Mtr", "CW", "2A", "CT");
    }
    Log(records);
    Sheet();
    EXPECT_EQ(h_.printed.bytes(), Head(1) + lines + kFooter);
  }
}

// A sheet longer than the records gathered in one reading of the log:
// every contact is printed once, in the sheet's order, across the windows.
// The calls run backwards through the log, so each window's records lie
// all over the file.
TEST_F(DupeSheetTest, ALongSheetPrintsEveryContactOnceInOrder) {
  constexpr int kContacts = 99'000;  // more than one window of 65,536
  std::string bytes;
  for (int i = 1; i <= kContacts; ++i) {
    bytes += EncodeContact(ContactBuilder().Call("K" + ZeroPadded(kContacts - i, 5)).Number(i).record());
  }
  ASSERT_TRUE(WriteText(File(kContactLogName), bytes));
  std::string lines;
  for (int k = 0; k < kContacts; ++k) {
    if (k > 0 && k % 50 == 0) lines += "\x0c" + Head(k / 50 + 1);
    lines += Line(ZeroPadded(kContacts - k, 4), "K" + ZeroPadded(k, 5), "20 Mtr", "CW", "2A", "CT");
  }
  Sheet(kContacts);
  EXPECT_TRUE(h_.printed.bytes() == Head(1) + lines + kFooter);
}

TEST_F(DupeSheetTest, EmptyLogPrintsTheHeadsAndTheFooter) {
  Sheet();
  EXPECT_EQ(h_.printed.bytes(), Head(1) + kFooter);
}

// The key after the second line stops the sheet there.
class DupeSheetStopTest : public DupeSheetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DupeSheetStopTest, StopsAfterTheCurrentLineWithoutFooter) {
  Log(SmallLog());
  // The "x" is read after the first line and must not stop the sheet; the stop key follows after
  // the second. Two of the four records are therefore printed, with neither footer nor form feed.
  h_.keys.Press('x').Keys(GetParam());
  Sheet();
  EXPECT_EQ(h_.printed.bytes(), Head(1) + Line("0001", "K1ABC", "20 Mtr", "CW", "2A", "CT") +
                                    Line("0002", "K1ABC", "20 Mtr", "CW", "2A", "CT"));
  EXPECT_EQ(h_.screen.Row(8), "");
}

INSTANTIATE_TEST_SUITE_P(F10AndEsc, DupeSheetStopTest, ::testing::Values("<f10>", "<esc>"));

TEST_F(DupeSheetTest, FailingPrinterIsToldAndTheSheetEnds) {
  // 200 equal records make a sheet of several pages, so ending at the first failure differs
  // clearly from running through the log.
  std::vector<ContactRecord> records(200, ContactBuilder().record());
  Log(records);
  h_.printed.Fail("printer off line");
  std::string notice;
  // The wait leaves time for 200 polls before the check reads the notice; the "x" then answers it.
  // The row is copied there because it is read before the sheet returns.
  h_.keys.Wait(200 * testing::kPollSlice).Do([&] { notice = h_.screen.Row(11); }).Press('x');
  EXPECT_TRUE(h_.Run([&] { RunDupeSheet(h_.platform, session_); }));
  EXPECT_NE(notice.find("printer off line"), std::string::npos) << notice;
  EXPECT_EQ(h_.printed.bytes(), "");
}

// The dupe sheet holds the whole log in memory to sort it: one that is there
// but cannot be read, or is longer than any contact log, is named with what
// it is before a byte of it is read, and nothing is printed.
TEST_F(DupeSheetTest, ALogThatCannotBeReadIsNamedAndNothingIsPrinted) {
  for (const testing::UnreadableFile& log : testing::UnreadableLogs()) {
    SCOPED_TRACE(log.what);
    ASSERT_TRUE(log.make(File(kContactLogName)));
    std::string notice;
    h_.keys.Do([&] { notice = h_.Dump(); }).Press('x');
    EXPECT_TRUE(h_.Run([&] { RunDupeSheet(h_.platform, session_); }));
    EXPECT_TRUE(h_.keys.empty()) << "every key was read";
    EXPECT_NE(notice.find(File(kContactLogName)), std::string::npos) << notice;
    EXPECT_NE(notice.find(log.why), std::string::npos) << notice;
    EXPECT_EQ(h_.printed.bytes(), "");
    std::filesystem::remove(File(kContactLogName));
  }
}

}  // namespace
}  // namespace dorva
