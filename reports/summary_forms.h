// The two summary forms that the program fills in: Field Day, with the
// contact counts per band and mode taken from the log and the claimed
// score, and the VHF/UHF Spring Sprints with the three answers typed
// before it prints.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/contact_log_reader.h"
#include "common/scores.h"
#include "reports/print_lines.h"
#include "reports/summary_print.h"

namespace dorva {

// The band codes of the eight rows of the Field Day table, in its order:
// 160, 80, 40, 20, 15, 10, 6 and 2 metres.
inline constexpr std::array<int, 8> kFieldDayBands = {17, 16, 15, 13, 12, 10, 9, 8};

// The contacts of the table's rows and of every other band together, in
// the CW column when a contact scores two points (CODE and the data modes)
// and the phone column when it scores one (VOICE), so that the form's
// (CW x 2 + phone) is the log's points.
struct FieldDayCounts {
  std::array<int64_t, 8> cw{};
  std::array<int64_t, 8> phone{};
  int64_t other_cw = 0;     // 30, 17, 12 m, 1.25 m, the UHF bands and the extra band
  int64_t other_phone = 0;
  int64_t cw_total() const;
  int64_t phone_total() const;
};

// The row of kFieldDayBands of a band code, or -1 for any other band.
int FieldDayRow(int band_code);

// Counts a log from its first record on, by the rule of the logger's
// score: a time-off record or a deleted contact is no contact, and a
// contact that repeats an earlier one's duplicate key counts nowhere.
class FieldDayCounter {
 public:
  void Add(const ContactView& record);
  const FieldDayCounts& counts() const { return counts_; }

 private:
  FieldDayCounts counts_;
  FieldDayTally tally_;
};

// The claimed score (CW total x 2 + phone total) x the typed multiplier
// read as a number, as the form prints it: a blank (or minus sign), the
// digits of the whole number, a blank. Whole multipliers give the exact
// product; a fractional one is rounded to the nearest whole score, halves
// to even. Text that does not start with a number, or a number too large
// for a double, reads as 0.
std::string ClaimedScoreText(const FieldDayCounts& counts, std::string_view multiplier);

struct FieldDayAnswers {
  std::string multiplier;
  std::string power;
};

struct SpringSprintsAnswers {
  std::string band;
  std::string grid;
  std::string section;
};

// The whole form, from the start sequence to the footer.
void PrintFieldDayForm(PrintLines& out, const SummaryInputs& in, const FieldDayCounts& counts,
                       const FieldDayAnswers& answers);
void PrintSpringSprintsForm(PrintLines& out, const SummaryInputs& in, const SpringSprintsAnswers& answers);

}  // namespace dorva
