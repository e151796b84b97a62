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
#include "tests/support/field_day_log.h"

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

// The lines of a printed stream, split at the printer's line ends.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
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

  void Sheet(ChosenContest contest, std::string_view keys) {
    session_.contest = contest;
    h_.keys.Keys(keys);
    Run([&] { RunSummarySheet(h_.platform, session_); });
  }

  // A contact of a station of its own, so that no two repeat a key.
  ContactRecord On(int band, const char* mode) {
    ++stations_;
    return ContactBuilder().Call("W" + std::to_string(stations_) + "AA").Band(band).ModeName(mode).record();
  }

  int stations_ = 0;
};

constexpr int k160 = 17, k80 = 16, k40 = 15, k30 = 14, k20 = 13, k15 = 12, k12 = 11, k10 = 10;
constexpr int k6 = 9, k2 = 8, k125 = 7, k70cm = 6, k23cm = 4;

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
  Sheet(ContestId::kFieldDay, "2<enter>150w<enter>");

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
  session_.contest = ContestId::kFieldDay;
  h_.keys.Do([&] { frame = h_.screen.Row(1); }).Keys("5<enter>").Do([&] { after_first = h_.Text(5, 3, 27); });
  h_.keys.Keys("qrp<enter>");
  Run([&] { RunSummarySheet(h_.platform, session_); });
  EXPECT_EQ(frame, B(29) + "FIELD DAY INFORMATION");
  EXPECT_EQ(after_first, "Enter your multiplier [2] 5");
  EXPECT_EQ(h_.Fg(5, 3), kYellow);
  EXPECT_EQ(h_.Text(12, 13, 34), "PLEASE WAIT - Doing the arithmetic");
  EXPECT_EQ(h_.Text(15, 39, 3), " 4 ");  // the small log's four records
}

// Which column and row count what: VOICE is phone, CODE and every data
// mode CW, as they score 1 and 2 points; the band by its code, so that 30,
// 17 and 12 m, 1.25 m, the UHF bands and the extra band (whatever number
// its name starts with) go to the OTHER row; a break and a deleted contact
// count nowhere.
TEST(FieldDayCounting, BandsAndModes) {
  constexpr int kOther = 8;
  const struct {
    const char* what;
    ContactRecord record;
    int row;  // -1: not counted; kOther: the OTHER row
    bool cw;
  } kCases[] = {
      {"160 m CW", ContactBuilder().Band(k160).ModeName("CW").record(), 0, true},
      {"80 m VOICE", ContactBuilder().Band(k80).ModeName("VOICE").record(), 1, false},
      {"2 m CW", ContactBuilder().Band(k2).ModeName("CW").record(), 7, true},
      {"6 m RTTY", ContactBuilder().Band(k6).ModeName("RTTY").record(), 6, true},
      {"10 m PACK", ContactBuilder().Band(k10).ModeName("PACK").record(), 5, true},
      {"15 m SSTV", ContactBuilder().Band(k15).ModeName("SSTV").record(), 4, true},
      {"20 m, a mode of the operator's", ContactBuilder().Band(k20).ModeName("CWX").record(), 3, true},
      {"40 m AMTOR", ContactBuilder().Band(k40).ModeName("AMTOR").record(), 2, true},
      {"30 m CW", ContactBuilder().Band(k30).ModeName("CW").record(), kOther, true},
      {"12 m VOICE", ContactBuilder().Band(k12).ModeName("VOICE").record(), kOther, false},
      {"1.25 m CW", ContactBuilder().Band(k125).ModeName("CW").record(), kOther, true},
      {"70 cm ASCII", ContactBuilder().Band(k70cm).ModeName("ASCII").record(), kOther, true},
      {"23 cm VOICE", ContactBuilder().Band(k23cm).ModeName("VOICE").record(), kOther, false},
      {"the extra band named 10 GHz", ContactBuilder().BandName("10 GHz").ModeName("CW").record(), kOther, true},
      {"a break that began at 20:15", TimeOffRecord(), -1, false},
      {"a deleted contact", [] {
         ContactRecord r = ContactBuilder().Band(k20).ModeName("CW").record();
         r.call = "   DELETED";
         r.band = r.mode = "";
         return r;
       }(), -1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = EncodeContact(c.record);
    FieldDayCounter counter;
    counter.Add(ContactView(bytes));
    FieldDayCounts expected;
    if (c.row == kOther) {
      ++(c.cw ? expected.other_cw : expected.other_phone);
    } else if (c.row >= 0) {
      ++(c.cw ? expected.cw : expected.phone)[static_cast<size_t>(c.row)];
    }
    const FieldDayCounts& counts = counter.counts();
    EXPECT_EQ(counts.cw, expected.cw);
    EXPECT_EQ(counts.phone, expected.phone);
    EXPECT_EQ(counts.other_cw, expected.other_cw);
    EXPECT_EQ(counts.other_phone, expected.other_phone);
  }
}

// The one Field Day log of the three scores, on paper: Enter alone takes
// the header's multiplier 2, the repeat, the break and the deleted contact
// count nowhere, 23 cm has the OTHER row, and the claimed score is the 16
// the logger shows and the Cabrillo file claims.
TEST_F(SummarySheetTest, FieldDayLogOnTheFormWithTheHeadersMultiplier) {
  Log(testing::FieldDayLog());
  std::string prompt;
  session_.contest = ContestId::kFieldDay;
  h_.keys.Do([&] { prompt = h_.Text(5, 3, 26); }).Keys("<enter>qrp<enter>");
  Run([&] { RunSummarySheet(h_.platform, session_); });
  EXPECT_EQ(prompt, "Enter your multiplier [2] ");
  const std::vector<std::string> lines = SplitLines(h_.printed.bytes());
  ASSERT_GT(lines.size(), 34u);
  EXPECT_EQ(lines[23], "|  160| 0    | QRP || 0    | QRP |");
  EXPECT_EQ(lines[25], "|   40| 0    | QRP || 1    | QRP |");
  EXPECT_EQ(lines[26], "|   20| 2    | QRP || 1    | QRP |");
  EXPECT_EQ(lines[31], "|OTHER| 1    | QRP || 0    | QRP |");
  EXPECT_EQ(lines[32], "|     |      |     ||      |     |");
  // CW 3 and phone 2 at the multiplier 2: (3 x 2 + 2) x 2.
  EXPECT_EQ(lines[34], B(10) + " 3 " + B(14) + " 2 " + B(18) + "2" + B(10) + " 16 ");
}

// The header's multiplier is offered; one typed over it wins.
TEST_F(SummarySheetTest, FieldDayTypedMultiplierWinsOverTheHeaders) {
  Log(testing::FieldDayLog());
  Contest("FIELD DAY", "5");
  std::string prompt;
  session_.contest = ContestId::kFieldDay;
  h_.keys.Do([&] { prompt = h_.Text(5, 3, 26); }).Keys("1<enter><enter>");
  Run([&] { RunSummarySheet(h_.platform, session_); });
  EXPECT_EQ(prompt, "Enter your multiplier [5] ");
  const std::vector<std::string> lines = SplitLines(h_.printed.bytes());
  ASSERT_GT(lines.size(), 34u);
  EXPECT_EQ(lines[34], B(10) + " 3 " + B(14) + " 2 " + B(18) + "1" + B(10) + " 8 ");
}

// A break is no contact, whatever hour its band field holds: one that began
// at 20:15 or 02:40 would read as 20 m or 2 m.
TEST(FieldDayCounting, TimeOffRecordsCountNowhere) {
  for (const char* start : {"20:15", "02:40", "15:00", "40:00"}) {
    SCOPED_TRACE(start);
    ContactRecord r = TimeOffRecord();
    r.band = start;
    const std::string bytes = EncodeContact(r);
    FieldDayCounter counter;
    counter.Add(ContactView(bytes));
    EXPECT_EQ(counter.counts().cw_total() + counter.counts().phone_total(), 0);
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


TEST_F(SummarySheetTest, SpringSprintsFormWholeStream) {
  Sheet(ContestId::kSpringSprints, "2m<enter>fn31pr<enter>ct<enter>");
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
    session.contest = testing::ContestOfForm(c.contest);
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
  Sheet(ContestId::kFieldDay, "2<enter><enter>");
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
  Sheet(ContestId::kSpringSprints, "<enter><enter><enter>");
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
  session_.contest = ContestId::kFieldDay;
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
    session_.contest = ContestId::kFieldDay;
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
