// The line editor under each of its rules, and the plain line input.
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// Feeds scripted keys to the line editor and compares how the edit ended, the text it returned,
// the echo on the screen and the sounds. The first table keeps the default rules, the second
// changes rules case by case, and the last test covers the plain line input. Beeps counts plain
// beeps alone, as the error tone is counted separately by the harness. The editor is called
// directly, not through Harness::Run, so a script that runs out before the edit ends throws
// ScriptEnd out of the test.
int Beeps(const Harness& h) {
  return static_cast<int>(std::count_if(h.speaker.sounds.begin(), h.speaker.sounds.end(),
                                        [](const auto& s) { return s.kind == RecordingSpeaker::Sound::kBeep; }));
}

// The rules the editor starts from: upper case, a blank typed first drops,
// no limit, and Tab, Delete and Backspace on an empty field cancel.
TEST(EditLineTest, ResultsOfEnterTabBackspaceAndLeft) {
  // A cancelled edit still returns what was typed: A then Tab gives kCancel with the text A.
  // Backspace and Left cancel only when the field is already empty.
  struct {
    const char* name;
    const char* keys;
    EditEnd end;
    std::string text;
  } kCases[] = {
      {"enter on empty", "<enter>", EditEnd::kEnter, ""},
      {"typed text upper-cased", "ka1<enter>", EditEnd::kEnter, "KA1"},
      {"leading blank vanishes", " a b<enter>", EditEnd::kEnter, "A B"},
      {"backspace on empty cancels", "<bs>", EditEnd::kCancel, ""},
      {"left on empty cancels", "<left>", EditEnd::kCancel, ""},
      {"backspace drops a character", "AB<bs><enter>", EditEnd::kEnter, "A"},
      {"left drops a character", "AB<left><enter>", EditEnd::kEnter, "A"},
      {"tab cancels whatever was typed", "A<tab>", EditEnd::kCancel, "A"},
      {"delete cancels", "A<del>", EditEnd::kCancel, "A"},
      {"other extended keys are ignored", "A<f3><up><enter>", EditEnd::kEnter, "A"},
      {"control characters are ignored", "A<c-a><esc>B<enter>", EditEnd::kEnter, "AB"},
      {"no limit", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ<enter>", EditEnd::kEnter,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh harness for each case, so neither unread keys nor recorded sounds carry over.
    Harness h;
    h.keys.Keys(c.keys);
    EditResult result = EditLine(h.platform, 11, 34, LineRules{});
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(Beeps(h), 0);
    EXPECT_EQ(h.ErrorTones(), 0);
  }
}

// One rule changed at a time from the rules above; `echo` is what the field
// (at row 5, column 1) shows when the edit ends.
TEST(EditLineTest, EachRuleAsItsParameterSays) {
  // Scripts without Enter show that the edit ends by itself: with a limit of 3, abcd ends at the
  // d. The limit counts kept characters only, so a blank that drops or vanishes uses none of it.
  struct {
    const char* name;
    LineRules rules;
    const char* keys;
    EditEnd end;
    std::string text;
    std::string echo;
    int beeps;
  } kCases[] = {
      {"the longest text is kept", {.max_length = 3}, "abc<enter>", EditEnd::kEnter, "ABC", "ABC", 0},
      {"one more character is too long, and neither shown nor kept", {.max_length = 3}, "abcd",
       EditEnd::kTooLong, "ABC", "ABC", 0},
      {"a blank past the limit is too long as well", {.max_length = 3}, "abc ", EditEnd::kTooLong,
       "ABC", "ABC", 0},
      {"a leading blank that drops does not count", {.max_length = 1}, " a<enter>", EditEnd::kEnter,
       "A", "A", 0},
      {"room made by backspace", {.max_length = 2}, "ab<bs>c<enter>", EditEnd::kEnter, "AC", "AC", 0},
      {"no room at all", {.max_length = 0}, "a", EditEnd::kTooLong, "", "", 0},
      {"case kept", {.letters = LetterCase::kKeep}, "/hO<enter>", EditEnd::kEnter, "/hO", "/hO", 0},
      {"case kept still drops a leading blank", {.letters = LetterCase::kKeep}, " aB<enter>",
       EditEnd::kEnter, "aB", "aB", 0},
      {"leading blanks kept", {.leading_blanks = LeadingBlanks::kKeep}, "  a<enter>", EditEnd::kEnter,
       "  A", "  A", 0},
      {"delete erases the text and its echo", {.del = KeyRule::kErase}, "abc<del>d<enter>",
       EditEnd::kEnter, "D", "D", 0},
      {"delete ignored", {.del = KeyRule::kIgnore}, "ab<del><enter>", EditEnd::kEnter, "AB", "AB", 0},
      {"delete beeps", {.del = KeyRule::kBeep}, "ab<del>c<enter>", EditEnd::kEnter, "ABC", "ABC", 1},
      {"tab ignored", {.tab = KeyRule::kIgnore}, "a<tab>b<enter>", EditEnd::kEnter, "AB", "AB", 0},
      {"tab erases", {.tab = KeyRule::kErase}, "ab<tab><enter>", EditEnd::kEnter, "", "", 0},
      {"backspace on empty beeps and the field stays", {.back_on_empty = KeyRule::kBeep},
       "<bs>a<bs><left>b<enter>", EditEnd::kEnter, "B", "B", 2},
      {"backspace on empty ignored", {.back_on_empty = KeyRule::kIgnore}, "<bs>a<enter>",
       EditEnd::kEnter, "A", "A", 0},
      {"blanks vanish wherever they are typed", {.blanks_vanish = true}, " a b  c <enter>",
       EditEnd::kEnter, "ABC", "ABC", 0},
      {"a vanishing blank is never too long", {.max_length = 2, .blanks_vanish = true},
       "ab <enter>", EditEnd::kEnter, "AB", "AB", 0},
      {"backspace on a text drops a character whatever the rule", {.back_on_empty = KeyRule::kBeep},
       "ab<bs><enter>", EditEnd::kEnter, "A", "A", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.keys.Keys(c.keys);
    // The field starts in column 1, so the whole row can be compared with the echo.
    EditResult result = EditLine(h.platform, 5, 1, c.rules);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.text, c.text);
    // Erased characters must leave the screen too: after abc, Delete and d the row reads D, not
    // DBC.
    EXPECT_EQ(h.screen.Row(5), c.echo);
    // In the case with two beeps, the first Backspace and the later Left each meet an empty field,
    // while the Backspace between them removes the a.
    EXPECT_EQ(Beeps(h), c.beeps);
    // A refused text is the caller's to answer: the editor neither sounds
    // the error tone nor writes anywhere but in its field.
    EXPECT_EQ(h.ErrorTones(), 0);
    for (int row = 1; row <= 25; ++row) {
      if (row == 5) continue;
      EXPECT_EQ(h.screen.Row(row), "") << "row " << row;
    }
  }
}

TEST(LineInputTest, EchoesAfterThePromptEscClearsBackspaceDrops) {
  Harness h;
  // Esc drops the 12 and Backspace the x. Left removes nothing here, unlike in EditLine, so the 4
  // stays and the result is 456.
  h.keys.Keys("12<esc>4<left>5x<bs>6<enter>");
  EXPECT_EQ(LineInput(h.platform, 7, 3, "Delay: "), "456");
  // The prompt begins in column 3, hence the two blanks, and the cleared 12 is gone from the row.
  EXPECT_EQ(h.screen.Row(7), "  Delay: 456");
}

}  // namespace
}  // namespace dorva
