// The reports program's menu frame, its editor's rules and the key wait:
// the joints of the menu frame and what each key does to a typed line.
#include "reports/screen_primitives.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(MenuFrameTest, TitleBoxInTheTopLineAndTheProgramNamedInCyan) {
  Harness a;
  MenuFrame(a.screen);
  EXPECT_EQ(a.screen.At(1, 30).ch, 201);
  EXPECT_EQ(a.screen.At(2, 30).ch, 182);
  EXPECT_EQ(a.screen.At(3, 40).ch, 209);
  EXPECT_EQ(a.screen.At(22, 80).ch, 217);
  EXPECT_EQ(a.Text(22, 38, 5), "DORVA");
  EXPECT_EQ(a.Fg(22, 38), kCyan);
}

TEST(ReportLineTest, EachKeyAsTheEditorsRulesSay) {
  struct {
    const char* keys;
    std::string text;
    int beeps;
  } kCases[] = {
      {"c:\\x<enter>", "C:\\X", 0},
      {"a b  c <enter>", "ABC", 0},          // typed blanks vanish
      {"<bs>a<enter>", "A", 1},              // Backspace on an empty field beeps
      {"<left><left><enter>", "", 2},
      {"ab<bs>c<left>d<enter>", "AD", 0},
      {"abc<del>x<enter>", "X", 0},          // Delete erases the text
      {"a<f1><up><esc><tab>b<enter>", "AB", 0},
      {"<enter>", "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.keys);
    Harness h;
    h.keys.Keys(c.keys);
    EditResult result{EditEnd::kCancel, ""};
    EXPECT_TRUE(h.Run([&] { result = EditLine(h.platform, 5, 10, kReportLine); }));
    EXPECT_EQ(result.end, EditEnd::kEnter);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(static_cast<int>(h.speaker.sounds.size()), c.beeps);
  }
}

// Delete blanks 40 columns wherever the text ends, and no more; there is no
// length limit.
TEST(ReportLineTest, DeleteErasesFortyColumnsAndTextHasNoLimit) {
  Harness h;
  h.screen.Print(5, 10, std::string(60, '#'));
  h.keys.Keys("ab<del>").Do([&] {
    EXPECT_EQ(h.Text(5, 10, 40), std::string(40, ' '));
    EXPECT_EQ(h.Text(5, 50, 20), std::string(20, '#'));
  });
  std::string long_text(300, 'q');
  h.keys.Type(long_text).Enter();
  EditResult result{EditEnd::kCancel, ""};
  EXPECT_TRUE(h.Run([&] { result = EditLine(h.platform, 5, 10, kReportLine); }));
  EXPECT_EQ(result.text, std::string(300, 'Q'));
  EXPECT_EQ(h.Text(5, 10, 71), std::string(71, 'Q'));
}

TEST(ReportKeyWaitTest, LettersComeBackInUpperCaseAndEscapeAsItself) {
  Harness h;
  h.keys.Press('a').Press(Key::kEsc).Ext(scan::kF1);
  Key a, esc, f1;
  h.Run([&] {
    a = WaitKey(h.platform);
    esc = WaitKey(h.platform);
    f1 = WaitKey(h.platform);
  });
  EXPECT_EQ(a, Key::Letter('A'));
  EXPECT_EQ(esc, Key::kEsc);
  EXPECT_EQ(f1, Key::Extended(scan::kF1));
}

}  // namespace
}  // namespace dorva
