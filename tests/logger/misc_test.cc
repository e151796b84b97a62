// The logger's frames, key wait, line editor and date routine.
#include "logger/misc.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(TitledFrameTest, CentresTitleInBlackOnWhiteInsideGreenBox) {
  Harness h;
  TitledFrame(h.screen, "SET THE CLOCK TO UTC TIME");
  // 25 letters give 40 - 12.5 = 27.5, which goes to the even 28.
  EXPECT_EQ(h.Text(1, 28, 25), "SET THE CLOCK TO UTC TIME");
  EXPECT_EQ(h.Text(1, 27, 1), " ");
  EXPECT_EQ(h.Fg(1, 28), 0);
  EXPECT_EQ(h.Bg(1, 28), 15);
  EXPECT_EQ(h.Bg(1, 1), 15);
  EXPECT_EQ(h.Text(23, 1, 1), "\xC0");
  EXPECT_EQ(h.Text(23, 80, 1), "\xD9");
  EXPECT_EQ(h.Text(12, 1, 1), "\xB3");
  EXPECT_EQ(h.Fg(12, 80), kGreen);
  // The frame leaves green as the current colour, so whatever a caller prints next without setting
  // a colour comes out green.
  EXPECT_EQ(h.screen.foreground(), kGreen);

  TitledFrame(h.screen, "PRINTOUT");
  EXPECT_EQ(h.Text(1, 36, 8), "PRINTOUT");
}

TEST(DrawBoxTest, TitledStyleLeavesCallerVariablesAtTheSingleBox) {
  Harness h;
  int style = kTitledFrame;
  // In the titled style the last argument carries the title and not a corner.
  std::string tl = "", br = "OPTIONS MENU";
  DrawBox(h.screen, style, tl, br);
  // DrawBox changes its arguments: the titled style turns into a single box over rows 1 to 23, and
  // the title is replaced by that box's lower corner. A caller that needs the title or style again
  // must keep its own copy.
  EXPECT_EQ(style, kSingleBox);
  EXPECT_EQ(tl, "01,01");
  EXPECT_EQ(br, "23,80");
  h.screen.Clear();
  DrawBox(h.screen, kDoubleBox, "06,27", "12,51");
  EXPECT_EQ(h.Text(6, 27, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(h.Text(6, 51, 1), "\xBB");
  EXPECT_EQ(h.Text(12, 27, 1), "\xC8");
  EXPECT_EQ(h.Text(12, 51, 1), "\xBC");
  EXPECT_EQ(h.Text(9, 27, 1), "\xBA");
  EXPECT_EQ(h.Text(9, 28, 1), " ");
  h.screen.Clear();
  // A style that is not known draws nothing at all. The screen was cleared first, so row 6 would
  // show any part of a box.
  DrawBox(h.screen, 7, "06,27", "12,51");
  EXPECT_EQ(h.screen.Row(6), "");
}

TEST(WaitKeyTest, LettersComeBackInUpperCaseExtendedKeysUnchanged) {
  Harness h;
  h.keys.Wait(1).Press('y').Ext(scan::kF10);
  EXPECT_EQ(WaitKey(h.platform), "Y");
  EXPECT_EQ(WaitKey(h.platform), Extended(scan::kF10));
}

// An empty text means Enter on an empty field, and "/" means that the field was cancelled. Tab and
// Delete cancel at once, whatever was typed, while Backspace and Left do so only from an empty
// field. In the path field a typed '/' is an ordinary character.
TEST(EditLineTest, ResultsOfEnterTabBackspaceAndLeft) {
  struct {
    const char* name;
    std::vector<Key> keys;
    int field_code;
    std::string result;
  } kCases[] = {
      {"enter on empty", {Char(kEnter)}, kSetupField, ""},
      {"typed text upper-cased", {Char('k'), Char('a'), Char('1'), Char(kEnter)}, kSetupField, "KA1"},
      {"a path keeps its case", {Char('/'), Char('h'), Char('O'), Char(kEnter)}, kPathField, "/hO"},
      {"leading blank vanishes", {Char(' '), Char('a'), Char(' '), Char('b'), Char(kEnter)}, kSetupField, "A B"},
      {"backspace on empty cancels", {Char(kBackspace)}, kSetupField, "/"},
      {"left on empty cancels", {Extended(scan::kLeft)}, kSetupField, "/"},
      {"backspace drops a character", {Char('A'), Char('B'), Char(kBackspace), Char(kEnter)}, kSetupField, "A"},
      {"tab cancels whatever was typed", {Char('A'), Char(kTab)}, kSetupField, "/"},
      {"delete cancels", {Char('A'), Extended(scan::kDelete)}, kSetupField, "/"},
      {"other extended keys are ignored", {Char('A'), Extended(scan::F(3)), Char(kEnter)}, kSetupField, "A"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    for (const Key& k : c.keys) h.keys.Press(k);
    EXPECT_EQ(EditLine(h.platform, 11, 34, c.field_code), c.result);
  }
}

TEST(EditLineTest, FieldLimitsRefuseTheCharacterPastThem) {
  struct {
    int field_code;
    // The number of characters still accepted. The script types one more and no Enter, so it is
    // the extra character itself that ends the edit.
    int allowed;
    std::string result;
    // The first column inside the field's bracket, or 0 where the clearing is not checked.
    int blank_col;
  } kCases[] = {
      {kCallField, 11, "", 8},
      {kExch2Field, 5, "/", 27},
      {kExch3Field, 5, "/", 39},
      {kSentField, 6, "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.field_code);
    Harness h;
    // The row is filled with X so that a field that was really cleared can be told from one that
    // was blank before.
    h.screen.Print(21, 1, std::string(60, 'X'));
    h.keys.Type(std::string(c.allowed + 1, 'A'));
    EXPECT_EQ(EditLine(h.platform, 21, 9, c.field_code), c.result);
    EXPECT_EQ(h.Text(12, 63, 17), "    TOO  LONG    ");
    EXPECT_EQ(h.Fg(12, 63), kBlinkRed);
    EXPECT_EQ(h.ErrorTones(), 1);
    if (c.blank_col == 0) continue;
    EXPECT_EQ(h.Fg(21, c.blank_col), kGreen);
    EXPECT_EQ(h.Text(21, c.blank_col, 1), " ");
  }
  Harness h;
  // Exactly eleven letters and Enter are taken without a tone, which fixes the limit from the
  // other side.
  h.keys.Type(std::string(11, 'A')).Enter();
  EXPECT_EQ(EditLine(h.platform, 21, 9, kCallField), std::string(11, 'A'));
  EXPECT_EQ(h.ErrorTones(), 0);
}

TEST(DateAndDayNameTest, DayNamesAndDateTexts) {
  struct {
    // The date is given as month, day and year. The cases include a leap day and a first of March
    // in a common year, where a wrong day count for February would shift the weekday.
    const char* system_date;
    const char* date_text;
    const char* day;
  } kCases[] = {
      {"09-17-1991", "17 Sep 1991", "TUESDAY"},
      {"01-01-2000", "01 Jan 2000", "SATURDAY"},
      {"02-29-1992", "29 Feb 1992", "SATURDAY"},
      {"12-22-2026", "22 Dec 2026", "TUESDAY"},
      {"03-01-2026", "01 Mar 2026", "SUNDAY"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.system_date);
    DateAndDay d = DateAndDayName(c.system_date);
    EXPECT_EQ(d.date_text, c.date_text);
    EXPECT_EQ(d.day_name, c.day);
  }
}

TEST(CentredColumnTest, HalvesGoToEven) {
  // The centre less half the length: 40 - 13 = 27. An odd length leaves a half, which goes to the
  // even neighbour: 71 - 2.5 = 68.5 gives 68, and 40 - 3.5 = 36.5 gives 36.
  EXPECT_EQ(CentredColumn(40, 26), 27);
  EXPECT_EQ(CentredColumn(71, 4), 69);
  EXPECT_EQ(CentredColumn(71, 5), 68);
  EXPECT_EQ(CentredColumn(40, 7), 36);
}

}  // namespace
}  // namespace dorva
