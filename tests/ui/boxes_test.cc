// The box drawer and the titled frame.
#include "ui/boxes.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

// Draws on the harness's screen and reads cells back, with line characters given as code page 437
// bytes. The title bar covers the top row of the box, so column 1 is white there; 25 characters
// start at 28, since 27.5 rounds to the even number.
TEST(TitledFrameTest, CentresTitleInBlackOnWhiteInsideGreenBox) {
  Harness h;
  TitledFrame(h.screen, "SET THE CLOCK TO UTC TIME");
  EXPECT_EQ(h.Text(1, 28, 25), "SET THE CLOCK TO UTC TIME");
  EXPECT_EQ(h.Text(1, 27, 1), " ");
  EXPECT_EQ(h.Fg(1, 28), 0);
  EXPECT_EQ(h.Bg(1, 28), 15);
  EXPECT_EQ(h.Bg(1, 1), 15);
  EXPECT_EQ(h.Text(23, 1, 1), "\xC0");
  EXPECT_EQ(h.Text(23, 80, 1), "\xD9");
  EXPECT_EQ(h.Text(12, 1, 1), "\xB3");
  EXPECT_EQ(h.Fg(12, 80), kGreen);
  EXPECT_EQ(h.screen.foreground(), kGreen);

  TitledFrame(h.screen, "PRINTOUT");
  EXPECT_EQ(h.Text(1, 36, 8), "PRINTOUT");
}

// The variables choose the overload taking references: br carries the title in and the corner out.
TEST(DrawBoxTest, TitledStyleLeavesCallerVariablesAtTheSingleBox) {
  Harness h;
  int style = kTitledFrame;
  std::string tl = "", br = "OPTIONS MENU";
  DrawBox(h.screen, style, tl, br);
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
  // Style 7 is none of the known ones, so nothing is drawn.
  DrawBox(h.screen, 7, "06,27", "12,51");
  EXPECT_EQ(h.screen.Row(6), "");
}

}  // namespace
}  // namespace dorva
