// The painter turns the screen buffer into the bytes that bring a terminal
// from what it shows to what the buffer holds: only the cells that changed,
// each reached by the shortest cursor movement the terminal has, with the
// colours set only where they differ from the ones in force. Nothing is
// reset at the end of a paint, so a typed character in the colours of the
// last change costs its move and itself. The terminal's own strings come in
// as capabilities, so a test can paint for a known terminal without one.
// Characters go as UTF-8, or, to a terminal whose character set has one
// byte a character, as that set's bytes with the boxes in its line-drawing
// set, switched on and off only where the next character needs it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/screen.h"

namespace dorva {

// How a terminal whose character set has one byte a character shows a
// code page 437 byte: the byte it is sent as, in the line-drawing set or
// in the normal one.
struct NarrowGlyph {
  char byte = '?';
  bool line_drawing = false;
};
using NarrowGlyphs = std::array<NarrowGlyph, 256>;

// The character set's own byte for a character, nullopt when it has none.
using CharacterEncoder = std::function<std::optional<char>(char32_t)>;

// The glyphs of a terminal that is not UTF-8: ASCII as itself; any other
// character as the byte `in_locale` gives it (empty function: none), else
// from the terminal's line-drawing set where `acs_map` (terminfo's acsc, the
// pairs of a VT100 line-drawing character and the terminal's own) holds its
// look, else as the nearest ASCII character.
NarrowGlyphs NarrowGlyphsFor(const CharacterEncoder& in_locale, std::string_view acs_map);

struct TerminalCapabilities {
  // Parametrised strings; rows and columns count from 0, as terminfo does.
  std::function<std::string(int row, int col)> move_to;
  std::function<std::string(int col)> column;   // empty function: none
  std::function<std::string(int colour)> foreground;  // empty: no colours
  std::function<std::string(int colour)> background;
  int colours = 0;           // 8 or 16 and more; 0 without colours
  std::string plain;         // all attributes off (colours to the terminal's own)
  std::string blink, bold, reverse;
  std::string hide_cursor, show_cursor, block_cursor;
  std::string clear;
  // Writing the last column of the last row scrolls the screen.
  bool last_cell_scrolls = false;
  // The glyphs of a terminal that is not UTF-8; without them the text goes
  // as UTF-8. The line-drawing set is switched on and off by its strings.
  std::optional<NarrowGlyphs> narrow;
  std::string line_drawing_on, line_drawing_off;
};

class TerminalPainter {
 public:
  explicit TerminalPainter(TerminalCapabilities capabilities) : caps_(std::move(capabilities)) {}

  // The bytes that show `screen`, cursor included.
  std::string Paint(const Screen& screen);
  // The same, with the first `below_rows` rows of `below` on the terminal's
  // rows under the screen; `terminal_rows` tells which is its last.
  std::string Paint(const Screen& screen, const Screen* below, int below_rows, int terminal_rows);
  // Forgets what the terminal shows: the next paint clears it and paints
  // every cell. For a new size, and after a shell had the terminal.
  void Invalidate() { valid_ = false; }
  // Code page 437 text as plain text for this terminal, without switching
  // character sets: for what is left on it once the program has ended.
  std::string PlainText(std::string_view bytes) const;

 private:
  struct Attributes {
    int fg = -1, bg = -1;  // terminal colours; -1 the terminal's own
    bool blink = false, bold = false, reverse = false;
    bool operator==(const Attributes&) const = default;
  };
  Attributes AttributesOf(const Cell& cell) const;
  void SetAttributes(const Attributes& wanted, std::string& out);
  void MoveTo(int row, int col, std::string& out);
  void PaintCursor(const Screen& screen, std::string& out);
  void PutGlyph(uint8_t byte, std::string& out);

  TerminalCapabilities caps_;
  std::array<Cell, kScreenRows * kScreenCols> painted_{};
  std::array<Cell, kScreenRows * kScreenCols> painted_below_{};
  bool valid_ = false;
  // Where the terminal's cursor is (0-based), -1 when it is not known.
  int row_ = -1, col_ = -1;
  Attributes current_;
  bool attributes_known_ = false;
  // The line-drawing set is in use: 1 yes, 0 no, -1 unknown.
  int line_drawing_ = -1;
  // The cursor as last shown: 0 hidden, 1 underline, 2 block; -1 unknown.
  int cursor_shape_ = -1;
};

}  // namespace dorva
