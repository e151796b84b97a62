// Saturating arithmetic and the Field Day score.
#include "common/scores.h"

#include <algorithm>
#include <limits>

namespace dorva {

namespace {
constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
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

int64_t FieldDayScore(int64_t contacts, int64_t voice_contacts, int64_t multiplier, int64_t bonus) {
  // Figures this small cannot reach the limit: the score in plain
  // arithmetic, as it is taken after every contact of a restoration.
  constexpr int64_t kSmall = int64_t{1} << 30;
  auto small = [](int64_t x) { return x > -kSmall && x < kSmall; };
  if (small(contacts) && small(voice_contacts) && small(multiplier) && small(bonus)) {
    return (2 * contacts - voice_contacts) * multiplier + bonus;
  }
  const int64_t points = SaturatingAdd(SaturatingMul(2, contacts), SaturatingMul(-1, voice_contacts));
  return SaturatingAdd(SaturatingMul(points, multiplier), bonus);
}

}  // namespace dorva
