// Warnings and notices on a screen: the operator's error tone and a text in
// blinking light red where the screen keeps its answers, drawn without
// disturbing the colour the screen is writing in.
#pragma once

#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

// The error tone and a warning in blinking light red at (row, col); the
// colour in force before stays in force.
void WarnAt(Platform& platform, int row, int col, std::string_view text);

}  // namespace dorva
