// Saturating arithmetic and the Field Day rule.
#include "common/scores.h"

#include <algorithm>
#include <limits>

#include "common/catalogue.h"

namespace dorva {

namespace {
constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
constexpr int kVoiceMode = kModeCodes[0];
}  // namespace

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return a > 0 ? kMost : -kMost;
  return std::clamp(sum, -kMost, kMost);
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return (a < 0) != (b < 0) ? -kMost : kMost;
  return std::clamp(product, -kMost, kMost);
}

int64_t FieldDayContactPoints(int mode_code, bool repeat) {
  if (repeat) return 0;
  return mode_code == kVoiceMode ? 1 : 2;
}

int64_t FieldDayScore(int64_t contact_points, int64_t multiplier, int64_t bonus) {
  return SaturatingAdd(SaturatingMul(contact_points, multiplier), bonus);
}

int64_t FieldDayTally::Add(std::string_view dupe_key, int mode_code) {
  while (!dupe_key.empty() && (dupe_key.back() == ' ' || dupe_key.back() == '\0')) dupe_key.remove_suffix(1);
  const bool repeat = !dupe_key.empty() && !keys_.emplace(dupe_key).second;
  const int64_t points = FieldDayContactPoints(mode_code, repeat);
  points_ = SaturatingAdd(points_, points);
  return points;
}

}  // namespace dorva
