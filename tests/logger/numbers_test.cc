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
    MoveTo(band, mode);
    ++state.tallies.contact_count;
    CountContact(state.tallies.counts, band, mode);
    DrawCounts(h.screen, state.tallies.counts, state.chart);
    ShowTotal(h.screen, state.tallies.contact_count);
  }
  void MoveTo(int band, int mode) {
    state.chart.band_code = band;
    state.chart.mode_code = mode;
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
  EXPECT_EQ(VoiceCount(state.tallies.counts), 0);
}

TEST_F(NumbersTest, CountsOfOtherCellsAreDrawnPlainAndTheCurrentOneHighlighted) {
  Log(15, 12);
  Log(15, 12);
  Log(15, 12);
  Log(13, 18);
  EXPECT_EQ(h.Text(15, 12, 2), " 3");
  EXPECT_EQ(h.Fg(15, 13), kYellow);
  EXPECT_EQ(h.Bg(15, 13), 0);
  EXPECT_EQ(VoiceCount(state.tallies.counts), 3);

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

TEST_F(NumbersTest, ReplayCountsWithoutDrawing) {
  for (int i = 0; i < 25; ++i) {
    MoveTo(i % 2 == 0 ? 12 : 16, 12);
    CountContact(state.tallies.counts, state.chart.band_code, state.chart.mode_code);
  }
  EXPECT_EQ(h.Text(12, 12, 3), " - ");
  DrawCounts(h.screen, state.tallies.counts, state.chart);
  EXPECT_EQ(h.Text(12, 12, 3), " 13");
  EXPECT_EQ(h.Text(16, 12, 3), " 12");
  EXPECT_EQ(VoiceCount(state.tallies.counts), 25);
}

TEST_F(NumbersTest, CodesOutsideTheChartCountNothing) {
  CountContact(state.tallies.counts, 3, 12);
  CountContact(state.tallies.counts, 13, 19);
  EXPECT_EQ(CellCount(state.tallies.counts, 3, 12), 0);
  EXPECT_EQ(CellCount(state.tallies.counts, 13, 19), 0);
  for (const auto& row : state.tallies.counts.cells) {
    for (int64_t n : row) EXPECT_EQ(n, 0);
  }
}

// The sums kept as contacts are counted are those of the cells: codes
// outside the chart add to neither.
TEST_F(NumbersTest, KeptSumsAreThoseOfTheCells) {
  const int kCodes[][2] = {{13, 12}, {13, 18}, {4, 12}, {18, 57}, {3, 12}, {19, 12}, {13, 19}, {13, 0}, {16, 12}};
  for (const auto& code : kCodes) CountContact(state.tallies.counts, code[0], code[1]);
  int64_t all = 0, voice = 0;
  for (const auto& row : state.tallies.counts.cells) {
    for (int64_t n : row) all += n;
    voice += row[0];
  }
  EXPECT_EQ(all, 5);
  EXPECT_EQ(ContactsInCells(state.tallies.counts), all);
  EXPECT_EQ(voice, 3);
  EXPECT_EQ(VoiceCount(state.tallies.counts), voice);
}

TEST_F(NumbersTest, TotalMovesLeftAsItGrows) {
  struct {
    int64_t count;
    int col;
  } kCases[] = {{5, 70}, {42, 69}, {999, 69}, {1000, 68}, {99999, 68}, {123456, 67}, {123456789, 66}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    h.screen.Print(7, 63, Blanks(17));
    ShowTotal(h.screen, c.count);
    std::string text = NumberText(c.count);
    EXPECT_EQ(h.Text(7, c.col, static_cast<int>(text.size())), text);
    EXPECT_EQ(h.Text(7, c.col - 1, 1), " ");
  }
}

}  // namespace
}  // namespace dorva
