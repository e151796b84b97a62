// The date line of the screens: the date text and the day of the week from
// the system date, and the column that centres a text on a given column,
// halves going to the even column as the screens have always placed them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dorva {

struct DateAndDay {
  std::string date_text;  // "05 Sep 1991"
  std::string day_name;   // "THURSDAY"
};
// From a system date text "MM-DD-YYYY".
DateAndDay DateAndDayName(std::string_view system_date);

// Column of a text centred on `centre`: centre - length / 2, halves to even.
int CentredColumn(int centre, size_t length);

}  // namespace dorva
