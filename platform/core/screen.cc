// The cell buffer that stands in for the PC's text console.
#include "platform/core/screen.h"

#include <algorithm>

namespace dorva {

namespace {
// Keeps the grid as one array, row after row, with a current colour and a cursor. PutChar and the
// cursor form of Print write through the positioned Print, which clips to the grid, and Text and
// Row read through At. Clear, Print and Locate end in Changed, which raises the generation and
// tells the observer.
bool Inside(int row, int col) {
  return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
}
}  // namespace

Screen::Screen() { Clear(); }

void Screen::SetColor(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 15;
}

void Screen::SetForeground(int fg) { fg_ = fg & 31; }

void Screen::Clear() {
  cells_.fill(Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  cursor_row_ = 1;
  cursor_col_ = 1;
  Changed();
}

void Screen::Print(int row, int col, std::string_view text) {
  // The columns of the text that fall inside the grid, found once.
  const int64_t end = static_cast<int64_t>(col) + static_cast<int64_t>(text.size());
  if (row >= 1 && row <= kScreenRows) {
    // Text of 5 characters at column -1 has end 4, so its last three land in columns 1 to 3.
    const int64_t from = std::max<int64_t>(col, 1);
    const int64_t to = std::min<int64_t>(end, kScreenCols + 1);
    const Cell colours{0, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
    Cell* cell = &cells_[static_cast<size_t>((row - 1) * kScreenCols + (from - 1))];
    for (int64_t c = from; c < to; ++c, ++cell) {
      *cell = colours;
      cell->ch = static_cast<uint8_t>(text[static_cast<size_t>(c - col)]);
    }
  }
  // The cursor moves even when the row is outside and nothing was drawn. It stops at column 80, so
  // a further Print after a full row overwrites the last cell.
  cursor_row_ = row;
  cursor_col_ = end > kScreenCols ? kScreenCols : static_cast<int>(end);
  Changed();
}

void Screen::Print(std::string_view text) { Print(cursor_row_, cursor_col_, text); }

void Screen::PutChar(int row, int col, uint8_t ch) {
  Print(row, col, std::string_view(reinterpret_cast<const char*>(&ch), 1));
}

void Screen::Locate(int row, int col) {
  cursor_row_ = row;
  cursor_col_ = col;
  Changed();
}

const Cell& Screen::At(int row, int col) const {
  static const Cell kOutside{};
  // Outside positions give a shared blank cell, so Text returns len characters even past the edge.
  if (!Inside(row, col)) return kOutside;
  return cells_[(row - 1) * kScreenCols + (col - 1)];
}

std::string Screen::Text(int row, int col, int len) const {
  std::string out;
  for (int i = 0; i < len; ++i) out += static_cast<char>(At(row, col + i).ch);
  return out;
}

std::string Screen::Row(int row) const {
  std::string out = Text(row, 1, kScreenCols);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace dorva
