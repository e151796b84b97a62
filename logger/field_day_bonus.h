// The "FIELD DAY BONUS POINTS" screen: the twelve bonus categories the
// station claims, their total, and the power multiplier of the Field Day
// score. Contact points are fixed and only told here.
#pragma once

#include <cstdint>

#include "logger/score_state.h"
#include "platform/core/platform.h"

namespace dorva {

// Runs the screen until (N) returns to the contest. The answers go into
// `bonus`, with the total as the screen last showed it; (M) sets the power
// multiplier to 5, 2 or 1.
void FieldDayBonusScreen(Platform& platform, FieldDayBonus& bonus, int64_t& multiplier);

}  // namespace dorva
