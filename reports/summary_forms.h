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
#include "reports/print_lines.h"
#include "reports/summary_print.h"

namespace dorva {

// The eight bands of the Field Day table, in its order.
inline constexpr std::array<int, 8> kFieldDayBands = {160, 80, 40, 20, 15, 10, 6, 2};

struct FieldDayCounts {
  std::array<int64_t, 8> cw{};
  std::array<int64_t, 8> phone{};
  int64_t cw_total() const;
  int64_t phone_total() const;
};

// The row of kFieldDayBands for a stored band text read as a number from its
// start ("160 Mtr" is 160, "1.2 Mtr" 1.2), or -1 for any other band.
int FieldDayRow(std::string_view band_text);
// Adds one record: a CW contact when the mode without trailing blanks is
// exactly "CW", a phone contact for any other mode; a time-off record is no
// contact and adds nothing.
void CountFieldDayRecord(FieldDayCounts& counts, const ContactView& record);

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
