// The box drawer and the titled frame: the corners read as row and column,
// and the title centred on column 40.
#include "ui/boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/expect_screen.h"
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

TEST(TitledFrameTest, CentresItsTitleWithHalvesToEvenAndLeavesTheColourGreen) {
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
    h.screen.SetColor(kYellow, 0);
    TitledFrame(h.screen, c.title);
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

TEST(DrawBoxTest, SingleAndDoubleBoxesBetweenTheirCorners) {
  Harness h;
  DrawBox(h.screen, BoxLines::kSingle, {2, 3, 4, 10});
  DrawBox(h.screen, BoxLines::kDouble, {6, 29, 8, 33});
  testing::ExpectScreen(h, R"(

  ┌──────┐
  │      │
  └──────┘

                            ╔═══╗
                            ║   ║
                            ╚═══╝
)");
}

TEST(DrawBoxTest, DoubleBoxLeavesItsInsideAlone) {
  Harness h;
  DrawBox(h.screen, BoxLines::kDouble, {6, 27, 12, 51});
  EXPECT_EQ(h.Text(6, 27, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(h.Text(6, 51, 1), "\xBB");
  EXPECT_EQ(h.Text(12, 27, 1), "\xC8");
  EXPECT_EQ(h.Text(12, 51, 1), "\xBC");
  EXPECT_EQ(h.Text(9, 27, 1), "\xBA");
  EXPECT_EQ(h.Text(9, 28, 1), " ");
}

}  // namespace
}  // namespace dorva
