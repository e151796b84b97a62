// The Field Day and Spring Sprints forms, line by line, and the Field Day
// counts and score they are filled in with.
#include "reports/summary_forms.h"

#include <cmath>
#include <cstdio>
#include <numeric>

#include "common/catalogue.h"
#include "common/records.h"
#include "common/text.h"
#include "reports/sheet_data.h"

namespace dorva {

namespace {

// The count as the table prints it: the digits alone ("0", "17").
std::string CountText(int64_t n) { return std::to_string(n); }

// The claimed score's digits: wide enough for any log times any whole
// multiplier a double holds exactly.
__extension__ typedef __int128 WideScore;

// std::to_string has no form for a 128-bit value, so the digits are taken from the low end and put
// in front one by one. The loop runs before it tests, so zero still gets a digit: 0 gives " 0 ",
// 500 gives " 500 " and -120 gives "-120 ".
std::string WideDigits(WideScore v) {
  const bool negative = v < 0;
  std::string digits;
  do {
    const int digit = static_cast<int>(v % 10);
    // The remainder of a negative value is negative or zero, so the sign is dropped digit by
    // digit. Negating v as a whole would overflow for the smallest 128-bit value.
    digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
    v /= 10;
  } while (v != 0);
  return (negative ? "-" : " ") + digits + " ";
}

// Field widths of the typed answers on the Field Day form: the power between
// "| " and the next rule, the multiplier up to the claimed score.
constexpr size_t kPowerRoom = 4;
// The answer starts at column 49 and the score at column 60, which leaves 11 columns.
constexpr size_t kMultiplierRoom = 11;
// On the Spring Sprints form: the band up to the note at column 40, the grid
// square and the section to the end of the 80-column line.
constexpr size_t kBandRoom = 22;
// The prompt "Grid Square Locator: " takes 21 columns from column 43, so the answer runs from 64
// to 80.
constexpr size_t kGridRoom = 17;
constexpr size_t kSectionRoom = 17;

// The order must stay that of kFieldDayBands, because one index picks the label and both counts.
// Each label is 8 characters, so a count starts at column 9 and has room for five digits before
// the rule at column 14.
constexpr std::array<const char*, 8> kBandLabels = {"|  160| ", "|   80| ", "|   40| ", "|   20| ",
                                                    "|   15| ", "|   10| ", "|    6| ", "|    2| "};

void LinesAt(PrintLines& out, int column, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) out.At(column, line).EndLine();
}

}  // namespace

// The int64_t start value sets the type of the sum; a plain 0 would add up in int. The contacts on
// bands without a row are included, so they score too.
int64_t FieldDayCounts::cw_total() const {
  return std::accumulate(cw.begin(), cw.end(), int64_t{0}) + other_cw;
}
int64_t FieldDayCounts::phone_total() const {
  return std::accumulate(phone.begin(), phone.end(), int64_t{0}) + other_phone;
}

// The codes are searched for, not computed, because the table leaves out 14 and 11: code 13 gives
// row 3, code 14 gives -1.
int FieldDayRow(int band_code) {
  for (size_t i = 0; i < kFieldDayBands.size(); ++i) {
    if (band_code == kFieldDayBands[i]) return static_cast<int>(i);
  }
  return -1;
}

void FieldDayCounter::Add(const ContactView& record) {
  // These records return before the tally is given their key, so a deleted contact cannot turn a
  // later one with the same key into a repeat.
  if (IsTimeOff(record) || IsDeletedContact(record)) return;
  const StoredBandMode stored = BandAndModeOf(record);
  const int64_t points =
      tally_.Add(record.Field(&ContactRecord::dupe_key), ModeCodeOf(record.Field(&ContactRecord::mode)));
  // No points means that the contact counts in neither column, which is how a repeated key drops
  // out.
  if (points == 0) return;
  const int row = FieldDayRow(stored.band_code);
  if (row < 0) {
    // The points choose the column, not the mode, so that CW x 2 + phone adds up to the same
    // points. This branch also keeps the row -1 from being used as an index.
    ++(points == 2 ? counts_.other_cw : counts_.other_phone);
  } else {
    // The conditional yields the chosen array itself, not a copy, so the increment lands in
    // counts_.
    ++(points == 2 ? counts_.cw : counts_.phone)[static_cast<size_t>(row)];
  }
}

std::string ClaimedScoreText(const FieldDayCounts& counts, std::string_view multiplier_text) {
  // The CW total is widened before it is doubled, so both the product and the sum are done in 128
  // bits. 100 CW and 50 phone contacts give 250 points, and the multiplier "2" then gives " 500 ".
  const WideScore points = WideScore{counts.cw_total()} * 2 + counts.phone_total();
  double multiplier = ReadNumber(multiplier_text);
  // An infinity or a NaN would otherwise go down the long double path and print as letters instead
  // of digits.
  if (!std::isfinite(multiplier)) multiplier = 0;
  // Whole multipliers below 2^63 multiply exactly; any other one through a
  // long double, rounded to the whole score.
  if (multiplier == std::trunc(multiplier) && std::fabs(multiplier) < 9.2e18) {
    return WideDigits(points * static_cast<int64_t>(multiplier));
  }
  // In the default rounding mode 3 points x 1.5 = 4.5 gives 4. Adding 0.0L turns a negative zero
  // into a plain one: 1 point x -0.25 rounds to -0 and would otherwise print with a minus sign.
  const long double score = std::nearbyintl(static_cast<long double>(points) * multiplier) + 0.0L;
  // A finite double has at most 309 digits before the point and the points fewer than 40, so the
  // text fits without being cut.
  char digits[8192];
  std::snprintf(digits, sizeof digits, "%.0Lf", score);
  // snprintf writes the minus sign itself, so the leading blank is added only to the other scores,
  // matching WideDigits.
  return (score < 0 ? "" : " ") + std::string(digits) + " ";
}

void PrintFieldDayForm(PrintLines& out, const SummaryInputs& in, const FieldDayCounts& counts,
                       const FieldDayAnswers& answers) {
  // Cut and cleaned once, as the same text goes into both POWER columns of each filled row: "100
  // Watts" prints as "100 ".
  const std::string power = AnswerField(answers.power, kPowerRoom);
  StartForm(out);
  out.SetWidth(kWideFormWidth);
  TitleLine(out, 20, "ARRL FIELD DAY, ", in.year);
  out.EndLine();
  out.At(3, "Field Day Call Used: ").Text(in.call).At(40, "Club or Group Name: ____________________").EndLine();
  out.EndLine();
  out.At(3, "Field Day Location: _________________________________________________________").EndLine();
  EmptyLines(out, 2);

  BeginCondensed(out);
  out.At(5, "Check if you began set-up                     Number of people partici-"
            "                      Number of transmitters in").EndLine();
  out.At(5, "prior to 1800 UTC Saturday _____              pating in this operation  _____"
            "                simultaneous operation    _____");
  EndCondensed(out);
  out.EndLine();

  LinesAt(out, 3, {"Entry Class: (Check one only)                           Power Source:",
                   "____A. Club or Non-Club group portable                 ____ Generator",
                   "____B. Non-Club portable (1-2 Operators)               ____ Commercial Mains",
                   "       List Operators __________________               ____ Battery",
                   "____C. Mobile                                          ____ Other __________",
                   "____D. Home Station (Commercial Power)",
                   "____E. Home Station (Emergency Power)             Novice/Technician Call Sign",
                   "                                                  ___________________________"});
  out.EndLine();

  // The margin and the underlining hold for all the rows that follow, until TableOff takes both
  // back.
  TableOn(out, 23);
  out.Text("| BAND|      CW    ||    PHONE   |").EndLine();
  out.Text("|     | QSOs |POWER|| QSOs |POWER|").EndLine();
  for (size_t i = 0; i < kFieldDayBands.size(); ++i) {
    // The power starts at column 16 and the next rule stands at column 20, which is where the room
    // of four comes from.
    out.Text(kBandLabels[i]).Text(CountText(counts.cw[i])).At(14, "| ").Text(power);
    out.At(20, "|| ").Text(CountText(counts.phone[i])).At(28, "| ").Text(power).At(34, "|").EndLine();
  }
  // The first of the two rows left for the entrant holds the contacts of
  // the bands the form has no row for, when there are any.
  if (counts.other_cw != 0 || counts.other_phone != 0) {
    // A 30 metre contact shows up here, so the rows still add up to the totals printed below the
    // table.
    out.Text("|OTHER| ").Text(CountText(counts.other_cw)).At(14, "| ").Text(power);
    out.At(20, "|| ").Text(CountText(counts.other_phone)).At(28, "| ").Text(power).At(34, "|").EndLine();
  } else {
    out.Text("|     |      |     ||      |     |").EndLine();
  }
  out.Text("|     |      |     ||      |     |").EndLine();
  TableOff(out);

  // The figures go on a line of their own above the underscores, at columns that fall within the
  // four blanks. The line stays open for the multiplier and the score.
  out.At(11, NumberPrint(counts.cw_total())).At(28, NumberPrint(counts.phone_total()));
  // The multiplier prints as typed while the score reads it as a number, so "abc" stands on the
  // form beside a score of 0.
  out.At(49, AnswerField(answers.multiplier, kMultiplierRoom)).At(60, ClaimedScoreText(counts, answers.multiplier));
  out.EndLine();
  LinesAt(out, 8, {"  _______         __________         __________   _____________",
                   "((CW QSOs X 2) + (Phone QSOs X 1)) X Multiplier = Claimed Score"});
  out.EndLine();
  out.Text("  ").EndLine();
  LinesAt(out, 3, {"Bonus Points: Attach proof required for all bonus points claimed.",
                   "              All bonus points will be added at ARRL HQ."});
  out.EndLine();
  LinesAt(out, 3, {"___ 100% Emergency Power       ___ Message to Section Mgr   ___ Natural Power",
                   "___ Media Publicity            ___ W1AW Field Day message   ___ Packet Radio",
                   "___ Location in Public Place   ___ Messages Handled _____   ___ Satellite",
                   "___ Information Booth              Other ____________________________________"});
  EmptyLines(out, 2);

  BeginCondensed(out);
  out.At(7, "I certify that this station was operated in accordance with the current Field Day rules and with "
            "the rules and regulations").EndLine();
  out.At(7, "of the FCC governing amateur radio, and that the points and score set forth in this summary are "
            "correct to the best of my").EndLine();
  out.At(7, "knowledge and belief. I agree to be bound by the decisions of the ARRL Awards Committee.");
  EndCondensed(out);

  out.EndLine();
  SignatureLine(out);
  EmptyLines(out, 2);
  StationBlock(out, in);
  EmptyLines(out, 2);
  Footer(out, 4);
}

// Only the call, the year, the station block and the three answers are filled in; the boxes for
// the QSOs, the grid squares and the score stay empty for the entrant.
void PrintSpringSprintsForm(PrintLines& out, const SummaryInputs& in, const SpringSprintsAnswers& answers) {
  StartForm(out);
  TitleLine(out, 8, "ARRL VHF/UHF SPRING SPRINTS, ", in.year);
  EmptyLines(out, 4);
  out.At(3, "Call Used: ").Text(in.call);
  out.At(43, "Grid Square Locator: ").Text(AnswerField(answers.grid, kGridRoom)).EndLine();
  out.EndLine();
  out.At(50, "ARRL Section: ").Text(AnswerField(answers.section, kSectionRoom)).EndLine();
  out.EndLine();
  // The line is left open so that the note follows at column 40. The prompt ends at column 17, and
  // 22 characters of answer fill columns 18 to 39.
  out.At(3, "Band Operated: ").Text(AnswerField(answers.band, kBandRoom));
  out.At(40, "Note: Seperate summary and log sheets").EndLine();
  out.At(46, "required for each band operated.").EndLine();
  out.EndLine();
  LinesAt(out, 3, {"   ............                  ............            ............",
                   "   .          .                  .          .            .          .",
                   "   .          .       X          .          .      =     .          .",
                   "   ............                  ............            ............"});
  out.EndLine();
  out.At(3, " No. of Valid QSOs    X     No. Diff Grid Squares    =    Final Score").EndLine();
  EmptyLines(out, 3);
  out.At(3, "Equipment Description:").EndLine();
  out.EndLine();
  out.At(3, "Transmitter/receive: ______________________________________________________").EndLine();
  out.EndLine();
  out.At(3, "Antenna: __________________________________________________________________").EndLine();
  out.EndLine();
  out.At(3, "Approximate power output: _________________________________________________").EndLine();
  EmptyLines(out, 3);
  LinesAt(out, 3, {"I have observed all contest rules, as well as all regulations established",
                   "for amateur radio in my country. This report is true and accurate to the",
                   "best of my knowledge. I agree to be bound by the decisions of the ARRL",
                   "Awards Committee."});
  EmptyLines(out, 3);
  SignatureLine(out);
  EmptyLines(out, 2);
  StationBlock(out, in);
  EmptyLines(out, 2);
  out.At(3, "Comments:__________________________________________________________________").EndLine();
  for (int i = 0; i < 4; ++i) {
    out.EndLine();
    // From column 3, 75 underscores end at column 77, inside the 80-column line.
    out.At(3, std::string(75, '_')).EndLine();
  }
  EmptyLines(out, 3);
  Footer(out);
}

}  // namespace dorva
