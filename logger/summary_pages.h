// The summary pages of key F7: contacts, grid squares (or new prefixes) and
// score per band, with their totals, for the VHF/UHF contests and for the
// prefix contest. Other contests have no page.
#pragma once

#include <string_view>

#include "common/contests.h"
#include "logger/score_state.h"
#include "platform/core/platform.h"

namespace dorva {

// Shows the contest's summary page from the band counters and waits for a
// key. False, with nothing shown, for a contest that has no page.
bool ShowSummaryPage(Platform& platform, const ContestName& contest, const BandCounters& counters);

}  // namespace dorva
