// The score arithmetic both programs share: sums and products held at the
// largest figure an int64_t keeps instead of wrapping, and the Field Day
// score, which the logger shows after every contact and the reports claim
// from the whole log.
#pragma once

#include <cstdint>

namespace dorva {

// a + b and a * b, held at the largest magnitude an int64_t keeps instead of
// wrapping.
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingMul(int64_t a, int64_t b);

// (2 x contacts - VOICE contacts) x multiplier + bonus: one point a VOICE
// contact and two for any other mode, held as above.
int64_t FieldDayScore(int64_t contacts, int64_t voice_contacts, int64_t multiplier, int64_t bonus);

}  // namespace dorva
