// The reports program's box styles, its editor's rules and the key wait:
// the corner texts read as row and column, the titled frame's centring and
// the variables it leaves behind, a style outside the four drawing nothing,
// and what each key does to a typed line.
#include "reports/screen_primitives.h"

#include <gtest/gtest.h>

#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {
namespace {

using testing::Harness;

TEST(ReportBoxTest, SingleAndDoubleBoxesBetweenTheirCornerTexts) {
  Harness h;
  DrawReportBox(h.screen, ReportBox::kSingle, "02,03", "04,10");
  DrawReportBox(h.screen, ReportBox::kDouble, "06,29", "08,33");
  testing::ExpectScreen(h, R"(

  ┌──────┐
  │      │
  └──────┘

                            ╔═══╗
                            ║   ║
                            ╚═══╝
)");
}

TEST(ReportBoxTest, TitledFrameCentresItsTitleAndLeavesTheSingleBoxBehind) {
  struct {
    std::string title;
    int col;
  } kCases[] = {
      {"SET UP", 37},                    // (80 - 6) / 2
      {std::string(15, 'T'), 32},        // 32.5 rounds to the even 32
      {std::string(17, 'T'), 32},        // 31.5 rounds to the even 32
      {std::string(69, 'T'), 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    Harness h;
    ReportBox style = ReportBox::kTitledFrame;
    std::string top_left = "xx", bottom_right = c.title;
    h.screen.SetColor(kYellow, 0);
    DrawReportBox(h.screen, style, top_left, bottom_right);
    EXPECT_EQ(style, ReportBox::kSingle);
    EXPECT_EQ(top_left, "01,01");
    EXPECT_EQ(bottom_right, "23,80");
    EXPECT_EQ(h.Text(1, 1, 80), std::string(c.col - 1, ' ') + c.title +
                                    std::string(80 - (c.col - 1) - c.title.size(), ' '));
    EXPECT_EQ(h.Bg(1, 1), kWhite);
    EXPECT_EQ(h.Fg(1, c.col), 0);
    EXPECT_EQ(h.screen.At(23, 80).ch, 217);
    EXPECT_EQ(h.Fg(23, 80), kGreen);
    EXPECT_EQ(h.screen.foreground(), kGreen);
    EXPECT_EQ(h.screen.background(), 0);
  }
}

TEST(ReportBoxTest, MenuFrameIgnoresTheCornerTextsAndNamesTheProgramInCyan) {
  Harness a, b;
  DrawReportBox(a.screen, ReportBox::kMenuFrame, "05,05", "09,09");
  MenuFrame(b.screen);
  EXPECT_EQ(a.Dump(), b.Dump());
  EXPECT_EQ(a.screen.At(3, 40).ch, 209);
  EXPECT_EQ(a.screen.At(22, 80).ch, 217);
  EXPECT_EQ(a.Text(22, 38, 5), "DORVA");
  EXPECT_EQ(a.Fg(22, 38), kCyan);
}

// A style outside the four is the caller's mistake: nothing is drawn and
// nothing the caller passed is changed.
TEST(ReportBoxTest, StyleOutsideTheFourDrawsNothing) {
  for (int value : {0, 5, -1, 99}) {
    SCOPED_TRACE(value);
    Harness h;
    ReportBox style = static_cast<ReportBox>(value);
    std::string top_left = "02,02", bottom_right = "10,10";
    uint64_t before = h.screen.generation();
    DrawReportBox(h.screen, style, top_left, bottom_right);
    EXPECT_EQ(h.screen.generation(), before);
    EXPECT_EQ(static_cast<int>(style), value);
    EXPECT_EQ(top_left, "02,02");
    EXPECT_EQ(bottom_right, "10,10");
  }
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
