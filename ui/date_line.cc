// The date and day-name routine and the centring of a text. The day of the
// week is worked out in whole numbers from the day, month and year alone,
// January and February counting as months 13 and 14 of the year before.
#include "ui/date_line.h"

#include <charconv>
#include <cmath>

namespace dorva {

namespace {

// The digits a date part holds; 0 when it holds none.
int DatePart(std::string_view text) {
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

}  // namespace

DateAndDay DateAndDayName(std::string_view system_date) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr const char* kDays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                          "FRIDAY", "SATURDAY", "SUNDAY"};
  std::string date(system_date);
  int m = DatePart(date.substr(0, 2));
  std::string day = date.substr(3, 2);
  std::string year = date.size() >= 4 ? date.substr(date.size() - 4) : date;
  int d = DatePart(day);
  int y = DatePart(year);
  DateAndDay out;
  out.date_text = day + " " + (m >= 1 && m <= 12 ? kMonths[m - 1] : "???") + " " + year;
  if (m == 1 || m == 2) {
    y -= 1;
    m += 12;
  }
  int x = y / 4 + y / 400 + (3 * m + 3) / 5 + 2 * m + d + y - y / 100 + 2;
  int w = x % 7;
  if (w == 0 || w == 1) w += 7;
  out.day_name = kDays[w - 2];
  return out;
}

int CentredColumn(int centre, size_t length) {
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(centre - static_cast<double>(length) / 2));
}

}  // namespace dorva
