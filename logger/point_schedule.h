// The "BONUS POINTS & MULTIPLIERS" screen of an operator's own contest: the
// bonus points, the point value of each mode and the multiplier that its
// score is computed from.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/contests.h"
#include "logger/score_state.h"
#include "platform/core/platform.h"

namespace dorva {

// The largest bonus or point value the screen takes, either sign; with it
// the score of any real log stays far inside its integer.
inline constexpr int64_t kMostSchedulePoints = 999'999;

// Runs the screen until (K) returns to the contest. In a Field Day the
// bonus points belong to the Field Day screen, so (A) only beeps twice.
void PointScheduleScreen(Platform& platform, const ContestName& contest, OwnScoring& own);

}  // namespace dorva
