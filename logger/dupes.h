// Duplicate detection: the key of a call sign under the contest's key form
// or duping rule, and the search of the earlier contacts' keys with its
// progress figure. A contact's key is stored when the contact is written.
#pragma once

#include <string>
#include <string_view>

#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// The key of `call` on the chart's band and mode. A contest that dupes
// nothing switches checking off at every contact, so F5 turns it on only
// until the next call sign.
std::string BuildDupeKey(const ContestSettings& settings, const ChartPosition& chart,
                         std::string_view call, bool& checking_dupes);
// True (after the tone and "  WORKED BEFORE  ") when checking is on and the
// key was logged before.
bool WorkedBefore(Platform& platform, const Tallies& tallies, std::string_view key,
                  bool checking_dupes);

}  // namespace dorva
