// The hour/band breakdown: the hour slots and band columns as tables, the
// page's bytes for a small log of two days with time-off records (no
// contacts) and a band typed by hand, the empty log, counts of 100 and more, a failing printer and
// the chooser's F.
#include "reports/breakdown.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/log_files.h"
#include "common/station_config.h"
#include "platform/core/files.h"
#include "reports/report_chooser.h"
#include "tests/support/harness.h"
#include "tests/support/unreadable_files.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(BreakdownSlotTest, HoursOfTheFirstDayAndOfLaterDays) {
  struct {
    const char* date;
    const char* time;
    std::optional<int> slot;
  } kCases[] = {
      {"21 Sep 91", "2359", 23},  // the last minute of the first day
      {"22 Sep 91", "0005", 24},  // the second day's first hour
      {"21 Sep 91", "1800", 18},
      {"23 Sep 91", "1000", 34},  // a third day folds into the second
      {"22 Sep 91", "2300", 47},
      {"21 Sep 91", "47", 47},    // a first-day key of up to 47 names a slot
      {"21 Sep 91", "48", std::nullopt},
      {"21 Sep 91", "FOR", std::nullopt},  // an hour key that is no number
      {"15:30", "FOR", 24},                // on a later day it reads as 0
      {"21 Sep 91", "1a00", std::nullopt},
      {"21 Sep 91", "", std::nullopt},
      {"22 Sep 91", "3000", std::nullopt},  // 30 + 24 names no slot
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    EXPECT_EQ(BreakdownSlotOf(c.date, c.time, "21"), c.slot);
  }
}

TEST(BreakdownBandTest, TheFirstTwoCharactersOfTheBandChooseTheColumn) {
  struct {
    const char* band;
    std::optional<int> column;
  } kCases[] = {
      {"23 Cm  ", 0}, {"33 Cm  ", 1},  {"70 Cm  ", 2},  {"1.2 Mtr", 3},  {"2 Mtr  ", 4},
      {"6 Mtr  ", 5}, {"10 Mtr ", 6},  {"20 Mtr ", 10}, {"80 Mtr ", 13}, {"160 Mtr", 14},
      {"3.4 GHz", std::nullopt},  // typed by hand
      {"14 MHz ", std::nullopt},
      {"16      ", 14},           // the first two characters alone choose
      {"2M     ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.band);
    EXPECT_EQ(BreakdownBandOf(c.band), c.column);
  }
}

ContactRecord Contact(std::string date, std::string time, std::string band) {
  ContactRecord r;
  r.call = "W1AW";
  r.date = std::move(date);
  r.time = std::move(time);
  r.band = std::move(band);
  r.mode = "CW";
  r.number = " 1";
  return r;
}

ContactRecord TimeOff(std::string end, std::string start) {
  ContactRecord r;
  r.call = "TIME-OFF";
  r.date = std::move(end);
  r.time = "FOR";
  r.band = std::move(start);
  r.mode = "TO";
  return r;
}

// Rows written by hand: the hour label, fifteen cells four columns apart
// from column 6, the hour total at 68 and the running total at 74.
const std::string kBands15 = "  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0 ";

std::string ZeroRow(const char* hour, const char* running) {
  return std::string(hour) + kBands15 + "    0     " + running + " \r\n";
}

const std::string kHeadAfterCodes =
    std::string("1991 ARRL 10-Meter Contest     \r\n") + "\r\n" + "Station: K1ABC     \r\n" +
    "\r\n" + std::string(79, '-') + "\r\n" + std::string(22, ' ') +
    "BREAKDOWN of CONTACTS by HOUR/BAND\r\n" + std::string(79, '-') + "\r\n" + "\r\n" +
    "      23  33  70  1.25 2  6   10  12  15  17  20  30  40  80  160   Num./ Cume\r\n" +
    "UTC   Cm  Cm  Cm  Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr   Hour  Total\r\n" + "\r\n";

const std::string kFooter =
    "\x0f\r\nPrinted by: DORVA CONTEST LOG, a free software project - Ver. 910712\r\n\r\n\x0c";

class BreakdownTest : public ::testing::Test {
 protected:
  BreakdownTest() {
    session_.path = h_.DataDir();
    StationConfig config;
    config.codes = kDefaultCodes;
    EXPECT_EQ(WriteConfigFile(In(kConfigName), config), FileOutcome::kOk);
    ContestHeader header;
    header.own_call = "K1ABC";
    header.contest = "ARRL 10-Meter Contest";
    header.year = "1991";
    EXPECT_EQ(WriteHeaderFile(In(kHeaderName), header), FileOutcome::kOk);
  }
  std::string In(const char* name) const { return session_.path + "/" + name; }
  void WriteLog(const std::vector<ContactRecord>& records) {
    std::string bytes;
    for (const ContactRecord& r : records) bytes += EncodeContact(r);
    ASSERT_TRUE(WriteText(In(kContactLogName), bytes));
  }
  bool Run() {
    return h_.Run([&] { RunBreakdown(h_.platform, session_); });
  }
  // Line `n` (from 1) of what was printed, its line end included.
  std::string PrintedLine(int n) const {
    const std::string& bytes = h_.printed.bytes();
    size_t at = 0;
    for (int i = 1; i < n; ++i) at = bytes.find("\r\n", at) + 2;
    return bytes.substr(at, bytes.find("\r\n", at) + 2 - at);
  }

  Harness h_;
  ReportsSession session_;
};

// The breaks are no contacts: one that began at 20 o'clock adds nothing to
// 20 m, nor one at 16 o'clock to 160 m, and the one before the first
// contact does not make the first day.
TEST_F(BreakdownTest, ATwoDayLogPrintsItsPageByteForByte) {
  WriteLog({
      TimeOff("16:30", "16:05"),
      Contact("21 Sep 91", "2359", "20 Mtr"),
      Contact("21 Sep 91", "2310", "1.2 Mtr"),
      TimeOff("21:30", "20:05"),
      Contact("21 Sep 91", "2330", "3.4 GHz"),  // typed by hand: counted nowhere
      TimeOff("22:30", "23:05"),
      Contact("22 Sep 91", "0005", "160 Mtr"),
  });
  const std::string log_before = h_.FileBytes(In(kContactLogName));
  EXPECT_TRUE(Run());
  std::string rows;
  const char* hours[] = {"0000", "0100", "0200", "0300", "0400", "0500", "0600", "0700",
                         "0800", "0900", "1000", "1100", "1200", "1300", "1400", "1500",
                         "1600", "1700", "1800", "1900", "2000", "2100", "2200", "2300"};
  for (int i = 0; i < 23; ++i) rows += ZeroRow(hours[i], "0");
  rows += "2300  0   0   0   1   0   0   0   0   0   0   1   0   0   0   0     2     2 \r\n";
  rows += "0000  0   0   0   0   0   0   0   0   0   0   0   0   0   0   1     1     3 \r\n";
  for (int i = 1; i < 24; ++i) rows += ZeroRow(hours[i], "3");
  const std::string totals =
      "TOTAL 0   0   0   1   0   0   0   0   0   0   1   0   0   0   1     ----  3\r\n";
  EXPECT_EQ(h_.printed.bytes(), "\x1b@\x0e" + kHeadAfterCodes + rows + totals + kFooter);
  EXPECT_EQ(h_.FileBytes(In(kContactLogName)), log_before);
}

TEST_F(BreakdownTest, AnEmptyOrMissingLogPrintsZeros) {
  std::string rows;
  for (int slot = 0; slot < 48; ++slot) {
    std::string hour = (slot % 24 < 10 ? "0" : "") + std::to_string(slot % 24) + "00";
    rows += ZeroRow(hour.c_str(), "0");
  }
  const std::string page = "\x1b@\x0e" + kHeadAfterCodes + rows +
                           "TOTAL 0   0   0   0   0   0   0   0   0   0   0   0   0   0   0"
                           "     ----  0\r\n" +
                           kFooter;
  EXPECT_TRUE(Run());
  EXPECT_EQ(h_.printed.bytes(), page);
  EXPECT_FALSE(Exists(In(kContactLogName))) << "a missing log is not created";
  h_.printed.clear();
  WriteLog({});
  EXPECT_TRUE(Run());
  EXPECT_EQ(h_.printed.bytes(), page);
}

TEST_F(BreakdownTest, CountsOfAHundredAndMoreStayApartFromTheirNeighbours) {
  std::vector<ContactRecord> log;
  for (int i = 0; i < 150; ++i) log.push_back(Contact("21 Sep 91", "1400", "20 Mtr"));
  for (int i = 0; i < 150; ++i) log.push_back(Contact("21 Sep 91", "1400", "40 Mtr"));
  for (int i = 0; i < 1234; ++i) log.push_back(Contact("21 Sep 91", "1500", "40 Mtr"));
  WriteLog(log);
  EXPECT_TRUE(Run());
  // Three digits drop the trailing blank; four are written in thousands;
  // a blank always parts two figures.
  EXPECT_EQ(PrintedLine(12 + 14),
            "1400  0   0   0   0   0   0   0   0   0   0   150 0   150 0   0     300   300 \r\n");
  EXPECT_EQ(PrintedLine(12 + 15),
            "1500  0   0   0   0   0   0   0   0   0   0   0   0   1k  0   0     1234  1534 \r\n");
  EXPECT_EQ(PrintedLine(12 + 48),
            "TOTAL 0   0   0   0   0   0   0   0   0   0   150 0   1k  0   0     ----  1534\r\n");
}

TEST_F(BreakdownTest, AFailingPrinterIsToldAndTheChooserReturns) {
  h_.printed.Fail("the printer file cannot be written");
  h_.keys.Type("f").Do([&] {
    EXPECT_NE(h_.Dump().find("the printer file cannot be written"), std::string::npos);
  });
  h_.keys.Type("xg");
  EXPECT_TRUE(h_.Run([&] { EXPECT_EQ(ChooseReport(h_.platform, session_), AfterEntry::kSubmissions1); }));
  EXPECT_TRUE(h_.printer.ok());
  h_.printed.Fail("");
  h_.keys.Type("fg");
  EXPECT_TRUE(h_.Run([&] { ChooseReport(h_.platform, session_); }));
  EXPECT_EQ(h_.printed.bytes().substr(0, 8), "\x1b@\x0e" "1991 ");
}

// A log that is there but cannot be read is named with what it is, and no
// page of zeros is printed for it.
TEST_F(BreakdownTest, ALogThatCannotBeReadIsNamedAndNothingIsPrinted) {
  for (const testing::UnreadableFile& log : testing::UnreadableLogs()) {
    SCOPED_TRACE(log.what);
    ASSERT_TRUE(log.make(In(kContactLogName)));
    std::string notice;
    h_.keys.Do([&] { notice = h_.Dump(); }).Press('x');
    EXPECT_TRUE(Run());
    EXPECT_TRUE(h_.keys.empty()) << "every key was read";
    EXPECT_NE(notice.find(In(kContactLogName)), std::string::npos) << notice;
    EXPECT_NE(notice.find(log.why), std::string::npos) << notice;
    EXPECT_EQ(h_.printed.bytes(), "");
    std::filesystem::remove(In(kContactLogName));
  }
}

}  // namespace
}  // namespace dorva
