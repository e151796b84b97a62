// The score box's writing rules.
#include "logger/score_box.h"

#include <algorithm>
#include <string>

#include "logger/main_screen_layout.h"

namespace dorva {

void PrintInBox(Screen& screen, int row, int col, std::string_view text) {
  using namespace layout;
  const int width = kBoxLastCol - kBoxCol + 1;
  // The cut comes before the clamp: a text wider than the box would put the clamp's upper bound
  // below kBoxCol, which std::clamp does not allow. At full width both bounds are kBoxCol.
  if (static_cast<int>(text.size()) > width) text = text.substr(0, static_cast<size_t>(width));
  col = std::clamp(col, kBoxCol, kBoxLastCol + 1 - static_cast<int>(text.size()));
  screen.Print(row, col, std::string(text));
}

std::string FigureInBox(std::string text) {
  const size_t width = static_cast<size_t>(layout::kBoxWidth);
  // A single blank goes, so a text two characters too wide still ends as asterisks.
  if (text.size() > width && text.front() == ' ') text.erase(0, 1);
  if (text.size() > width) return std::string(width, '*');
  return text;
}

int FigureColumn(size_t length, int seven_or_eight, int wider) {
  if (length == 2) return 70;
  if (length == 3 || length == 4) return 69;
  if (length == 5 || length == 6) return 68;
  if (length == 7 || length == 8) return seven_or_eight;
  return wider;
}

}  // namespace dorva
