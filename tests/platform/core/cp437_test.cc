// The code page 437 table both ways.
#include "platform/core/cp437.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

// Bytes below 32 show as signs, not as control codes: 1 is a face and 27 an arrow. Bytes 0 and 32
// both show as a blank, and 255 as a no-break space.
TEST(Cp437Test, BytesShowAsThePcDrewThem) {
  struct {
    int byte;
    char32_t shown;
  } kCases[] = {
      {0, U' '},    {1, U'☺'},    {3, U'♥'},    {27, U'←'},   {32, U' '},   {65, U'A'},
      {126, U'~'},  {127, U'⌂'},  {130, U'é'},  {158, U'₧'},  {172, U'¼'},  {176, U'░'},
      {179, U'│'},  {191, U'┐'},  {196, U'─'},  {201, U'╔'},  {205, U'═'},  {217, U'┘'},
      {219, U'█'},  {225, U'ß'},  {227, U'π'},  {248, U'°'},  {254, U'■'},  {255, U'\u00a0'},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.byte)), c.shown);
  }
}

// Zero is left out because it shares the blank with 32, and the way back gives 32. Byte 255 does
// return, since its no-break space is a character apart.
TEST(Cp437Test, EveryByteButZeroComesBackFromItsGlyph) {
  for (int byte = 1; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte);
  }
}

// The way back accepts more than the table's own glyphs: a typed Greek beta finds 225, the byte
// that shows as the German sharp s. Characters without a byte give an empty result, not a
// substitute.
TEST(Cp437Test, TypedCharactersFindTheirByteOrNone) {
  struct {
    char32_t typed;
    std::optional<uint8_t> byte;
  } kCases[] = {
      {U' ', 32},       {U'a', 97},        {U'Ä', 142},      {U'ñ', 164},  {U'¼', 172},
      {U'β', 225},      {U'€', std::nullopt}, {U'ő', std::nullopt}, {U'中', std::nullopt},
      {U'\u0001', std::nullopt},  // a control code is no character
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.typed));
    EXPECT_EQ(UnicodeToCp437(c.typed), c.byte);
  }
}

TEST(Cp437Test, TextBecomesUtf8) {
  EXPECT_EQ(Cp437ToUtf8("A\xc9\xcd\xbb \xac\x01"), "A\u2554\u2550\u2557 \u00bc\u263a");
  // The length is given because a string built from the bare literal would end at the zero byte.
  // That byte comes out as a blank.
  EXPECT_EQ(Cp437ToUtf8(std::string("\0x", 2)), " x");
}

// Accented letters fall back to the bare letter, shades and lines to a rough likeness, and 0xAC,
// the quarter sign, to a question mark.
TEST(Cp437Test, AsciiLooksLikeTheGlyph) {
  struct {
    int byte;
    char ascii;
  } kCases[] = {
      {0, ' '},     {'A', 'A'},   {'~', '~'},   {0x7F, '^'},  {0x82, 'e'},  {0x8E, 'A'},
      {0x9A, 'U'},  {0xA4, 'n'},  {0xAC, '?'},  {0xB0, '.'},  {0xB3, '|'},  {0xBA, '|'},
      {0xBF, '+'},  {0xC4, '-'},  {0xC5, '+'},  {0xC7, '+'},  {0xC9, '+'},  {0xCD, '='},
      {0xDB, '#'},  {0xE1, 'B'},  {0xF1, '+'},  {0xF8, 'o'},  {0xFE, '#'},  {0xFF, ' '},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(Cp437ToAscii(static_cast<uint8_t>(c.byte)), c.ascii);
  }
  // Whatever the byte, a character that prints and moves one column.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    char c = Cp437ToAscii(static_cast<uint8_t>(byte));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F);
  }
}

// The letters are those of the VT100 line drawing set, which has single lines only, so single and
// double bytes share a letter. The full block's '0' is a character, distinct from the 0 that means
// none. A plain 'q' gives 0, although the same letter draws the horizontal line.
TEST(Cp437Test, BoxesAndSignsHaveTheirLineDrawingCharacter) {
  struct {
    const char* name;
    int byte;
    char drawn;  // 0: none
  } kCases[] = {
      {"single horizontal", 0xC4, 'q'}, {"double horizontal", 0xCD, 'q'},
      {"single vertical", 0xB3, 'x'},   {"double vertical", 0xBA, 'x'},
      {"upper left", 0xC9, 'l'},        {"upper right", 0xBF, 'k'},
      {"lower left", 0xC8, 'm'},        {"lower right", 0xBC, 'j'},
      {"tee to the right", 0xC7, 't'},  {"tee to the left", 0xB6, 'u'},
      {"tee up", 0xCF, 'v'},            {"tee down", 0xC2, 'w'},
      {"crossing", 0xD7, 'n'},          {"medium shade", 0xB1, 'a'},
      {"full block", 0xDB, '0'},        {"degree", 0xF8, 'f'},
      {"plus-minus", 0xF1, 'g'},        {"pound", 0x9C, '}'},
      {"letter", 'q', 0},               {"accented letter", 0x82, 0},
      {"half block", 0xDC, 0},          {"blank", 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cp437ToLineDrawing(static_cast<uint8_t>(c.byte)), c.drawn);
  }
}

}  // namespace
}  // namespace dorva
