// The stored date of a contact as a day of the calendar.
#include "common/stored_date.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "common/text.h"

namespace dorva {

namespace {

// Reads a stored date into a calendar day and makes numbers of days. DateOrder goes through
// StoredDayOf, and its numbers serve for ordering only; differences between DaysFromCivil's
// numbers are true day counts.
constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool Digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<CivilDay> StoredDayOf(std::string_view date) {
  std::string text = Upper(Trim(date));
  if (text.size() != 9 || text[2] != ' ' || text[6] != ' ') return std::nullopt;
  auto month = std::find(kMonths.begin(), kMonths.end(), text.substr(3, 3));
  std::string day = text.substr(0, 2), year = text.substr(7, 2);
  // The digits are checked before std::stoll runs, as it throws on text without a number.
  if (month == kMonths.end() || !Digits(day) || !Digits(year)) return std::nullopt;
  const int64_t yy = std::stoll(year);
  return CivilDay{yy < 50 ? 2000 + yy : 1900 + yy, month - kMonths.begin() + 1, std::stoll(day)};
}

int64_t DateOrder(std::string_view date) {
  std::optional<CivilDay> day = StoredDayOf(date);
  return day ? day->year * 10000 + day->month * 100 + day->day : INT64_MAX;
}

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Counting years from March puts the leap day last. 1 Jan 1970 becomes year 1969, day 306: era 4
  // gives 584388, doe is 135080, and their sum less 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace dorva
