// Boxes drawn with the code page 437 line characters, single or double, and
// the titled frame of every set-up and menu screen: a green single-line box
// over rows 1-23 with its title in black on white across row 1.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"

namespace dorva {

enum BoxStyle { kSingleBox = 1, kDoubleBox = 2, kTitledFrame = 3 };

// Draws the box between two corner texts "rr,cc" in the current colour; any
// other style draws nothing. Style 3 takes the title from `bottom_right`,
// draws the full-screen frame and, as callers rely on, leaves style
// "01,01".."23,80" single-line behind.
void DrawBox(Screen& screen, int& style, std::string& top_left, std::string& bottom_right);
// The same with values, for callers that do not reuse their variables.
void DrawBox(Screen& screen, int style, std::string_view top_left, std::string_view bottom_right);
// Green single-line frame over rows 1-23 with the title in black on white
// centred on row 1; leaves the colour green.
void TitledFrame(Screen& screen, std::string_view title);

}  // namespace dorva
