// UTC date and time texts from a time source and the run's offset.
#include "platform/core/clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace dorva {

namespace {

// Turns the time source's seconds plus the run's offset into UTC texts, and typed dates and times
// into changes of that offset. Readings pass through ToCivil, which splits the seconds into whole
// days and the rest of the day. SetDate and SetTime take the text apart with Parts and add the
// distance from the present moment to the wanted one; a refused text returns before the offset is
// touched.
constexpr int64_t kSecondsPerDay = 86400;

struct Civil {
  int year, month, day, hour, minute, second;
};

Civil ToCivil(double now) {
  int64_t secs = static_cast<int64_t>(std::floor(now));
  // Rounds down before 1970 too, where plain division would round towards zero: second -1 gives
  // day -1 and 86399 seconds in the day, which is 23:59:59.
  int64_t days = secs >= 0 ? secs / kSecondsPerDay : (secs - kSecondsPerDay + 1) / kSecondsPerDay;
  int64_t in_day = secs - days * kSecondsPerDay;
  std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  return Civil{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(in_day / 3600),
               static_cast<int>(in_day / 60 % 60), static_cast<int>(in_day % 60)};
}

// Splits "12-25-91" or "12/25/1991" or "14:30:05" into its numbers; every part
// must be digits only.
std::vector<int> Parts(std::string_view text, std::string_view separators) {
  std::vector<int> parts;
  size_t start = 0;
  // The end position itself is visited, so "12-25-" yields an empty last part and is refused, as
  // is an empty text.
  while (start <= text.size()) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return {};
    parts.push_back(value);
    start = end + 1;
  }
  return parts;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

double SystemTimeSource::Now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string Clock::DateText() const { return Read().date; }

std::string Clock::TimeText() const { return Read().time; }

ClockReading Clock::Read() const {
  Civil c = ToCivil(Now());
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", c.month, c.day, c.year);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", c.hour, c.minute, c.second);
  return ClockReading{date, time};
}

double Clock::Timer() const {
  double now = Now();
  return now - std::floor(now / kSecondsPerDay) * kSecondsPerDay;
}

bool Clock::SetDate(std::string_view text) {
  std::vector<int> p = Parts(Trim(text), "-/.");
  if (p.size() != 3) return false;
  int year = p[2];
  // Two-digit years run from 1980 to 2079: 79 becomes 2079 and 80 becomes 1980.
  if (year < 100) year += year < 80 ? 2000 : 1900;
  if (year < 1980 || year > 2099) return false;
  std::chrono::year_month_day ymd{std::chrono::year{year},
                                  std::chrono::month{static_cast<unsigned>(p[0])},
                                  std::chrono::day{static_cast<unsigned>(p[1])}};
  if (p[0] < 1 || p[0] > 12 || p[1] < 1 || !ymd.ok()) return false;
  double now = Now();
  double in_day = now - std::floor(now / kSecondsPerDay) * kSecondsPerDay;
  double target = static_cast<double>(std::chrono::sys_days{ymd}.time_since_epoch().count()) *
                      kSecondsPerDay +
                  in_day;
  // The time of day is carried over in `target`, so the clock moves by whole days.
  offset_ += target - now;
  return true;
}

bool Clock::SetTime(std::string_view text) {
  std::string_view t = Trim(text);
  // Hundredths after a dot are accepted and dropped, as the TIME command does.
  if (size_t dot = t.find('.'); dot != std::string_view::npos) {
    // With no separators the whole remainder must be one number, so a dot with nothing after it is
    // refused.
    if (Parts(t.substr(dot + 1), "").empty()) return false;
    t = t.substr(0, dot);
  }
  std::vector<int> p = Parts(t, ":");
  if (p.size() < 2 || p.size() > 3) return false;
  int second = p.size() == 3 ? p[2] : 0;
  // from_chars accepts a minus sign and only colons split the text here, so the lower bounds are
  // needed.
  if (p[0] < 0 || p[0] > 23 || p[1] < 0 || p[1] > 59 || second < 0 || second > 59) return false;
  double now = Now();
  double midnight = std::floor(now / kSecondsPerDay) * kSecondsPerDay;
  // Now() already includes the offset, hence the addition: at 10:00:00, typing 14:30 adds 16200
  // seconds.
  offset_ += midnight + p[0] * 3600 + p[1] * 60 + second - now;
  return true;
}

}  // namespace dorva
