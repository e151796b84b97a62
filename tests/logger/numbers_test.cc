// Band and mode contact counts: counting a contact in its cell, the counts
// drawn into the chart with the current cell highlighted, the total on
// row 7 and the VOICE count.
#include "logger/numbers.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "logger/main_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

class NumbersTest : public ::testing::Test {
 protected:
  void SetUp() override { RedrawMainScreen(h.platform, state); }

  // A contact logged on a band and mode, as the loop counts it.
  void Log(int band, int mode) {
    state.band_code = band;
    state.mode_code = mode;
    ++state.contact_count;
    BandModeCounts(h.screen, state, kCountAndDraw);
    BandModeCounts(h.screen, state, kShowTotal);
    BandModeCounts(h.screen, state, kVoiceCount);
  }
  void MoveTo(int band, int mode) {
    state.band_code = band;
    state.mode_code = mode;
  }

  Harness h;
  LoggerState state;
};

TEST_F(NumbersTest, FirstContactOnTwentyMetreCwIsShownHighlighted) {
  Log(13, 18);
  EXPECT_EQ(h.Text(13, 18, 3), " 1 ");
  EXPECT_EQ(h.Fg(13, 18), 0);
  EXPECT_EQ(h.Bg(13, 18), kWhite);
  EXPECT_EQ(h.Text(7, 70, 2), " 1");
  EXPECT_EQ(state.voice_count, 0);
}

TEST_F(NumbersTest, CountsOfOtherCellsAreDrawnPlainAndTheCurrentOneHighlighted) {
  Log(15, 12);
  Log(15, 12);
  Log(15, 12);
  Log(13, 18);
  EXPECT_EQ(h.Text(15, 12, 2), " 3");
  EXPECT_EQ(h.Fg(15, 13), kYellow);
  EXPECT_EQ(h.Bg(15, 13), 0);
  EXPECT_EQ(state.voice_count, 3);

  // Back on the cell of 3 contacts, a redraw highlights it with its count;
  // an empty cell shows 0.
  MoveTo(15, 12);
  RedrawMainScreen(h.platform, state);
  EXPECT_EQ(h.Text(15, 12, 3), " 3 ");
  EXPECT_EQ(h.Bg(15, 13), kWhite);
  EXPECT_EQ(h.Text(13, 18, 2), " 1");
  EXPECT_EQ(h.Bg(13, 19), 0);
  MoveTo(9, 24);
  RedrawMainScreen(h.platform, state);
  EXPECT_EQ(h.Text(9, 24, 3), " 0 ");
  EXPECT_EQ(h.Bg(9, 25), kWhite);
  EXPECT_EQ(h.Text(15, 12, 3), " 3 ");
  EXPECT_EQ(h.Bg(15, 13), 0);
}

TEST_F(NumbersTest, NothingIsDrawnWhileTheRecentListIsShown) {
  state.recent_shown = 1;
  Log(13, 18);
  EXPECT_EQ(h.Text(13, 18, 3), " - ");
  EXPECT_EQ(h.Text(7, 70, 2), " 1");  // the total is still shown
  state.recent_shown = 0;
  BandModeCounts(h.screen, state, kDrawCounts);
  EXPECT_EQ(h.Text(13, 18, 3), " 1 ");
}

TEST_F(NumbersTest, ReplayCountsWithoutDrawing) {
  for (int i = 0; i < 25; ++i) {
    MoveTo(i % 2 == 0 ? 12 : 16, 12);
    BandModeCounts(h.screen, state, kCountOnly);
  }
  EXPECT_EQ(h.Text(12, 12, 3), " - ");
  BandModeCounts(h.screen, state, kDrawCounts);
  EXPECT_EQ(h.Text(12, 12, 3), " 13");
  EXPECT_EQ(h.Text(16, 12, 3), " 12");
  BandModeCounts(h.screen, state, kVoiceCount);
  EXPECT_EQ(state.voice_count, 25);
}

TEST_F(NumbersTest, TotalMovesLeftAsItGrows) {
  struct {
    int64_t count;
    int col;
  } kCases[] = {{5, 70}, {42, 69}, {999, 69}, {1000, 68}, {99999, 68}, {123456, 67}, {123456789, 66}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    h.screen.Print(7, 63, Blanks(17));
    state.contact_count = c.count;
    BandModeCounts(h.screen, state, kShowTotal);
    std::string text = NumberText(c.count);
    EXPECT_EQ(h.Text(7, c.col, static_cast<int>(text.size())), text);
    EXPECT_EQ(h.Text(7, c.col - 1, 1), " ");
  }
}

}  // namespace
}  // namespace dorva
