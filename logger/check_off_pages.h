// The check-off pages of the state, section and zone contests: the table of
// the contest with every worked position blotted out, the DX-station lines
// under the state and section tables, then a wait for one key. Beside them
// the grid-square page of the VHF/UHF contests, and the pages key F9 shows.
#pragma once

#include <string_view>

#include "common/contest_settings.h"
#include "logger/score_state.h"
#include "platform/core/platform.h"

namespace dorva {

// Shows the check-off page of the contest being logged, with what
// `check_off` worked, and waits for a key; a contest without a check-off
// table shows nothing.
void ShowCheckOffPage(Platform& platform, const ContestName& contest, const CheckOff& check_off);

// The grid squares of the multiplier list's first 101 entries, each with
// its band, then a wait for a key. Later entries have no place on the page.
void ShowGridSquarePage(Platform& platform, const Multipliers& multipliers);

// Key F9: the grid-square page for a VHF/UHF contest, then the check-off
// page for a contest with a table. Other contests show nothing; the caller
// draws the main screen again in every case.
void ShowMultiplierPages(Platform& platform, const ContestName& contest, const ScoreState& score);

}  // namespace dorva
