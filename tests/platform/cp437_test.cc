// The code page 437 table both ways.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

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

TEST(Cp437Test, EveryByteButZeroComesBackFromItsGlyph) {
  for (int byte = 1; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte);
  }
}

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
  EXPECT_EQ(Cp437ToUtf8(std::string("\0x", 2)), " x");
}

}  // namespace
}  // namespace dorva
