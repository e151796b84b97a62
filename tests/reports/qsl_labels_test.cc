// The QSL labels: the bytes of the labels of one call sign and of ALL, the
// byte 18 after every answer, a key stopping ALL, a call not in the log, an empty
// or missing log, and a printer that fails.
#include "reports/qsl_labels.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/log_files.h"
#include "common/records.h"
#include "platform/core/files.h"
#include "tests/support/contact_builder.h"
#include "tests/support/harness.h"
#include "tests/support/unreadable_files.h"

namespace dorva {
namespace {

using testing::Harness;

// All eight parameters are strings, so two swapped arguments still compile; the order is call,
// date, time, band, mode, the two received exchanges, then number. Any field not set here keeps
// the record's default.
ContactRecord Contact(std::string call, std::string date, std::string time, std::string band,
                      std::string mode, std::string rcvd2, std::string rcvd3, std::string number) {
  ContactRecord r;
  r.call = std::move(call);
  r.date = std::move(date);
  r.time = std::move(time);
  r.band = std::move(band);
  r.mode = std::move(mode);
  r.rcvd2 = std::move(rcvd2);
  r.rcvd3 = std::move(rcvd3);
  r.number = std::move(number);
  return r;
}

// The labels of the log below, written by hand.
const std::string kFirstW1aw =
    "Confirming QSO with: W1AW        \r\n"
    "DATE: 17 Sep 1991    TIME: 1423\r\n"
    "BAND: 20 Mtr         MODE: CW\r\n"
    "RST: 599\r\n"
    "State: NV\r\n"
    "\r\n";
// The band is padded to 15 places before MODE: "160 Mtr" takes eight blanks where "20 Mtr" takes
// nine.
const std::string kSecondW1aw =
    "Confirming QSO with: W1AW        \r\n"
    "DATE: 18 Sep 1991    TIME: 0005\r\n"
    "BAND: 160 Mtr        MODE: RTTY\r\n"
    "RST: 579\r\n"
    "State: ME\r\n"
    "\r\n";
// An empty exchange keeps its line, with the blank after the colon, so the label stays six lines
// tall.
const std::string kK5zd =
    "Confirming QSO with: K5ZD        \r\n"
    "DATE: 18 Sep 1991    TIME: 0010\r\n"
    "BAND: 2 Mtr          MODE: VOICE\r\n"
    "RST: 59\r\n"
    "State: \r\n"
    "\r\n";

// Printed bytes add up over all the runs within one test, so expectations there are running totals
// unless the test clears them.
class QslLabelsTest : public ::testing::Test {
 protected:
  QslLabelsTest() { session_.path = h_.DataDir(); }
  std::string In(const char* name) const { return session_.path + "/" + name; }
  // The two exchange names become the captions "RST: " and "State: " on the labels. The time-off
  // record sits between the W1AW contacts, so a search for that call has to pass over it. A failed
  // ASSERT leaves only this helper, and the test body goes on.
  void WriteLog() {
    ContestHeader header;
    header.own_call = "W1AW";
    header.contest = "Generic";
    header.exch2_name = "RST";
    header.exch3_name = "State";
    ASSERT_EQ(WriteHeaderFile(In(kHeaderName), header), FileOutcome::kOk);
    ASSERT_TRUE(WriteText(
        In(kContactLogName),
        EncodeContact(Contact("W1AW", "17 Sep 91", "1423", "20 Mtr", "CW", "599", "NV", " 1")) +
            EncodeContact(testing::TimeOffRecord()) +
            EncodeContact(
                Contact("W1AW", "18 Sep 91", "0005", "160 Mtr", "RTTY", "579", "ME", " 2")) +
            EncodeContact(Contact("K5ZD", "18 Sep 91", "0010", "2 Mtr", "VOICE", "59", "", " 3"))));
  }
  // The keys join those already queued, so a test can script its first answers and checks and pass
  // only the last keys here.
  bool Run(std::string_view keys) {
    h_.keys.Keys(keys);
    return h_.Run([&] { RunQslLabels(h_.platform, session_); });
  }

  Harness h_;
  ReportsSession session_;
};

TEST_F(QslLabelsTest, OneCallPrintsEachOfItsContactsWithItsOwnDate) {
  WriteLog();
  h_.keys.Do([&] {
    EXPECT_EQ(h_.Text(1, 1, 80), std::string(32, ' ') + "PRINT QSL LABELS" + std::string(32, ' '));
    EXPECT_EQ(h_.Text(20, 1, 80), "\xC3" + std::string(78, '\xC4') + "\xB4");
    EXPECT_EQ(h_.Text(5, 5, 21), "Enter the Call Sign: ");
    EXPECT_EQ(h_.Text(8, 4, 34), "Enter ALL to print all the labels.");
    EXPECT_EQ(h_.Text(10, 4, 35), "Enter Q to return to the main menu.");
    EXPECT_EQ(h_.screen.Row(21),
              "\xB3 This program is designed to print on 3 1/2 x 15/16 inch labels, one up. If a "
              "\xB3");
    EXPECT_EQ(h_.Text(22, 4, 74),
              "more varied print format is desired, use the convert option to PC-FILE 5.0");
  });
  // The search shows the number of the record read before the current one.
  h_.keys.Keys("w1aw<enter>").Do([&] {
    EXPECT_EQ(h_.Text(5, 5, 21), "Enter the Call Sign: ");
    // Both W1AW contacts print after a single byte 18: it is sent per answer, not per label.
    EXPECT_EQ(h_.printed.bytes(), "\x12" + kFirstW1aw + kSecondW1aw);
  });
  EXPECT_TRUE(Run("q<enter>"));
  EXPECT_EQ(h_.printed.bytes(), "\x12" + kFirstW1aw + kSecondW1aw + "\x12");
}

// The label's year: the header's century where its two digits agree, the
// nearest century where they differ, and a window without a header year.
TEST_F(QslLabelsTest, TheYearIsTheContactsOwnCentury) {
  // With header year 2000, "99" gives 1999, one year away, rather than 2099; with 1999, "00" gives
  // 2000 rather than 1900. Letters in place of the year's digits still get "19" before them.
  struct {
    const char* header_year;
    const char* date;
    const char* printed;
  } kCases[] = {
      {"2026", "17 Sep 26", "DATE: 17 Sep 2026"}, {"1991", "17 Sep 91", "DATE: 17 Sep 1991"},
      {"2000", "31 Dec 99", "DATE: 31 Dec 1999"}, {"1999", "01 Jan 00", "DATE: 01 Jan 2000"},
      {"", "17 Sep 26", "DATE: 17 Sep 2026"},     {"", "17 Sep 91", "DATE: 17 Sep 1991"},
      {"2026", "17 Sep ab", "DATE: 17 Sep 19ab"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.header_year) + " " + c.date);
    ContestHeader header;
    header.own_call = "W1AW";
    header.year = c.header_year;
    ASSERT_EQ(WriteHeaderFile(In(kHeaderName), header), FileOutcome::kOk);
    ASSERT_TRUE(WriteText(In(kContactLogName),
                          EncodeContact(Contact("W1AW", c.date, "1423", "20 Mtr", "CW", "599",
                                                "NV", " 1"))));
    // Without this, a label from an earlier pass could satisfy the search: the first and fifth
    // cases both expect 17 Sep 2026.
    h_.printed.clear();
    EXPECT_TRUE(Run("W1AW<enter>q<enter>"));
    EXPECT_NE(h_.printed.bytes().find(std::string(c.printed) + "    TIME: 1423\r\n"),
              std::string::npos)
        << h_.printed.bytes();
  }
}

// A time-off record is no contact: no label, neither with ALL nor asked
// for by its call.
TEST_F(QslLabelsTest, AllPrintsEveryContactAndNoBreak) {
  WriteLog();
  // Between labels the keyboard is looked at without waiting.
  h_.keys.Keys("all<enter>").Wait(1);
  EXPECT_TRUE(h_.Run([&] { RunQslLabels(h_.platform, session_); }));
  EXPECT_EQ(h_.printed.bytes(), "\x12" + kFirstW1aw + kSecondW1aw + kK5zd);
  EXPECT_EQ(h_.Text(8, 30, 23), "PRINTING ALL THE LABELS");
  EXPECT_EQ(h_.screen.Row(23), "Press any key to stop.");
  EXPECT_EQ(h_.Text(10, 37, 12), "K5ZD        ");
  h_.printed.clear();
  EXPECT_TRUE(Run("time-off<enter>q<enter>"));
  EXPECT_EQ(h_.printed.bytes(), "\x12\x12");
}

// The x is already queued when printing starts, so the first look at the keyboard, after one
// label, finds it. It also ends the run without a Q.
TEST_F(QslLabelsTest, AKeyStopsAllAfterTheLabelBeingPrinted) {
  WriteLog();
  EXPECT_TRUE(Run("ALL<enter>x"));
  EXPECT_EQ(h_.printed.bytes(), "\x12" + kFirstW1aw);
}

TEST_F(QslLabelsTest, AnswersThatPrintNothingStillSendTheByte) {
  WriteLog();
  h_.keys.Keys("<enter>").Do([&] { EXPECT_EQ(h_.printed.bytes(), "\x12"); });
  // A call not in the log is searched for to the end and prints nothing.
  h_.keys.Keys("N0NE<enter>").Do([&] {
    EXPECT_EQ(h_.Text(1, 33, 16), "PRINT QSL LABELS");
    EXPECT_EQ(h_.printed.bytes(), "\x12\x12");
  });
  // Only the whole call matches: a call that only starts the same does not.
  h_.keys.Keys("K5Z<enter>").Do([&] { EXPECT_EQ(h_.printed.bytes(), "\x12\x12\x12"); });
  EXPECT_TRUE(Run("Q<enter>"));
  EXPECT_EQ(h_.printed.bytes(), "\x12\x12\x12\x12");
}

// The four bytes come from ALL, then W1AW and Q, then ALL again on the empty file.
TEST_F(QslLabelsTest, AnEmptyOrMissingLogPrintsNoLabel) {
  EXPECT_TRUE(Run("ALL<enter>"));
  EXPECT_TRUE(Run("W1AW<enter>Q<enter>"));
  EXPECT_FALSE(Exists(In(kContactLogName))) << "a missing log is not created";
  ASSERT_TRUE(WriteText(In(kContactLogName), ""));
  EXPECT_TRUE(Run("ALL<enter>"));
  EXPECT_EQ(h_.printed.bytes(), "\x12\x12\x12\x12");
}

// The notice stays up until a key is pressed, which is the x. The printer reads as ok afterwards,
// so the fault does not outlast the notice.
TEST_F(QslLabelsTest, AFailingPrinterIsToldAndReturns) {
  WriteLog();
  h_.printed.Fail("the printer file cannot be written");
  h_.keys.Keys("ALL<enter>").Do([&] {
    EXPECT_NE(h_.Dump().find("the printer file cannot be written"), std::string::npos);
  });
  EXPECT_TRUE(Run("x"));
  EXPECT_TRUE(h_.printer.ok());
}

// A log that is there but cannot be read is named with what it is; no
// label is printed, for ALL or for a call.
TEST_F(QslLabelsTest, ALogThatCannotBeReadIsNamedAndNoLabelIsPrinted) {
  for (const testing::UnreadableFile& log : testing::UnreadableLogs()) {
    // ALL returns to the page; a call sign's labels to the question.
    for (const auto& [answer, after] : {std::pair{"ALL<enter>", ""}, std::pair{"W1AW<enter>", "Q<enter>"}}) {
      SCOPED_TRACE(std::string(log.what) + " for " + answer);
      ASSERT_TRUE(log.make(In(kContactLogName)));
      h_.printed.clear();
      std::string notice;
      h_.keys.Keys(answer).Do([&] { notice = h_.Dump(); }).Press('x');
      EXPECT_TRUE(Run(after));
      EXPECT_TRUE(h_.keys.empty()) << "every key was read";
      EXPECT_NE(notice.find(In(kContactLogName)), std::string::npos) << notice;
      EXPECT_NE(notice.find(log.why), std::string::npos) << notice;
      EXPECT_EQ(h_.printed.bytes().find_first_not_of('\x12'), std::string::npos) << "no label";
      std::filesystem::remove(In(kContactLogName));
    }
  }
}

}  // namespace
}  // namespace dorva
