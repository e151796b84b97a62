// The key type: its named keys are the characters and scan codes the PC
// gave them, a character never equals an extended key with the same code,
// and the upper-casing of the key wait touches letters only.
#include "platform/core/keys.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace dorva {
namespace {

TEST(KeyTest, NamedKeysAreThePcCharactersAndScanCodes) {
  struct Case {
    const char* name;
    Key key;
    bool extended;
    int code;  // the character, or the scan code of an extended key
  } const kCases[] = {
      {"Enter", Key::kEnter, false, 13},
      {"Esc", Key::kEsc, false, 27},
      {"Backspace", Key::kBackspace, false, 8},
      {"Tab", Key::kTab, false, 9},
      {"space", Key::kSpace, false, 32},
      {"Ctrl-A", Key::Ctrl('A'), false, 1},
      {"Ctrl-O", Key::Ctrl('O'), false, 15},
      {"letter Y", Key::Letter('Y'), false, 'Y'},
      {"Shift-Tab", Key::kShiftTab, true, 15},
      {"Home", Key::kHome, true, 71},
      {"Up", Key::kUp, true, 72},
      {"PgUp", Key::kPgUp, true, 73},
      {"Left", Key::kLeft, true, 75},
      {"Right", Key::kRight, true, 77},
      {"End", Key::kEnd, true, 79},
      {"Down", Key::kDown, true, 80},
      {"PgDn", Key::kPgDn, true, 81},
      {"Ins", Key::kInsert, true, 82},
      {"Del", Key::kDelete, true, 83},
      {"F1", Key::F(1), true, 59},
      {"F10", Key::F(10), true, 68},
      {"F11", Key::F(11), true, 133},
      {"F12", Key::F(12), true, 134},
      {"Shift-F1", Key::ShiftF(1), true, 84},
      {"Shift-F12", Key::ShiftF(12), true, 136},
      {"Ctrl-F1", Key::CtrlF(1), true, 94},
      {"Ctrl-F10", Key::CtrlF(10), true, 103},
      {"Ctrl-F11", Key::CtrlF(11), true, 137},
      {"Alt-F1", Key::AltF(1), true, 104},
      {"Alt-F12", Key::AltF(12), true, 140},
      {"Alt-A", Key::Alt('A'), true, 30},
      {"Alt-M", Key::Alt('M'), true, 50},
      {"Alt-Z", Key::Alt('Z'), true, 44},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.key.IsNone());
    EXPECT_EQ(c.key.IsExtended(), c.extended);
    EXPECT_EQ(c.key.IsChar(), !c.extended);
    if (c.extended) {
      EXPECT_EQ(c.key.Scan(), c.code);
      EXPECT_EQ(c.key.Character(), '\0');
      EXPECT_EQ(c.key.Text(), "");
    } else {
      EXPECT_EQ(static_cast<unsigned char>(c.key.Character()), c.code);
      EXPECT_EQ(c.key.Scan(), 0);
      EXPECT_EQ(c.key.Text(), std::string(1, static_cast<char>(c.code)));
    }
  }
}

// The PC's extended keys came as a zero byte and a scan code, so F1 (scan
// code 59) was never the character ';' (code 59), nor Up (72) the letter H.
TEST(KeyTest, ACharacterIsNeverTheExtendedKeyOfTheSameCode) {
  EXPECT_NE(Key::Char(';'), Key::F(1));
  EXPECT_NE(Key::Letter('H'), Key::kUp);
  EXPECT_NE(Key::Char(15), Key::kShiftTab);
  EXPECT_NE(Key::Char(0), Key());
  EXPECT_NE(Key::Extended(0), Key());
  EXPECT_EQ(Key::Extended(72), Key::kUp);
  EXPECT_TRUE(Key().IsNone());
  EXPECT_EQ(Key().Text(), "");
}

TEST(KeyTest, UpperRaisesLettersOnly) {
  struct Case {
    Key key;
    Key upper;
  } const kCases[] = {
      {Key::Char('a'), Key::Letter('A')}, {Key::Char('z'), Key::Letter('Z')},
      {Key::Letter('Q'), Key::Letter('Q')}, {Key::Char('5'), Key::Char('5')},
      {Key::Char('{'), Key::Char('{')},  // the byte after 'z'
      {Key::Char('`'), Key::Char('`')},  // the byte before 'a'
      {Key::Char('\x82'), Key::Char('\x82')},  // an accented letter of code page 437
      {Key::Extended('a'), Key::Extended('a')}, {Key::F(1), Key::F(1)}, {Key(), Key()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.key.Character()) + 1000 * c.key.Scan());
    EXPECT_EQ(c.key.Upper(), c.upper);
  }
}

}  // namespace
}  // namespace dorva
