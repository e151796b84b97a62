// Writing into the score box of the main screen: a text kept within the
// box's columns, and the column a figure takes from the length of its text
// so that it stays roughly centred as it grows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/screen.h"

namespace dorva {

// Prints `text` at (row, col), moved left as far as the box's first column
// so that it ends by the box's last one, and cut there if it is still too
// wide.
void PrintInBox(Screen& screen, int row, int col, std::string_view text);

// A figure's text as the box can show it: as it is, without its leading
// blank when that makes it fit, or asterisks across the box when nothing
// does, rather than a figure cut short.
std::string FigureInBox(std::string text);

// The column of a figure's text of `length` characters: 70 for two, 69 for
// three or four, 68 for five or six, then `seven_or_eight` for seven or
// eight, and `wider` for any other length.
int FigureColumn(size_t length, int seven_or_eight, int wider);

}  // namespace dorva
