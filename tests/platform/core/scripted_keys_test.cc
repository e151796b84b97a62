// The test machine's written key notation and its golden screen check.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

std::vector<Key> KeysOf(std::string_view notation) {
  Harness h;
  h.keys.Keys(notation);
  std::vector<Key> keys;
  while (!h.keys.empty()) keys.push_back(h.keys.Poll());
  return keys;
}

TEST(ScriptedKeysTest, NotationNamesEveryKindOfKey) {
  struct {
    const char* notation;
    std::vector<Key> keys;
  } kCases[] = {
      {"W1aw", {Key::Char('W'), Key::Char('1'), Key::Char('a'), Key::Char('w')}},
      {"<enter><esc><tab><bs>", {Key::kEnter, Key::kEsc, Key::kTab, Key::kBackspace}},
      {"<up><down><left><right>",
       {Key::kUp, Key::kDown, Key::kLeft, Key::kRight}},
      {"<del><ins><home><end><pgup><pgdn><s-tab>",
       {Key::kDelete, Key::kInsert, Key::kHome, Key::kEnd,
        Key::kPgUp, Key::kPgDn, Key::kShiftTab}},
      {"<f1><f10><f12>", {Key::Extended(59), Key::Extended(68), Key::Extended(134)}},
      {"<s-f1><c-f1><c-f10><a-f2>", {Key::Extended(84), Key::Extended(94), Key::Extended(103), Key::Extended(105)}},
      {"<a-a><a-o><c-c><c-o>", {Key::Extended(30), Key::Extended(24), Key::Char(3), Key::Char(15)}},
      {"<lt>x>", {Key::Char('<'), Key::Char('x'), Key::Char('>')}},
      {"a<b", {Key::Char('a'), Key::Char('<'), Key::Char('b')}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.notation);
    EXPECT_EQ(KeysOf(c.notation), c.keys);
  }
}

TEST(ScriptedKeysTest, UnknownNameIsRefused) {
  Harness h;
  EXPECT_THROW(h.keys.Keys("<f13>"), std::invalid_argument);
  EXPECT_THROW(h.keys.Keys("<x-f1>"), std::invalid_argument);
  EXPECT_THROW(h.keys.Keys("<hello>"), std::invalid_argument);
}

TEST(ExpectScreenTest, ComparesTrimmedRowsInUtf8AndNamesTheFirstDifference) {
  Harness h;
  h.screen.Print(2, 3, "\xC9\xCD\xBB ok   ");
  testing::ExpectScreen(h, R"(

  ╔═╗ ok
)");
  EXPECT_NONFATAL_FAILURE(testing::ExpectScreen(h, "\n\n  ╔═╗ no\n"), "row 2 differs");
  EXPECT_NONFATAL_FAILURE(testing::ExpectScreen(h, "\n\n  ╔═╗ ok\nmore\n"), "row 3 differs");
}

TEST(ExpectScreenTest, VisibleScreenShowsACellInItsBackgroundColourAsABlank) {
  Harness h;
  h.screen.Print(1, 1, "CT MA ME");
  h.screen.SetColor(0, 0);
  h.screen.Print(1, 3, " MA ");
  h.screen.SetColor(16 + 4, 4);  // blinking red on red
  h.screen.Print(1, 8, "E");
  testing::ExpectVisibleScreen(h, "\nCT    M\n");
  testing::ExpectScreen(h, "\nCT MA ME\n");
}

}  // namespace
}  // namespace dorva
