// The contact rate's figures from the contacts' moments.
#include "common/contact_rate.h"

#include <algorithm>
#include <array>

namespace dorva {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<int> DigitsOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Days from 1 Jan 1970 of a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<int64_t> MinuteOf(std::string_view date, std::string_view time) {
  // "17 Sep 91" as stored, or "17 Sep 1991" as a contact in entry has it:
  // a day of one or two digits, the month, two or four digits of year.
  while (!date.empty() && date.front() == ' ') date.remove_prefix(1);
  while (!date.empty() && date.back() == ' ') date.remove_suffix(1);
  const size_t first = date.find(' ');
  const size_t last = date.rfind(' ');
  if (first == std::string_view::npos || first == last) return std::nullopt;
  std::optional<int> day = DigitsOf(date.substr(0, first));
  std::string_view month_name = date.substr(first + 1, last - first - 1);
  std::optional<int> year = DigitsOf(date.substr(last + 1));
  const size_t year_digits = date.size() - last - 1;
  if (!day || !year || (year_digits != 2 && year_digits != 4)) return std::nullopt;
  auto month = std::find(kMonths.begin(), kMonths.end(), month_name);
  if (month == kMonths.end()) return std::nullopt;
  if (time.size() != 4) return std::nullopt;
  std::optional<int> hh = DigitsOf(time.substr(0, 2));
  std::optional<int> mm = DigitsOf(time.substr(2, 2));
  if (!hh || !mm || *hh > 23 || *mm > 59 || *day < 1 || *day > 31) return std::nullopt;
  const int full_year = year_digits == 4 ? *year : *year >= 30 ? 1900 + *year : 2000 + *year;
  const int64_t days = DaysFromCivil(full_year, static_cast<int>(month - kMonths.begin()) + 1, *day) -
                       DaysFromCivil(1930, 1, 1);
  return days * 1440 + *hh * 60 + *mm;
}

void ContactRate::Add(int64_t minute) {
  // Contacts come in time order, save for a clock set back: such a one is
  // put in its place.
  auto at = std::upper_bound(sorted_.begin(), sorted_.end(), minute);
  sorted_.insert(at, minute);
  // The best window ending with or starting at this contact: the contacts
  // within 59 minutes either side that a window of 60 holds with it.
  auto lo = std::lower_bound(sorted_.begin(), sorted_.end(), minute - 59);
  auto hi = std::upper_bound(sorted_.begin(), sorted_.end(), minute + 59);
  // Every window of 60 minutes holding this contact starts between minute-59
  // and minute; slide over the contacts that start one.
  for (auto start = lo; start != sorted_.end() && *start <= minute; ++start) {
    auto end = std::upper_bound(start, hi, *start + 59);
    best_60_ = std::max<int64_t>(best_60_, end - start);
  }
}

RateFigures ContactRate::FiguresAt(int64_t now) const {
  RateFigures figures;
  auto within = [&](int64_t minutes) {
    // The window of the last `minutes` minutes, this minute included.
    auto from = std::lower_bound(sorted_.begin(), sorted_.end(), now - minutes + 1);
    auto to = std::upper_bound(sorted_.begin(), sorted_.end(), now);
    return static_cast<int64_t>(to - from);
  };
  figures.last_10_minutes = within(10);
  figures.last_60_minutes = within(60);
  if (sorted_.size() >= 10) {
    const int64_t span = std::max<int64_t>(1, sorted_.back() - sorted_[sorted_.size() - 10]);
    figures.last_10_per_hour = 10 * 60 / span;
  }
  figures.best_60_minutes = best_60_;
  return figures;
}

}  // namespace dorva
