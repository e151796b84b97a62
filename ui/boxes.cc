// The box drawer. Corners and lines go into the cell buffer as code page 437
// line characters; the titled frame is the single-line box with a title bar
// drawn over its top row.
#include "ui/boxes.h"

#include <charconv>
#include <cstdint>

#include "ui/colours.h"
#include "ui/date_line.h"

namespace dorva {

namespace {

struct BoxChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, vertical, horizontal;
};

constexpr BoxChars kSingleChars{218, 191, 192, 217, 179, 196};
constexpr BoxChars kDoubleChars{201, 187, 200, 188, 186, 205};

// The number a corner text starts with, after any blanks; 0 when none.
int LeadingNumber(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  if (text[start] == '+') ++start;
  int n = 0;
  std::from_chars(text.data() + start, text.data() + text.size(), n);
  return n;
}

// The row is the number before the comma, the column that of the last two
// characters.
int CornerRow(std::string_view corner) { return LeadingNumber(corner); }
int CornerCol(std::string_view corner) {
  return LeadingNumber(corner.size() >= 2 ? corner.substr(corner.size() - 2) : corner);
}

void DrawLines(Screen& screen, const BoxChars& c, int r1, int c1, int r2, int c2) {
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

void DrawBox(Screen& screen, int& style, std::string& top_left, std::string& bottom_right) {
  if (style == kSingleBox || style == kDoubleBox) {
    DrawLines(screen, style == kSingleBox ? kSingleChars : kDoubleChars, CornerRow(top_left),
              CornerCol(top_left), CornerRow(bottom_right), CornerCol(bottom_right));
    return;
  }
  if (style != kTitledFrame) return;
  std::string title = bottom_right;
  screen.SetColor(kGreen, 0);
  style = kSingleBox;
  top_left = "01,01";
  bottom_right = "23,80";
  DrawBox(screen, style, top_left, bottom_right);
  screen.SetColor(0, kWhite);
  screen.Print(1, 1, std::string(80, ' '));
  // (80 - length) / 2 with halves to even is the centring on column 40.
  screen.Print(1, CentredColumn(40, title.size()), title);
  screen.SetColor(kGreen, 0);
}

void DrawBox(Screen& screen, int style, std::string_view top_left, std::string_view bottom_right) {
  std::string tl(top_left), br(bottom_right);
  DrawBox(screen, style, tl, br);
}

void TitledFrame(Screen& screen, std::string_view title) { DrawBox(screen, kTitledFrame, "", title); }

}  // namespace dorva
