// The contact rate: the contacts of the last 10 and the last 60 minutes, the
// pace of the last 10 contacts in contacts an hour, and the best 60 minutes
// so far. Every figure comes from the contacts' stored dates and times and
// the clock, never from what this run happened to see, so a restarted
// logger shows the figures an uninterrupted one would. A log's times are
// whole minutes, so the figures are too.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dorva {

// A stored date ("17 Sep 91", or "17 Sep 1991" as a contact in entry
// carries it) and time ("1423") as minutes since the start of 1 Jan 1930;
// nullopt for anything that is not such a date and time. Two-digit years 30
// to 99 are 1930 to 1999, 00 to 29 are 2000 to 2029.
std::optional<int64_t> MinuteOf(std::string_view date, std::string_view time);

struct RateFigures {
  int64_t last_10_minutes = 0;  // contacts in the 10 minutes up to now
  int64_t last_60_minutes = 0;
  // The last 10 contacts' pace in contacts an hour; none with fewer than 10.
  std::optional<int64_t> last_10_per_hour;
  int64_t best_60_minutes = 0;  // the most contacts any 60 minutes held
  bool operator==(const RateFigures&) const = default;
};

// The contacts' moments, in the order they were logged (a time-off record
// is no contact and has none). The best 60 minutes is kept as moments come,
// so figures cost no pass over a long log.
class ContactRate {
 public:
  void Add(int64_t minute);
  RateFigures FiguresAt(int64_t now_minute) const;

 private:
  std::vector<int64_t> sorted_;  // the moments in ascending order
  int64_t best_60_ = 0;
};

}  // namespace dorva
