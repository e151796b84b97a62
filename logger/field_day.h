// The Field Day score after every contact: one point a VOICE contact, two
// for CODE and the data modes, none for a contact that repeats an earlier
// one's key, times the power multiplier, plus the bonus points claimed on
// the bonus screen; and where the score box shows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/scores.h"
#include "logger/score_state.h"
#include "logger/state.h"
#include "platform/screen.h"

namespace dorva {

// Adds the points of the contact whose key `dupe_key` the duplicate table
// holds in `entry` (the entries before it being the earlier records of the
// log). It repeats an earlier contact when an earlier entry holds the same
// key, unless only deleted contacts held it so far. A deleted contact
// scores nothing, and an empty key repeats nothing.
void CountFieldDayContact(FieldDayBonus& field_day, const DupeTable& dupes, std::string_view dupe_key,
                          int64_t entry, int mode_code, bool deleted);

// The column of row 14 a score takes by its value: 70 up to 9, 69 up to 999,
// 68 up to 99999, 67 up to 9999999, 66 beyond. A score of 0 or less keeps
// the column of the last positive one, 70 before any; a positive score
// becomes the one kept.
int FieldDayColumn(FieldDayBonus& bonus, int64_t score);

// The score at its column on row 14 and "POINTS" under it.
void ShowFieldDayScore(Screen& screen, int64_t score, int column);

}  // namespace dorva
