// The reports program's menu frame, at its fixed place: the single-line
// menu box with the double-lined title box set into its top line.
#include "reports/screen_primitives.h"

#include <string>

#include "ui/colours.h"

namespace dorva {

namespace {

constexpr uint8_t kHorizontal = 196;
constexpr uint8_t kVertical = 179;
constexpr uint8_t kDoubleHorizontal = 205;

void Line(Screen& screen, int row, int col, int count, uint8_t ch) {
  screen.Print(row, col, std::string(count, static_cast<char>(ch)));
}

}  // namespace

void MenuFrame(Screen& screen) {
  // The top line, with the joints of the title box in it.
  screen.PutChar(2, 1, 218);
  Line(screen, 2, 2, 78, kHorizontal);
  screen.PutChar(2, 80, 191);
  screen.PutChar(2, 30, 182);
  screen.PutChar(2, 50, 199);
  // The title box.
  screen.PutChar(1, 30, 201);
  screen.PutChar(1, 50, 187);
  screen.PutChar(3, 50, 188);
  screen.PutChar(3, 30, 200);
  Line(screen, 1, 31, 19, kDoubleHorizontal);
  Line(screen, 3, 31, 19, kDoubleHorizontal);
  // The two menu columns.
  for (int row = 3; row <= 21; ++row) {
    screen.PutChar(row, 1, kVertical);
    screen.PutChar(row, 40, kVertical);
    screen.PutChar(row, 80, kVertical);
  }
  // The bottom line; the middle column meets the title box at row 3.
  Line(screen, 22, 2, 78, kHorizontal);
  screen.PutChar(22, 80, 217);
  screen.PutChar(22, 40, 193);
  screen.PutChar(22, 1, 192);
  screen.PutChar(3, 40, 209);
  screen.SetColor(kCyan, kBlack);
  screen.Print(22, 38, "DORVA");
}

}  // namespace dorva
