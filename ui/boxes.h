// Boxes drawn with the code page 437 line characters, single or double, and
// the titled frame of every set-up and menu screen: a green single-line box
// over rows 1-23 with its title in black on white across row 1.
#pragma once

#include <string_view>

#include "platform/core/screen.h"

namespace dorva {

enum class BoxLines { kSingle, kDouble };

// A box by its corner cells: the rows and columns of its top-left and
// bottom-right corners, 1-based as the screen counts them.
struct Rect {
  int top;
  int left;
  int bottom;
  int right;
};

// Draws the box's corners and lines in the current colour; the inside is
// left as it was.
void DrawBox(Screen& screen, BoxLines lines, Rect box);
// Green single-line frame over rows 1-23 with the title in black on white
// centred on row 1; leaves the colour green.
void TitledFrame(Screen& screen, std::string_view title);

}  // namespace dorva
