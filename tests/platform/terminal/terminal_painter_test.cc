// The bytes the painter sends for a terminal with ANSI strings: changed cells
// only, the cheapest move, colours only where they change, and the cursor.
#include "platform/terminal/terminal_painter.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

// Strings written out so that the bytes read as what they do.
TerminalCapabilities Readable(int colours = 256) {
  TerminalCapabilities caps;
  caps.move_to = [](int row, int col) { return "<" + std::to_string(row) + "," + std::to_string(col) + ">"; };
  caps.column = [](int col) { return "<col " + std::to_string(col) + ">"; };
  if (colours > 0) {
    caps.colours = colours;
    caps.foreground = [](int colour) { return "<fg " + std::to_string(colour) + ">"; };
    caps.background = [](int colour) { return "<bg " + std::to_string(colour) + ">"; };
  }
  caps.plain = "<plain>";
  caps.blink = "<blink>";
  caps.bold = "<bold>";
  caps.reverse = "<rev>";
  caps.hide_cursor = "<hide>";
  caps.show_cursor = "<show>";
  caps.block_cursor = "<block>";
  caps.clear = "<clear>";
  return caps;
}

// A terminal of one byte a character whose line-drawing set is switched
// on and off by readable strings.
TerminalCapabilities Narrow(std::string_view acs_map, const CharacterEncoder& in_locale = {}) {
  TerminalCapabilities caps = Readable();
  caps.narrow = NarrowGlyphsFor(in_locale, acs_map);
  caps.line_drawing_on = "<acs>";
  caps.line_drawing_off = "<ascii>";
  return caps;
}

// The map of a terminal whose line-drawing set is the VT100's own.
constexpr std::string_view kVt100Map = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// Latin-1, a character set of one byte a character: the first 256 code points.
std::optional<char> Latin1(char32_t c) {
  if (c < 0x100) return static_cast<char>(c);
  return std::nullopt;
}

// A painter that has shown a blank screen with a hidden cursor, so that a
// test sees only what its own change costs.
struct Painted {
  explicit Painted(TerminalCapabilities caps = Readable()) : painter(std::move(caps)) {
    screen.ShowCursor(false);
    painter.Paint(screen);
  }
  std::string Paint() { return painter.Paint(screen); }
  Screen screen;
  TerminalPainter painter;
};

TEST(TerminalPainterTest, FirstPaintClearsAndShowsEveryCellThenNothingUntilAChange) {
  TerminalPainter painter(Readable());
  Screen screen;
  // Light grey on black, the blank cell's colours, before the clear; each
  // row from its start, as the place after column 80 is not trusted.
  std::string expected = "<plain><fg 7><bg 0><clear>";
  for (int row = 0; row < kScreenRows; ++row) expected += "<" + std::to_string(row) + ",0>" + std::string(80, ' ');
  EXPECT_EQ(painter.Paint(screen), expected + "<0,0><show>");
  EXPECT_EQ(painter.Paint(screen), "");
  // The same colours: a move and the text, after which the cursor stands.
  screen.Print(5, 5, "AB");
  EXPECT_EQ(painter.Paint(screen), "<4,4>AB");
}

TEST(TerminalPainterTest, MovesAreTheCheapestTheTerminalHas) {
  Painted p;
  p.screen.SetColor(7, 0);
  p.screen.Print(21, 8, "K");
  EXPECT_EQ(p.Paint(), "<20,7>K");
  p.screen.Print(21, 9, "1");  // right after the last cell painted: no move
  EXPECT_EQ(p.Paint(), "1");
  p.screen.Print(21, 20, "]");  // the same row: the column alone
  EXPECT_EQ(p.Paint(), "<col 19>]");
  p.screen.Print(3, 80, "X");
  p.screen.Print(4, 1, "Y");  // past column 80 the place is not trusted
  EXPECT_EQ(p.Paint(), "<2,79>X<3,0>Y");
}

TEST(TerminalPainterTest, ColoursAreSentOnlyWhereTheyChange) {
  struct {
    const char* name;
    int colours;
    int fg, bg;
    const char* bytes;
  } kCases[] = {
      {"yellow on black", 256, 14, 0, "<fg 11>"},
      {"black on white", 256, 0, 15, "<fg 0><bg 15>"},
      {"blinking light red", 256, 28, 0, "<blink><fg 9>"},
      {"light red, eight colours", 8, 12, 0, "<bold><fg 1>"},
      {"on blue, eight colours", 8, 7, 9, "<bg 4>"},
      {"on blue, no colours", 0, 7, 1, "<rev>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Painted p(Readable(c.colours));
    p.screen.SetColor(c.fg, c.bg);
    p.screen.Print(1, 1, "A");
    EXPECT_EQ(p.Paint(), std::string("<0,0>") + c.bytes + "A");
  }
}

TEST(TerminalPainterTest, SwitchingAnAttributeOffResetsAndSetsTheColoursAgain) {
  Painted p;
  p.screen.SetColor(29, 0);  // light magenta, blinking
  p.screen.Print(20, 7, "C");
  EXPECT_EQ(p.Paint(), "<19,6><blink><fg 13>C");
  p.screen.SetColor(13, 0);
  p.screen.Print(20, 8, "D");
  EXPECT_EQ(p.Paint(), "<plain><fg 13><bg 0>D");
}

TEST(TerminalPainterTest, CursorIsShownWhereTheScreenPutsItInItsShape) {
  Painted p;
  p.screen.Locate(15, 19);
  p.screen.ShowCursor(true);
  EXPECT_EQ(p.Paint(), "<14,18><show>");
  p.screen.SetCursorSize(Screen::CursorSize::kBlock);
  EXPECT_EQ(p.Paint(), "<show><block>");
  p.screen.ShowCursor(false);
  EXPECT_EQ(p.Paint(), "<hide>");
}

TEST(TerminalPainterTest, LastCellIsLeftAloneWhereWritingItScrolls) {
  TerminalCapabilities caps = Readable();
  caps.last_cell_scrolls = true;
  Painted p(caps);
  p.screen.Print(25, 79, "AB");
  EXPECT_EQ(p.Paint(), "<col 78>A");
}

TEST(TerminalPainterTest, InvalidatedPainterPaintsEverythingAgain) {
  Painted p;
  p.painter.Invalidate();
  std::string again = p.Paint();
  EXPECT_NE(again.find("<clear>"), std::string::npos);
  EXPECT_GE(again.size(), static_cast<size_t>(kScreenRows * kScreenCols));
}

TEST(TerminalPainterTest, CharactersGoInTheTerminalsCharacterSet) {
  // A double box, a dash, an accented letter, a quarter and the pi sign.
  const std::string text = "\xC9\xCD\xBB\xBA-\x82\xAC\xE3";
  struct {
    const char* name;
    TerminalCapabilities caps;
    const char* bytes;
  } kCases[] = {
      {"UTF-8", Readable(), "<2,0>╔═╗║-é¼π"},
      {"ASCII with the VT100 line-drawing set", Narrow(kVt100Map),
       "<2,0><acs>lqkx<ascii>-e?<acs>{"},
      {"ASCII, a set with lines only", Narrow("qqxx"), "<2,0>+<acs>q<ascii>+<acs>x<ascii>-e?p"},
      {"ASCII, a set of the terminal's own bytes", Narrow("lAqBkCxD"),
       "<2,0><acs>ABCD<ascii>-e?p"},
      {"ASCII without a line-drawing set", Narrow(""), "<2,0>+=+|-e?p"},
      // Latin-1 has the letter and the quarter, but no lines and no pi.
      {"Latin-1", Narrow(kVt100Map, Latin1), "<2,0><acs>lqkx<ascii>-\xE9\xBC<acs>{"},
      {"a locale that would give a control byte", Narrow("", [](char32_t) { return '\x07'; }),
       "<2,0>+=+|-e?p"},
  };
  for (auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Painted p(std::move(c.caps));
    p.screen.Print(3, 1, text);
    EXPECT_EQ(p.Paint(), c.bytes);
  }
}

TEST(TerminalPainterTest, LineDrawingSetIsKnownLeftWhenPlainAttributesLeaveIt) {
  struct {
    const char* name;
    const char* plain;
    const char* bytes;
  } kCases[] = {
      {"plain attributes leave the set", "<plain><ascii>",
       "<0,0><blink><acs>q<plain><ascii><fg 7><bg 0>A"},
      {"plain attributes keep the set", "<plain>", "<0,0><blink><acs>q<plain><fg 7><bg 0><ascii>A"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TerminalCapabilities caps = Narrow(kVt100Map);
    caps.plain = c.plain;
    Painted p(std::move(caps));
    p.screen.SetColor(23, 0);  // light grey, blinking
    p.screen.Print(1, 1, "\xC4");
    p.screen.SetColor(7, 0);
    p.screen.Print(1, 2, "A");
    EXPECT_EQ(p.Paint(), c.bytes);
  }
}

TEST(TerminalPainterTest, TextLeftOnTheTerminalNeedsNoLineDrawingSet) {
  const std::string text = "\xC9\xCD\xBB \x82";
  EXPECT_EQ(TerminalPainter(Readable()).PlainText(text), "╔═╗ é");
  EXPECT_EQ(TerminalPainter(Narrow(kVt100Map)).PlainText(text), "+=+ e");
  EXPECT_EQ(TerminalPainter(Narrow(kVt100Map, Latin1)).PlainText(text), "+=+ \xE9");
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// A terminal taller than the screen shows a second grid on the rows under
// it: its changes only, on the terminal's rows 25 and on (0-based), and
// only as many of its rows as the terminal has.
TEST(TerminalPainterTest, GridBelowTheScreenGoesOnTheRowsUnderIt) {
  Screen screen;
  screen.ShowCursor(false);
  Screen below;
  TerminalPainter painter(Readable());
  painter.Paint(screen, &below, 5, 30);
  below.SetColor(7, 0);
  below.Print(1, 1, "AB");
  below.Print(5, 80, "Z");  // the last cell of the last row that fits
  below.Print(6, 1, "X");   // a row the terminal does not have
  EXPECT_EQ(painter.Paint(screen, &below, 5, 30), "<25,0>AB<29,79>Z");
  // Nothing changed: nothing sent, and the screen's own cells as before.
  EXPECT_EQ(painter.Paint(screen, &below, 5, 30), "");
  screen.Print(1, 1, "C");
  EXPECT_EQ(painter.Paint(screen, &below, 5, 30), "<0,0>C");
}

TEST(TerminalPainterTest, LastCellOfATallerTerminalIsLeftAloneWhereItScrolls) {
  TerminalCapabilities caps = Readable();
  caps.last_cell_scrolls = true;
  Screen screen;
  screen.ShowCursor(false);
  Screen below;
  TerminalPainter painter(caps);
  painter.Paint(screen, &below, 2, 27);
  below.Print(2, 79, "YZ");
  // The first paint left the cursor on that row, so a column move reaches
  // column 78; Z, in the terminal's last cell, is not sent.
  EXPECT_EQ(painter.Paint(screen, &below, 2, 27), "<col 78>Y");
}

}  // namespace
}  // namespace dorva
