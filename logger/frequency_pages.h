// The frequency allocation pages of January 1990: for one amateur band the
// CW and voice privileges of the five licence classes and the emissions
// allowed in parts of the band, and from there the page of limitation notes
// and the three pages that explain the emission designators.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

// The band text of Alt-A to Alt-O ("23", "33", ... "1.25", ... "160");
// nothing for any other key.
std::optional<std::string_view> FrequencyBandOfKey(const Key& key);

// Shows the page of the band named by `band` and, after it, the limitations
// (key L) or the designator pages (key E). Any other text shows nothing.
void FrequencyPages(Platform& platform, std::string_view band);

}  // namespace dorva
