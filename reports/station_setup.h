// The set-up of the station and the printer: the name-and-address form and
// the control-code screen, saved as the single record of DORVACON.FIG in the
// data directory. Every field is asked in turn and the record is written
// after the last code; there is no leaving the screens without saving.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

// Runs both screens and saves. A data directory that cannot hold the file
// is named in a notice before anything is asked, and the set-up returns.
void RunStationSetup(Platform& platform, const std::string& path);

// A typed answer to a code prompt: nullopt for a text that is no number,
// else the number rounded to a whole one, halves to even ("27.5" gives 28).
// Blanks around the number do not count; an empty answer reads as 0.
std::optional<int64_t> CodeAnswer(std::string_view typed);

}  // namespace dorva
