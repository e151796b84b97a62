// Points and score of the contacts the entry loop stores: the band and mode
// checks of each contest's scoring, the VHF/UHF counters with the points of
// the current band, the prefix contest's counters, and the score of an
// operator's own contest from the point values set for it. The screens that
// show or set these figures live elsewhere; this module keeps and counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "logger/check_off.h"
#include "logger/score_state.h"
#include "platform/core/screen.h"

namespace dorva {

// The action that follows a stored contact of the contest: the named
// contests' from their rows, and a contest of the operator's own (a
// restored one among them) otherwise. Nothing for the contests that score through their
// check-off or Field Day steps.
std::optional<ScoringAction> ContactScoringAction(const ContestName& contest, bool generic);

// Whether the action's contest allows the band and mode, the band checked
// first.
Refusal ScoringRefusal(ScoringAction action, int band_code, int mode_code);

// True for the five VHF/UHF grid-square contests' actions.
bool IsVhfAction(ScoringAction action);

// Counts a VHF/UHF contact on its band: a new grid when the new-multiplier
// flag names the band, the contact, and the points of the band (grids x
// contacts, weighted for actions 7 and 8) as the current band's figures.
void CountVhfContact(BandCounters& counters, ScoringAction action, int band_code, int new_multiplier);
// Counts a prefix-contest contact and, when its prefix is new, the prefix on
// the band.
void CountPrefixContact(BandCounters& counters, int band_code, int new_multiplier);
// Counts an own-contest contact in its mode and renews the score:
// (sum of contacts x point value over the modes) x multiplier + bonus.
void CountOwnContact(OwnScoring& own, int mode_code);
int64_t OwnScore(const OwnScoring& own);

// The score box of the VHF/UHF contests, rows 14 to 18: the current band,
// its points and its grids.
void ShowBandPoints(Screen& screen, const BandCounters& counters, ScoringAction action);
// The score of an own contest, rows 14 and 15.
void ShowOwnScore(Screen& screen, int64_t score);
// The prefix count of the prefix contest, rows 14 and 15.
void ShowPrefixCount(Screen& screen, int64_t count);

}  // namespace dorva
