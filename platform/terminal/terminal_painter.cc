// Painting the screen buffer as terminal bytes.
#include "platform/terminal/terminal_painter.h"

#include <algorithm>

#include "platform/core/cp437.h"

namespace dorva {

namespace {

// DOS colour 0-7 (black, blue, green, cyan, red, magenta, brown, light grey)
// to the terminal colour of the same look (black, red, green, yellow, blue,
// magenta, cyan, white); 8-15 are their bright forms.
int TerminalColour(int dos) {
  static constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[dos & 7] + (dos >= 8 ? 8 : 0);
}

}  // namespace

NarrowGlyphs NarrowGlyphsFor(const CharacterEncoder& in_locale, std::string_view acs_map) {
  // The terminal's byte for each VT100 line-drawing character it has.
  std::array<char, 128> drawn{};
  for (size_t i = 0; i + 1 < acs_map.size(); i += 2) {
    const auto vt100 = static_cast<unsigned char>(acs_map[i]);
    if (vt100 < drawn.size()) drawn[vt100] = acs_map[i + 1];
  }
  NarrowGlyphs glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    NarrowGlyph& glyph = glyphs[b];
    glyph.byte = Cp437ToAscii(b);
    if (byte >= 0x20 && byte < 0x7F) continue;
    // The locale's own byte, where its character set has this character:
    // never a control byte below 32, which would move the cursor or worse.
    if (in_locale) {
      std::optional<char> own = in_locale(Cp437ToUnicode(b));
      if (own && static_cast<unsigned char>(*own) >= 0x20 && *own != 0x7F) {
        glyph.byte = *own;
        continue;
      }
    }
    const auto letter = static_cast<unsigned char>(Cp437ToLineDrawing(b));
    if (letter != 0 && drawn[letter] != 0) glyph = {drawn[letter], true};
  }
  return glyphs;
}

TerminalPainter::Attributes TerminalPainter::AttributesOf(const Cell& cell) const {
  Attributes a;
  int fg = cell.fg & 15;
  int bg = cell.bg & 15;
  a.blink = (cell.fg & 16) != 0;
  if (caps_.colours == 0 || !caps_.foreground) {
    a.reverse = bg != 0;
    return a;
  }
  if (caps_.colours < 16) {
    // Eight colours: bright foregrounds are drawn bold, bright backgrounds
    // in their dark form.
    a.bold = fg >= 8;
    fg &= 7;
    bg &= 7;
  }
  a.fg = TerminalColour(fg);
  a.bg = TerminalColour(bg);
  return a;
}

void TerminalPainter::SetAttributes(const Attributes& wanted, std::string& out) {
  if (attributes_known_ && current_ == wanted) return;
  // An attribute can only be switched off with all of them, which also
  // gives the colours back to the terminal.
  bool off = !attributes_known_ || (current_.blink && !wanted.blink) || (current_.bold && !wanted.bold) ||
             (current_.reverse && !wanted.reverse);
  if (off) {
    out += caps_.plain;
    current_ = Attributes{};
    // Most terminals' string for plain attributes also leaves the
    // line-drawing set; where it does not, the set in use is not known.
    if (line_drawing_ != 0) {
      line_drawing_ = !caps_.line_drawing_off.empty() &&
                              caps_.plain.find(caps_.line_drawing_off) != std::string::npos
                          ? 0
                          : -1;
    }
  }
  if (wanted.blink && !current_.blink) out += caps_.blink;
  if (wanted.bold && !current_.bold) out += caps_.bold;
  if (wanted.reverse && !current_.reverse) out += caps_.reverse;
  if (wanted.fg != current_.fg && wanted.fg >= 0) out += caps_.foreground(wanted.fg);
  if (wanted.bg != current_.bg && wanted.bg >= 0) out += caps_.background(wanted.bg);
  current_ = wanted;
  attributes_known_ = true;
}

void TerminalPainter::MoveTo(int row, int col, std::string& out) {
  if (row == row_ && col == col_) return;
  if (row == row_ && caps_.column) {
    out += caps_.column(col);
  } else {
    out += caps_.move_to(row, col);
  }
  row_ = row;
  col_ = col;
}

void TerminalPainter::PaintCursor(const Screen& screen, std::string& out) {
  int shape = !screen.cursor_visible()                                     ? 0
              : screen.cursor_size() == Screen::CursorSize::kBlock ? 2
                                                                           : 1;
  if (shape != 0) {
    MoveTo(std::clamp(screen.cursor_row(), 1, kScreenRows) - 1,
           std::clamp(screen.cursor_col(), 1, kScreenCols) - 1, out);
  }
  if (shape == cursor_shape_) return;
  if (shape == 0) {
    out += caps_.hide_cursor;
  } else {
    out += caps_.show_cursor;
    if (shape == 2) out += caps_.block_cursor;
  }
  cursor_shape_ = shape;
}

void TerminalPainter::PutGlyph(uint8_t byte, std::string& out) {
  if (!caps_.narrow) {
    out += Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    return;
  }
  const NarrowGlyph& glyph = (*caps_.narrow)[byte];
  if (glyph.line_drawing && line_drawing_ != 1) {
    out += caps_.line_drawing_on;
    line_drawing_ = 1;
  } else if (!glyph.line_drawing && line_drawing_ != 0) {
    out += caps_.line_drawing_off;
    line_drawing_ = 0;
  }
  out += glyph.byte;
}

std::string TerminalPainter::PlainText(std::string_view bytes) const {
  if (!caps_.narrow) return Cp437ToUtf8(bytes);
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    const NarrowGlyph& glyph = (*caps_.narrow)[byte];
    text += glyph.line_drawing ? Cp437ToAscii(byte) : glyph.byte;
  }
  return text;
}

std::string TerminalPainter::Paint(const Screen& screen) { return Paint(screen, nullptr, 0, kScreenRows); }

std::string TerminalPainter::Paint(const Screen& screen, const Screen* below, int below_rows,
                                   int terminal_rows) {
  std::string out;
  const bool was_valid = valid_;
  if (!valid_) {
    attributes_known_ = false;
    line_drawing_ = -1;
    SetAttributes(AttributesOf(Cell{}), out);
    out += caps_.clear;
    row_ = col_ = -1;
    cursor_shape_ = -1;
  }
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    const int row = i / kScreenCols, col = i % kScreenCols;
    const Cell& cell = screen.At(row + 1, col + 1);
    if (valid_ && cell == painted_[static_cast<size_t>(i)]) continue;
    painted_[static_cast<size_t>(i)] = cell;
    if (caps_.last_cell_scrolls && i == kScreenRows * kScreenCols - 1) continue;
    MoveTo(row, col, out);
    SetAttributes(AttributesOf(cell), out);
    PutGlyph(cell.ch, out);
    // After the last column the terminal's cursor waits to wrap, which
    // terminals treat differently: its place is taken as unknown.
    if (col + 1 == kScreenCols) {
      row_ = col_ = -1;
    } else {
      ++col_;
    }
  }
  // The rows below are cleared with the rest by an invalid paint, and only
  // their changes are sent after it.
  if (below != nullptr) {
    below_rows = std::clamp(below_rows, 0, kScreenRows);
    for (int i = 0; i < below_rows * kScreenCols; ++i) {
      const int row = i / kScreenCols, col = i % kScreenCols;
      const Cell& cell = below->At(row + 1, col + 1);
      if (was_valid && cell == painted_below_[static_cast<size_t>(i)]) continue;
      painted_below_[static_cast<size_t>(i)] = cell;
      if (caps_.last_cell_scrolls && kScreenRows + row == terminal_rows - 1 && col + 1 == kScreenCols) continue;
      MoveTo(kScreenRows + row, col, out);
      SetAttributes(AttributesOf(cell), out);
      PutGlyph(cell.ch, out);
      if (col + 1 == kScreenCols) {
        row_ = col_ = -1;
      } else {
        ++col_;
      }
    }
  }
  valid_ = true;
  PaintCursor(screen, out);
  return out;
}

}  // namespace dorva
