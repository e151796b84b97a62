// The spots heard lately: each kept for a while after it arrived (30
// minutes unless told), one for a call on a band (a newer spot of the call
// there takes the older one's place), and never more than a few thousand,
// the oldest going first. The band map asks for the spots of a band,
// sorted by frequency.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/catalogue.h"
#include "common/spots.h"

namespace dorva {

inline constexpr int kDefaultSpotAgeMinutes = 30;
// The most minutes a spot may be kept for: a day.
inline constexpr int kLongestSpotAgeMinutes = 24 * 60;

// The minutes of a spot age as typed: digits only, 1 to a day; nothing for
// any other text.
std::optional<int> SpotAgeOf(std::string_view text);

class SpotTable {
 public:
  static constexpr size_t kDefaultCapacity = 3000;
  // Two spots of one call outside the chart's bands are of one band when
  // they are this close.
  static constexpr int64_t kSameBandOutsideChartHz = 100000;
  // How much later than now a spot may have been heard, the clock read a
  // moment apart, before it counts as one of a clock since set back.
  static constexpr int64_t kClockLeewaySeconds = 60;

  explicit SpotTable(int age_minutes = kDefaultSpotAgeMinutes, size_t capacity = kDefaultCapacity);

  // Takes a spot in: the spots older than the age go, a spot of the same
  // call on the same band goes, and when the table is full the oldest goes.
  void Add(Spot spot);
  // The spots heard within the age at `now` (seconds since 1970) whose
  // frequency lies from `low_hz` to `high_hz`, sorted by frequency (a call
  // before another at the same frequency).
  std::vector<Spot> Between(int64_t low_hz, int64_t high_hz, int64_t now) const;
  // The same for a band of the chart, within the radio's edges of the band;
  // none for the extra band, which has no edges.
  std::vector<Spot> OnBand(Band band, int64_t now) const;
  // Drops the spots older than the age at `now`.
  void Expire(int64_t now);

  size_t size() const { return spots_.size(); }
  int age_minutes() const { return age_minutes_; }
  // Goes up with every change of the spots, so that a screen redraws only
  // when there is something new.
  uint64_t changes() const { return changes_; }

 private:
  bool Fresh(const Spot& spot, int64_t now) const;

  int age_minutes_;
  size_t capacity_;
  std::vector<Spot> spots_;  // in the order they arrived
  uint64_t changes_ = 0;
};

}  // namespace dorva
