// Text written into the cell buffer: what falls outside the grid is cut,
// whichever side it runs over, and the cursor ends after the text.
#include "platform/core/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace dorva {
namespace {

TEST(ScreenTest, TextOutsideTheGridIsCutOnEverySide) {
  struct {
    int row, col;
    std::string text;
    std::string row_text;  // row 1 and row 25 after the print, 80 columns
    int cursor_col;
  } kCases[] = {
      {1, 1, "ABC", "ABC", 4},
      {1, 78, "ABCDE", std::string(77, ' ') + "ABC", 80},
      {1, 80, "AB", std::string(79, ' ') + "A", 80},
      {1, 81, "AB", "", 80},
      {1, 0, "ABC", "BC", 3},
      {1, -2, "ABCDE", "DE", 3},
      {1, -5, "ABC", "", -2},
      {0, 1, "ABC", "", 4},
      {26, 1, "ABC", "", 4},
      {25, 79, "ABC", std::string(78, ' ') + "AB", 80},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.text);
    Screen screen;
    screen.SetColor(14, 1);
    screen.Print(c.row, c.col, c.text);
    std::string top = screen.Row(1), bottom = screen.Row(25);
    EXPECT_EQ(c.row == 25 ? bottom : top, c.row_text);
    EXPECT_EQ(c.row == 25 ? top : bottom, "");
    EXPECT_EQ(screen.cursor_row(), c.row);
    EXPECT_EQ(screen.cursor_col(), c.cursor_col);
    // The cells written take the colours; the others keep theirs.
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = screen.At(c.row == 25 ? 25 : 1, col);
      const bool written = col - 1 < static_cast<int>(c.row_text.size()) && c.row_text[col - 1] != ' ';
      EXPECT_EQ(cell.fg, written ? 14 : 7) << col;
      EXPECT_EQ(cell.bg, written ? 1 : 0) << col;
    }
  }
}

}  // namespace
}  // namespace dorva
