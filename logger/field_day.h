// The Field Day score after every contact: one point a VOICE contact, two
// for CODE and the data modes, none for a contact that repeats an earlier
// one's key, times the power multiplier, plus the bonus points claimed on
// the bonus screen; and where the score box shows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/scores.h"
#include "logger/score_state.h"
#include "platform/core/screen.h"

namespace dorva {

// Adds the points of a contact, given whether an earlier entry of the
// duplicate table (an earlier record of the log) holds its key. It repeats
// an earlier contact when one does, unless only deleted contacts held the
// key so far. A deleted contact scores nothing, and an empty key repeats
// nothing.
void CountFieldDayContact(FieldDayBonus& field_day, std::string_view dupe_key, bool key_held_before,
                          int mode_code, bool deleted);

// The column of row 14 a score takes by its value: 70 up to 9, 69 up to 999,
// 68 up to 99999, 67 up to 9999999, 66 beyond. A score of 0 or less keeps
// the column of the last positive one, 70 before any; a positive score
// becomes the one kept.
int FieldDayColumn(FieldDayBonus& bonus, int64_t score);

// The score at its column on row 14 and "POINTS" under it.
void ShowFieldDayScore(Screen& screen, int64_t score, int column);

}  // namespace dorva
