// The strings of real terminal types from the terminfo database, painted:
// no padding reaches the terminal, and the boxes are drawn in UTF-8 or in
// the terminal's line-drawing set as the locale's character set says.
#include "platform/terminal/terminfo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace dorva {
namespace {

TEST(TerminfoTest, PaddingIsDroppedAndEveryOtherDollarKept) {
  struct {
    const char* text;
    const char* sent;
  } kCases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"\x1b[5m$<2>", "\x1b[5m"},
      {"\x1b[?5h$<200/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},
      {"a$<1.5*>b$<3*/>c", "abc"},
      {"$5 $<> $<x> $<5", "$5 $<> $<x> $<5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WithoutPadding(c.text), c.sent);
  }
}

// What the painter sends to a terminal: every colour and attribute, the
// cursor in both shapes, boxes, a repaint of a change and of everything.
std::string PaintedBytes(const TerminalCapabilities& caps) {
  TerminalPainter painter(caps);
  Screen screen;
  screen.SetColor(14, 1);
  screen.Print(2, 1, "\xC9\xCD\xBB yellow on blue");
  screen.SetColor(28, 0);
  screen.Print(3, 1, "\xBA blinking light red \xB1\xDB");
  screen.SetColor(0, 7);
  screen.Print(4, 1, "\xC8\xCD\xBC black on grey");
  screen.Locate(10, 10);
  std::string bytes = painter.Paint(screen);
  screen.SetCursorSize(Screen::CursorSize::kBlock);
  screen.Print(5, 70, "changed");
  bytes += painter.Paint(screen);
  screen.ShowCursor(false);
  painter.Invalidate();
  bytes += painter.Paint(screen);
  return bytes;
}

TEST(TerminfoTest, TerminalTypesGetNoPaddingAndTheirLineDrawingSet) {
  // Every one moves the cursor with ESC [ row ; column H.
  struct {
    const char* type;
    const char* line_drawing_on;
  } kCases[] = {
      {"vt100", "\x0e"},  {"vt220", "\x1b(0"},  {"xterm", "\x1b(0"},
      {"screen", "\x0e"}, {"linux", "\x0e"},    {"tmux-256color", "\x0e"},
  };
  const TextEncoding ascii{false, {}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    for (const TextEncoding& encoding : {TextEncoding{}, ascii}) {
      SCOPED_TRACE(encoding.utf8 ? "UTF-8" : "ASCII");
      std::optional<TerminalCapabilities> caps = CapabilitiesOfTerminalType(c.type, encoding);
      ASSERT_TRUE(caps) << "the terminfo database has no " << c.type;
      std::string bytes = PaintedBytes(*caps);
      EXPECT_EQ(bytes.find("$<"), std::string::npos) << bytes;
      EXPECT_NE(bytes.find("yellow on blue"), std::string::npos);

      // A change in the colours in force: the move and the text alone.
      TerminalPainter painter(*caps);
      Screen screen;
      screen.ShowCursor(false);
      painter.Paint(screen);
      screen.Print(5, 5, "AB");
      EXPECT_EQ(painter.Paint(screen), "\x1b[5;5HAB");
      screen.Print(7, 1, "\xC9\xCD\xBB");
      if (encoding.utf8) {
        EXPECT_NE(bytes.find("╔═╗"), std::string::npos);
        EXPECT_EQ(painter.Paint(screen), "\x1b[7;1H╔═╗");
      } else {
        for (char byte : bytes) EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << bytes;
        EXPECT_EQ(painter.Paint(screen), std::string("\x1b[7;1H") + c.line_drawing_on + "lqk");
      }
    }
  }
}

TEST(TerminfoTest, UnknownTerminalTypeHasNoCapabilities) {
  EXPECT_FALSE(CapabilitiesOfTerminalType("dorva-no-such-terminal", TextEncoding{}));
}

// The C library's character-type locale for the time of a test.
class LocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = std::setlocale(LC_CTYPE, nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, before_.c_str()); }
  void Use(const char* locale) {
    ASSERT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << "no locale " << locale;
  }
  std::string before_;
};

TEST_F(LocaleTest, CLocaleDrawsBoxesWithTheLineDrawingSetAndUtf8AsBefore) {
  Use("C");
  TextEncoding c_locale = EncodingOfLocale();
  EXPECT_FALSE(c_locale.utf8);
  // Read once: a later change of the locale does not reach it.
  Use("C.UTF-8");
  TextEncoding utf8 = EncodingOfLocale();
  EXPECT_TRUE(utf8.utf8);
  ASSERT_TRUE(c_locale.in_locale);
  EXPECT_EQ(c_locale.in_locale(U'é'), std::nullopt);
  EXPECT_EQ(c_locale.in_locale(U'A'), 'A');

  Screen blank;
  blank.ShowCursor(false);
  Screen screen = blank;
  screen.Print(1, 1, "\xC9\xCD\xBB-\x82t\x82");
  struct {
    const char* name;
    const TextEncoding& encoding;
    const char* bytes;
  } kCases[] = {
      {"C", c_locale, "\x1b[1;1H\x1b(0lqk\x1b(B-ete"},
      {"C.UTF-8", utf8, "\x1b[1;1H╔═╗-été"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::optional<TerminalCapabilities> caps = CapabilitiesOfTerminalType("xterm", c.encoding);
    ASSERT_TRUE(caps);
    TerminalPainter painter(*caps);
    painter.Paint(blank);
    EXPECT_EQ(painter.Paint(screen), c.bytes);
  }
}

}  // namespace
}  // namespace dorva
