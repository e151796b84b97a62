// The box drawer. Corners and lines go into the cell buffer as code page 437
// line characters; the titled frame is the single-line box with a title bar
// drawn over its top row.
#include "ui/boxes.h"

#include <cstdint>
#include <string>

#include "ui/colours.h"
#include "ui/date_line.h"

namespace dorva {

namespace {

struct BoxChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, vertical, horizontal;
};

constexpr BoxChars kSingleChars{218, 191, 192, 217, 179, 196};
constexpr BoxChars kDoubleChars{201, 187, 200, 188, 186, 205};

void DrawLines(Screen& screen, const BoxChars& c, Rect box) {
  const auto [r1, c1, r2, c2] = box;
  screen.PutChar(r1, c1, c.top_left);
  screen.PutChar(r1, c2, c.top_right);
  screen.PutChar(r2, c1, c.bottom_left);
  screen.PutChar(r2, c2, c.bottom_right);
  if (c2 - c1 - 1 > 0) {
    std::string line(c2 - c1 - 1, static_cast<char>(c.horizontal));
    screen.Print(r1, c1 + 1, line);
    screen.Print(r2, c1 + 1, line);
  }
  for (int r = r1 + 1; r < r2; ++r) {
    screen.PutChar(r, c1, c.vertical);
    screen.PutChar(r, c2, c.vertical);
  }
}

}  // namespace

void DrawBox(Screen& screen, BoxLines lines, Rect box) {
  DrawLines(screen, lines == BoxLines::kSingle ? kSingleChars : kDoubleChars, box);
}

void TitledFrame(Screen& screen, std::string_view title) {
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kSingle, {1, 1, 23, 80});
  screen.SetColor(kBlack, kWhite);
  screen.Print(1, 1, std::string(80, ' '));
  // (80 - length) / 2 with halves to even is the centring on column 40.
  screen.Print(1, CentredColumn(40, title.size()), title);
  screen.SetColor(kGreen, kBlack);
}

}  // namespace dorva
