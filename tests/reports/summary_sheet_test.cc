// The summary sheets: which contest number leads where, the question
// screens, the Field Day counts and score, and the whole printed stream of
// the two forms filled in by the program, written out by hand.
#include "reports/summary_sheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/summary_forms.h"
#include "ui/colours.h"
#include "tests/reports/reports_support.h"
#include "tests/reports/sheet_fixture.h"
#include "tests/support/unreadable_files.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::TimeOffRecord;

std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Lines joined by the printer's line end, one after each.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

constexpr char kFooterText[] = "Printed by: DORVA CONTEST LOG, a free software project - Ver. 910321";

class SummarySheetTest : public testing::SheetTest {
 protected:
  SummarySheetTest() {
    StationConfig config;
    config.codes = kDefaultCodes;
    config.name = "Hiram Maxim";
    config.street = "225 Main Street";
    config.city = "Newington";
    config.state = "CT";
    config.zip = "06111";
    EXPECT_EQ(WriteConfigFile(File(kConfigName), config), FileOutcome::kOk);
  }

  void Sheet(int contest, std::string_view keys) {
    session_.contest = contest;
    h_.keys.Keys(keys);
    Run([&] { RunSummarySheet(h_.platform, session_); });
  }

  static ContactRecord On(int band, const char* mode) {
    return ContactBuilder().Band(band).ModeName(mode).record();
  }
};

constexpr int k160 = 17, k80 = 16, k40 = 15, k30 = 14, k20 = 13, k15 = 12, k12 = 11, k10 = 10;
constexpr int k6 = 9, k2 = 8, k125 = 7, k70cm = 6;

// The edge case of the form: 10 CW and 20 VOICE on 20 m, 5 CW on 40 m and
// multiplier 2 give totals 15 and 20 and a claimed score of 100. Every byte
// of the form, from the start sequence to the initialise code after the
// form feed.
TEST_F(SummarySheetTest, FieldDayFormWholeStream) {
  std::vector<ContactRecord> log;
  for (int i = 0; i < 10; ++i) log.push_back(On(k20, "CW"));
  for (int i = 0; i < 20; ++i) log.push_back(On(k20, "VOICE"));
  for (int i = 0; i < 5; ++i) log.push_back(On(k40, "CW"));
  Log(log);
  Sheet(1, "2<enter>150w<enter>");

  auto row = [](const char* band, const char* cw, const char* phone) {
    return std::string(band) + cw + B(5 - static_cast<int>(std::strlen(cw))) + "| 150W|| " + phone +
           B(5 - static_cast<int>(std::strlen(phone))) + "| 150W|";
  };
  const std::string expected = Lines({
      "\x1b@",
      B(19) + "\x0e" "ARRL FIELD DAY, 1991",
      "",
      "  Field Day Call Used: W1AW      " + B(6) + "Club or Group Name: ____________________",
      "",
      "  Field Day Location: _________________________________________________________",
      "",
      "",
      "\x0f    Check if you began set-up                     Number of people partici-                      "
      "Number of transmitters in",
      "    prior to 1800 UTC Saturday _____              pating in this operation  _____                "
      "simultaneous operation    _____",
      "\x12",
      "",
      "  Entry Class: (Check one only)                           Power Source:",
      "  ____A. Club or Non-Club group portable                 ____ Generator",
      "  ____B. Non-Club portable (1-2 Operators)               ____ Commercial Mains",
      "         List Operators __________________               ____ Battery",
      "  ____C. Mobile                                          ____ Other __________",
      "  ____D. Home Station (Commercial Power)",
      "  ____E. Home Station (Emergency Power)             Novice/Technician Call Sign",
      "                                                    ___________________________",
      "",
      "\x1bl\x17\x1b-\x01| BAND|      CW    ||    PHONE   |",
      "|     | QSOs |POWER|| QSOs |POWER|",
      row("|  160| ", "0", "0"),
      row("|   80| ", "0", "0"),
      row("|   40| ", "5", "0"),
      row("|   20| ", "10", "20"),
      row("|   15| ", "0", "0"),
      row("|   10| ", "0", "0"),
      row("|    6| ", "0", "0"),
      row("|    2| ", "0", "0"),
      "|     |      |     ||      |     |",
      "|     |      |     ||      |     |",
      std::string("\x1b-\x00\x1bl\x00", 6),
      B(10) + " 15 " + B(13) + " 20 " + B(17) + "2" + B(10) + " 100 ",
      B(7) + "  _______         __________         __________   _____________",
      B(7) + "((CW QSOs X 2) + (Phone QSOs X 1)) X Multiplier = Claimed Score",
      "",
      "  ",
      "  Bonus Points: Attach proof required for all bonus points claimed.",
      "                All bonus points will be added at ARRL HQ.",
      "",
      "  ___ 100% Emergency Power       ___ Message to Section Mgr   ___ Natural Power",
      "  ___ Media Publicity            ___ W1AW Field Day message   ___ Packet Radio",
      "  ___ Location in Public Place   ___ Messages Handled _____   ___ Satellite",
      "  ___ Information Booth              Other ____________________________________",
      "",
      "",
      "\x0f      I certify that this station was operated in accordance with the current Field Day rules "
      "and with the rules and regulations",
      "      of the FCC governing amateur radio, and that the points and score set forth in this summary are "
      "correct to the best of my",
      "      knowledge and belief. I agree to be bound by the decisions of the ARRL Awards Committee.",
      "\x12",
      "",
      "  Date: _________ Signature: ____________________________ Call: _____________",
      "",
      "",
      "  Hiram Maxim (W1AW)",
      "  225 Main Street" + B(20),
      "  Newington CT 06111     ",
      "",
      "",
      "\x0f   " + std::string(kFooterText),
  }) + "\x0c\x1b@";
  EXPECT_EQ(h_.printed.bytes(), expected);
  // Nothing is written: the data directory holds the three files it had.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 3);
}

// The two prompts at column 3 of rows 5 and 7 in yellow on black, inside
// the titled frame; the counting screen after them.
TEST_F(SummarySheetTest, FieldDayQuestionAndCountingScreens) {
  Log(testing::SmallLog());
  std::string frame, after_first;
  session_.contest = 1;
  h_.keys.Do([&] { frame = h_.screen.Row(1); }).Keys("5<enter>").Do([&] { after_first = h_.Text(5, 3, 23); });
  h_.keys.Keys("qrp<enter>");
  Run([&] { RunSummarySheet(h_.platform, session_); });
  EXPECT_EQ(frame, B(29) + "FIELD DAY INFORMATION");
  EXPECT_EQ(after_first, "Enter your multiplier 5");
  EXPECT_EQ(h_.Fg(5, 3), kYellow);
  EXPECT_EQ(h_.Text(12, 13, 34), "PLEASE WAIT - Doing the arithmetic");
  EXPECT_EQ(h_.Text(15, 39, 3), " 4 ");  // the small log's four records
}

// Which rows count what: "CW" alone is CW, every other mode phone; the
// band read as a number, so 30, 17, 12 m, 1.25 m and UHF appear nowhere.
TEST(FieldDayCounting, BandsAndModes) {
  const struct {
    std::string band;
    const char* mode;
    int row;  // -1: not counted
    bool cw;
  } kCases[] = {
      {"160 Mtr", "CW", 0, true},     {"80 Mtr", "VOICE", 1, false}, {" 2 Mtr", "CW   ", 7, true},
      {" 6 Mtr", "RTTY", 6, false},   {"10 Mtr", "PACK", 5, false},  {"20 Mtr", "CWX", 3, false},
      {"30 Mtr", "CW", -1, false},    {"12 Mtr", "CW", -1, false},   {"1.2 Mtr", "CW", -1, false},
      {"70 Cm", "CW", -1, false},     {"23 Cm", "VOICE", -1, false}, {"20 M", "", 3, false},
      {"2", "", 7, false},            {"15.0", "", 4, false},        {"13 Mtr", "", -1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.band + "/" + c.mode);
    ContactRecord r = ContactBuilder().record();
    r.band = c.band;
    r.mode = c.mode;
    const std::string bytes = EncodeContact(r);
    FieldDayCounts counts;
    CountFieldDayRecord(counts, ContactView(bytes));
    FieldDayCounts expected;
    if (c.row >= 0) ++(c.cw ? expected.cw : expected.phone)[static_cast<size_t>(c.row)];
    EXPECT_EQ(counts.cw, expected.cw);
    EXPECT_EQ(counts.phone, expected.phone);
  }
}

// A break is no contact, whatever hour its band field holds: one that began
// at 20:15 or 02:40 would read as 20 m or 2 m.
TEST(FieldDayCounting, TimeOffRecordsCountNowhere) {
  for (const char* start : {"20:15", "02:40", "15:00", "40:00"}) {
    SCOPED_TRACE(start);
    ContactRecord r = TimeOffRecord();
    r.band = start;
    const std::string bytes = EncodeContact(r);
    FieldDayCounts counts;
    CountFieldDayRecord(counts, ContactView(bytes));
    EXPECT_EQ(counts.cw_total() + counts.phone_total(), 0);
  }
}

TEST(FieldDayScore, WholeAndOddMultipliers) {
  FieldDayCounts counts;
  counts.cw[3] = 10;
  counts.cw[2] = 5;
  counts.phone[3] = 20;  // 50 points
  FieldDayCounts odd;
  odd.phone[1] = 5;
  FieldDayCounts huge;
  huge.cw[0] = int64_t{1} << 40;  // 2^41 points
  const struct {
    const FieldDayCounts* counts;
    const char* multiplier;
    const char* score;
  } kCases[] = {
      {&counts, "2", " 100 "},
      {&counts, "", " 0 "},
      {&counts, "X2", " 0 "},
      {&counts, "5WATTS", " 250 "},
      {&counts, "1.5", " 75 "},
      {&odd, "1.5", " 8 "},   // 7.5: halves to the even neighbour
      {&odd, "2.5", " 12 "},  // 12.5
      {&counts, "-2", "-100 "},
      // Beyond a single-precision float and the 32-bit range: every digit.
      {&huge, "1000000", " 2199023255552000000 "},
      {&huge, "9000000000000000000", " 19791209299968000000000000000000 "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.multiplier);
    EXPECT_EQ(ClaimedScoreText(*c.counts, c.multiplier), c.score);
  }
  FieldDayCounts empty;
  EXPECT_EQ(ClaimedScoreText(empty, "2"), " 0 ");
  EXPECT_EQ(ClaimedScoreText(empty, "-1.5"), " 0 ");
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

using testing::Harness;

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

TEST_F(SummarySheetTest, SpringSprintsFormWholeStream) {
  Sheet(2, "2m<enter>fn31pr<enter>ct<enter>");
  const std::string expected = Lines({
      "\x1b@",
      B(7) + "\x0e" "ARRL VHF/UHF SPRING SPRINTS, 1991",
      "", "", "", "",
      "  Call Used: W1AW      " + B(19) + "Grid Square Locator: FN31PR",
      "",
      B(49) + "ARRL Section: CT",
      "",
      "  Band Operated: 2M" + B(20) + "Note: Seperate summary and log sheets",
      B(45) + "required for each band operated.",
      "",
      "     ............                  ............            ............",
      "     .          .                  .          .            .          .",
      "     .          .       X          .          .      =     .          .",
      "     ............                  ............            ............",
      "",
      "   No. of Valid QSOs    X     No. Diff Grid Squares    =    Final Score",
      "", "", "",
      "  Equipment Description:",
      "",
      "  Transmitter/receive: ______________________________________________________",
      "",
      "  Antenna: __________________________________________________________________",
      "",
      "  Approximate power output: _________________________________________________",
      "", "", "",
      "  I have observed all contest rules, as well as all regulations established",
      "  for amateur radio in my country. This report is true and accurate to the",
      "  best of my knowledge. I agree to be bound by the decisions of the ARRL",
      "  Awards Committee.",
      "", "", "",
      "  Date: _________ Signature: ____________________________ Call: _____________",
      "", "",
      "  Hiram Maxim (W1AW)",
      "  225 Main Street" + B(20),
      "  Newington CT 06111     ",
      "", "",
      "  Comments:__________________________________________________________________",
      "", "  " + std::string(75, '_'),
      "", "  " + std::string(75, '_'),
      "", "  " + std::string(75, '_'),
      "", "  " + std::string(75, '_'),
      "", "", "",
      "\x0f      " + std::string(kFooterText),
  }) + "\x0c\x1b@";
  EXPECT_EQ(h_.printed.bytes(), expected);
  // The three prompts, rows 5, 7 and 9 at column 3, the answers after them.
  EXPECT_EQ(h_.Text(5, 3, 44), "Enter the band you wish to report (23 Cm) 2M");
  EXPECT_EQ(h_.Text(7, 3, 41), "What was your Grid Square Locator? FN31PR");
  EXPECT_EQ(h_.Text(9, 3, 30), "What was your ARRL Section? CT");
  EXPECT_EQ(h_.screen.Row(1), B(22) + "VHF/UHF SPRING SPRINTS INFORMATION");
}

// Answers of any length and content stay inside their field: every other
// line of the form keeps its bytes, and no typed byte reaches the printer
// as a code.
TEST(SummaryAnswers, NeverShiftOrBreakAnotherLine) {
  const SummaryInputs in = SummaryInputsOf(
      [] {
        ContestHeader h;
        h.own_call = "W1AW      ";
        h.year = "1991";
        return h;
      }(),
      ConfigRecord{});
  auto sprints = [&](const SpringSprintsAnswers& a) {
    MemoryPrinterSink sink;
    Printer printer(sink);
    PrintLines out(printer, kDefaultCodes);
    PrintSpringSprintsForm(out, in, a);
    return SplitLines(sink.bytes());
  };
  const std::vector<std::string> plain = sprints({"2M", "FN31", "CT"});
  const std::string long_answer(200, 'A');
  const struct {
    const char* name;
    SpringSprintsAnswers answers;
    std::string grid_line, section_line, band_line;
  } kCases[] = {
      {"empty", {"", "", ""}, "  Call Used: W1AW      " + B(19) + "Grid Square Locator: ", B(49) + "ARRL Section: ",
       "  Band Operated: " + B(22) + "Note: Seperate summary and log sheets"},
      {"200 characters", {long_answer, long_answer, long_answer},
       "  Call Used: W1AW      " + B(19) + "Grid Square Locator: " + std::string(17, 'A'),
       B(49) + "ARRL Section: " + std::string(17, 'A'),
       "  Band Operated: " + std::string(22, 'A') + "Note: Seperate summary and log sheets"},
      {"control characters", {"2\x1b" "M", std::string("\x0c\x00" "FN", 4), "C\r\nT"},
       "  Call Used: W1AW      " + B(19) + "Grid Square Locator:   FN", B(49) + "ARRL Section: C  T",
       "  Band Operated: 2 M" + B(19) + "Note: Seperate summary and log sheets"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = sprints(c.answers);
    ASSERT_EQ(lines.size(), plain.size());
    EXPECT_EQ(lines[6], c.grid_line);
    EXPECT_EQ(lines[8], c.section_line);
    EXPECT_EQ(lines[10], c.band_line);
    for (int i : {6, 8, 10}) lines[static_cast<size_t>(i)] = plain[static_cast<size_t>(i)];
    EXPECT_EQ(lines, plain);
  }

  // Field Day: the power in the table's narrow columns, the multiplier up to
  // the claimed score, which is read from the whole typed text.
  FieldDayCounts counts;
  counts.cw[3] = 10;
  auto field_day = [&](const FieldDayAnswers& a) {
    MemoryPrinterSink sink;
    Printer printer(sink);
    PrintLines out(printer, kDefaultCodes);
    PrintFieldDayForm(out, in, counts, a);
    return SplitLines(sink.bytes());
  };
  const std::vector<std::string> normal = field_day({"3", "QRP"});
  std::vector<std::string> wild = field_day({"3" + long_answer, "\x1b" + long_answer});
  ASSERT_EQ(wild.size(), normal.size());
  EXPECT_EQ(wild[26], "|   20| 10   |  AAA|| 0    |  AAA|");
  EXPECT_EQ(wild[34], B(10) + " 10 " + B(13) + " 0 " + B(18) + "3" + std::string(10, 'A') + " 60 ");
  wild[34] = normal[34];
  for (size_t i = 23; i <= 30; ++i) wild[i] = normal[i];
  EXPECT_EQ(wild, normal);
  EXPECT_EQ(normal[34], B(10) + " 10 " + B(13) + " 0 " + B(18) + "3" + B(10) + " 60 ");
}

// A number that is no contest of the pages prints nothing and shows
// nothing; the contests without a form show their notice and wait for a
// key; none of them prints.
TEST_F(SummarySheetTest, NoticesAndNumbersWithoutASheet) {
  const struct {
    int contest;
    int row, col;
    std::string text;
  } kCases[] = {
      {4, 10, 1, "Sorry, This portion of the program is not complete"},
      {7, 10, 1, "Sorry, This portion of the program is not complete"},
      {14, 10, 1, "Sorry, This portion of the program is not complete"},
      {15, 10, 1, "Sorry, This portion of the program is not complete"},
      {16, 9, 38, "SORRY"},
      {16, 11, 21, "I can't create a GENERIC SUMMARY SHEET."},
      {0, 1, 1, "untouched"},
      {21, 1, 1, "untouched"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contest);
    Harness h;
    h.screen.Print(1, 1, "untouched");
    ReportsSession session = testing::SessionIn(dir_);
    session.contest = c.contest;
    bool waited = false;
    h.keys.Do([&] { waited = true; }).Press('x');
    EXPECT_TRUE(h.Run([&] { RunSummarySheet(h.platform, session); }));
    EXPECT_EQ(h.Text(c.row, c.col, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(waited, c.text != "untouched");
    EXPECT_EQ(h.printed.bytes(), "");
  }
}

// No header and no configuration: the form prints with blank fields and
// zero bytes for its codes, and neither file is made.
TEST_F(SummarySheetTest, MissingHeaderAndConfigurationPrintBlankFields) {
  ASSERT_TRUE(testing::RemoveFile(File(kHeaderName)));
  ASSERT_TRUE(testing::RemoveFile(File(kConfigName)));
  Sheet(1, "2<enter><enter>");
  const std::vector<std::string> lines = SplitLines(h_.printed.bytes());
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[0], std::string(2, '\0'));
  EXPECT_EQ(lines[1], B(19) + '\0' + "ARRL FIELD DAY,     ");
  EXPECT_EQ(lines[3], "  Field Day Call Used: " + B(16) + "Club or Group Name: ____________________");
  EXPECT_EQ(lines[21], std::string("\0\0\x17\0\0\x01", 6) + "| BAND|      CW    ||    PHONE   |");
  EXPECT_EQ(lines[56], "   ()");
  EXPECT_EQ(lines[62], std::string("\0\0\0", 3));
  EXPECT_FALSE(std::filesystem::exists(File(kHeaderName)));
  EXPECT_FALSE(std::filesystem::exists(File(kConfigName)));
}

// A header of garbage bytes prints as stored, without a crash, and the
// form keeps its lines.
TEST_F(SummarySheetTest, GarbageHeaderPrints) {
  std::string garbage(kHeaderLength, '\xff');
  for (size_t i = 0; i < garbage.size(); i += 3) garbage[i] = static_cast<char>(i);
  {
    std::FILE* f = std::fopen(File(kHeaderName).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(garbage.data(), 1, garbage.size(), f);
    std::fclose(f);
  }
  Sheet(2, "<enter><enter><enter>");
  const std::vector<std::string> lines = SplitLines(h_.printed.bytes());
  EXPECT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[6].substr(0, 13), "  Call Used: ");
  // As stored, but the zero byte of a field reads as a blank.
  EXPECT_EQ(lines[6].substr(13, 10), " " + garbage.substr(1, 9));
}

// A printer that fails: a notice that says so and why, then back to the
// caller's page.
TEST_F(SummarySheetTest, PrinterFaultIsToldAndTheSheetReturns) {
  h_.printed.Fail("the printer is off line");
  std::string name, why;
  session_.contest = 1;
  h_.keys.Keys("2<enter>qrp<enter>").Do([&] {
    name = h_.Text(9, 1, 80);
    why = h_.Text(11, 1, 80);
  }).Press('x');
  EXPECT_TRUE(h_.Run([&] { RunSummarySheet(h_.platform, session_); }));
  EXPECT_NE(name.find("The printer stopped the summary sheet"), std::string::npos) << name;
  EXPECT_NE(why.find("the printer is off line"), std::string::npos) << why;
}

// The Field Day form counts the log: one that is there but cannot be read
// is named with what it is, and no form of zeros is printed.
TEST_F(SummarySheetTest, ALogThatCannotBeReadIsNamedAndNoFormIsPrinted) {
  for (const testing::UnreadableFile& log : testing::UnreadableLogs()) {
    SCOPED_TRACE(log.what);
    ASSERT_TRUE(log.make(File(kContactLogName)));
    h_.printed.clear();
    std::string notice;
    h_.keys.Keys("5<enter>qrp<enter>").Do([&] { notice = h_.Dump(); }).Press('x');
    session_.contest = 1;
    EXPECT_TRUE(h_.Run([&] { RunSummarySheet(h_.platform, session_); }));
    EXPECT_TRUE(h_.keys.empty()) << "every key was read";
    EXPECT_NE(notice.find(File(kContactLogName)), std::string::npos) << notice;
    EXPECT_NE(notice.find(log.why), std::string::npos) << notice;
    EXPECT_EQ(h_.printed.bytes(), "");
    std::filesystem::remove(File(kContactLogName));
  }
}

}  // namespace
}  // namespace dorva
