// The message area of the main screen: the 17 columns at row 12, column 63
// where the logger says "WORKED BEFORE", "TOO LONG" or "TRY AGAIN" with the
// error tone, in blinking light red.
#pragma once

#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

// The error tone and `message` (17 characters) in the message area; the
// colour in force before stays in force.
void ShowMessage(Platform& platform, std::string_view message);

}  // namespace dorva
