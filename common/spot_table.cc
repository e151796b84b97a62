// The spot table: a list in the order the spots arrived, small enough
// (a few thousand) that each change and each band's lookup goes through it.
#include "common/spot_table.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace dorva {
namespace {

bool SameBand(int64_t a_hz, int64_t b_hz) {
  const BandFacts* a = BandFactsOfFrequency(a_hz);
  const BandFacts* b = BandFactsOfFrequency(b_hz);
  if (a != nullptr || b != nullptr) return a == b;
  return std::llabs(a_hz - b_hz) <= SpotTable::kSameBandOutsideChartHz;
}

}  // namespace

std::optional<int> SpotAgeOf(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int minutes = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    minutes = minutes * 10 + (c - '0');
  }
  if (minutes < 1 || minutes > kLongestSpotAgeMinutes) return std::nullopt;
  return minutes;
}

SpotTable::SpotTable(int age_minutes, size_t capacity)
    : age_minutes_(std::clamp(age_minutes, 1, kLongestSpotAgeMinutes)), capacity_(std::max<size_t>(capacity, 1)) {}

bool SpotTable::Fresh(const Spot& spot, int64_t now) const {
  // A spot heard more than a minute after now came before the clock was set
  // back, how long ago nobody knows: kept, it would stay for as long as the
  // clock went back on top of its age.
  const int64_t age = now - spot.heard;
  return age >= -kClockLeewaySeconds && age < static_cast<int64_t>(age_minutes_) * 60;
}

void SpotTable::Expire(int64_t now) {
  const size_t before = spots_.size();
  std::erase_if(spots_, [&](const Spot& spot) { return !Fresh(spot, now); });
  if (spots_.size() != before) ++changes_;
}

void SpotTable::Add(Spot spot) {
  Expire(spot.heard);
  std::erase_if(spots_, [&](const Spot& held) {
    return held.call == spot.call && SameBand(held.frequency_hz, spot.frequency_hz);
  });
  if (spots_.size() >= capacity_) spots_.erase(spots_.begin(), spots_.begin() + (spots_.size() - capacity_ + 1));
  spots_.push_back(std::move(spot));
  ++changes_;
}

std::vector<Spot> SpotTable::Between(int64_t low_hz, int64_t high_hz, int64_t now) const {
  std::vector<Spot> found;
  for (const Spot& spot : spots_) {
    if (spot.frequency_hz >= low_hz && spot.frequency_hz <= high_hz && Fresh(spot, now)) found.push_back(spot);
  }
  std::sort(found.begin(), found.end(), [](const Spot& a, const Spot& b) {
    return a.frequency_hz != b.frequency_hz ? a.frequency_hz < b.frequency_hz : a.call < b.call;
  });
  return found;
}

std::vector<Spot> SpotTable::OnBand(Band band, int64_t now) const {
  const BandFacts* facts = BandFactsOf(CodeOf(band));
  if (facts == nullptr) return {};
  return Between(facts->low_hz, facts->high_hz, now);
}

}  // namespace dorva
