// The screen is an 80 x 25 grid of cells, each a code page 437 byte with a
// foreground (0-15, 16-31 blinking) and a background (0-15) colour. Programs
// write text at a row and column in the current colour; nothing ever scrolls
// and text that runs past column 80 is cut. Rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorva {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// Told of every change, so that a terminal can repaint during long work
// between key waits.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void ScreenChanged() = 0;
};

class Screen {
 public:
  Screen();

  // Colours stay in force for every later Print, like the PC's COLOR statement.
  void SetColor(int fg, int bg);
  void SetForeground(int fg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // Fills every cell with a blank in the current colours and homes the cursor.
  void Clear();

  // Writes CP437 text from (row, col); the cursor ends after the text.
  // Cells outside the grid are skipped, so nothing scrolls or wraps.
  void Print(int row, int col, std::string_view text);
  // Writes at the cursor position.
  void Print(std::string_view text);
  void PutChar(int row, int col, uint8_t ch);

  void Locate(int row, int col);
  void ShowCursor(bool visible) { cursor_visible_ = visible; }
  // The PC's cursor runs from an underline to a full block.
  enum class CursorSize { kUnderline, kBlock };
  void SetCursorSize(CursorSize size) { cursor_size_ = size; }
  CursorSize cursor_size() const { return cursor_size_; }
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }

  const Cell& At(int row, int col) const;
  // The characters of `len` cells from (row, col) as CP437 bytes.
  std::string Text(int row, int col, int len) const;
  // A whole row with trailing blanks removed.
  std::string Row(int row) const;

  // Bumped on every change so that a display knows when to repaint.
  uint64_t generation() const { return generation_; }
  void SetObserver(ScreenObserver* observer) { observer_ = observer; }

 private:
  std::array<Cell, kScreenRows * kScreenCols> cells_;
  int fg_ = 7;
  int bg_ = 0;
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool cursor_visible_ = true;
  CursorSize cursor_size_ = CursorSize::kUnderline;
  uint64_t generation_ = 0;
  ScreenObserver* observer_ = nullptr;

  void Changed() {
    ++generation_;
    if (observer_ != nullptr) observer_->ScreenChanged();
  }
};

// A display with rows to spare below the 80 x 25 screen (a terminal of more
// than 25 rows) shows a second grid there, as many of its rows as fit.
class RowsBelow {
 public:
  virtual ~RowsBelow() = default;
  // The rows below the screen the display has now, 0 to kScreenRows.
  virtual int SpareRows() const = 0;
  // The grid shown below the screen; nullptr for none.
  virtual void ShowBelow(const Screen* below) = 0;
};

}  // namespace dorva
