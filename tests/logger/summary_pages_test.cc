// The F7 summary pages of the VHF/UHF contests and of the prefix contest,
// from the band counters: the whole VHF/UHF page, the prefix page's bands,
// the colours, a score too wide for its place, and the keys of the main
// screen that open a page or, for another contest, nothing.
#include "logger/summary_pages.h"

#include <gtest/gtest.h>

#include "common/catalogue.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;


void Count(BandCounters& counters, int band_code, int64_t contacts, int64_t multipliers) {
  counters.bands[band_code - kFirstBand] = {contacts, multipliers};
}

// 6 m, 2 m and 23 cm worked: the band scores add up to 132, while the
// total is 32 contacts times 9 grids.
BandCounters SomeVhfBands() {
  BandCounters counters;
  Count(counters, 9, 10, 3);
  Count(counters, 8, 20, 5);
  Count(counters, 4, 2, 1);
  return counters;
}

TEST(SummaryPageTest, VhfPageTotalIsTotalContactsTimesTotalGrids) {
  Harness h;
  BandCounters counters = SomeVhfBands();
  // Counts of bands that are not on the page stay off it.
  Count(counters, 13, 50, 7);
  bool shown = false;
  h.keys.Press(' ');
  EXPECT_TRUE(h.Run([&] { shown = ShowSummaryPage(h.platform, "JUNE VHF QSO PARTY", counters); }));
  EXPECT_TRUE(shown);
  testing::ExpectScreen(h, R"(
                            VHF & UHF SUMMARY PAGE
│                                                                              │
│                   ╔═══════════════════════════════════╗                      │
│                   ║ BAND     QSOs     GRIDS     SCORE ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ 50       10       3         30    ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ 144      20       5         100   ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ 220      0        0         0     ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ 432      0        0         0     ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ 902      0        0         0     ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ 1296     2        1         2     ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ 2300     0        0         0     ║                      │
│                   ╟───────────────────────────────────╢                      │
│                   ║ TOTAL    32       9         288   ║                      │
│                   ╚═══════════════════════════════════╝                      │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  EXPECT_EQ(h.Fg(3, 21), kBrown);
  EXPECT_EQ(h.Fg(5, 30), kBrown);
  EXPECT_EQ(h.Fg(4, 23), kBrown);
  EXPECT_EQ(h.Fg(20, 23), kBrown);
  EXPECT_EQ(h.Fg(6, 32), kYellow);
  EXPECT_EQ(h.Fg(20, 51), kYellow);
  EXPECT_EQ(h.Fg(1, 29), 0);
  EXPECT_EQ(h.Bg(1, 29), kWhite);
}

TEST(SummaryPageTest, PrefixPageHasSixBandsAndAnEmptyRow) {
  Harness h;
  BandCounters counters;
  Count(counters, 17, 4, 2);   // 160 m
  Count(counters, 13, 30, 12); // 20 m
  Count(counters, 10, 6, 3);   // 10 m
  Count(counters, 8, 9, 9);    // 2 m is no band of this contest
  h.Run([&] { ShowSummaryPage(h.platform, "CQ PREFIX CONTEST", counters); });
  EXPECT_EQ(h.Text(1, 28, 24), "CQ CONTESTS SUMMARY PAGE");
  EXPECT_EQ(h.Text(4, 23, 33), "BAND     QSOs     PREFIX    SCORE");
  struct {
    int row;
    const char* text;
  } kRows[] = {
      {6, "1.8      4        2         8"},
      {8, "3.5      0        0         0"},
      {10, "7.0      0        0         0"},
      {12, "14.0     30       12        360"},
      {14, "21.0     0        0         0"},
      {16, "28.0     6        3         18"},
      {18, "                                 "},
      {20, "TOTAL    40       17        680"},
  };
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(h.Text(r.row, 23, static_cast<int>(std::string_view(r.text).size())), r.text);
  }
}

TEST(SummaryPageTest, WideScoreStaysInsideTheBox) {
  Harness h;
  BandCounters counters;
  Count(counters, 13, 9000, 1500);
  h.Run([&] { ShowSummaryPage(h.platform, "CQ PREFIX CONTEST", counters); });
  EXPECT_EQ(h.Text(12, 48, 9), " 13500000");
  EXPECT_EQ(h.Text(12, 57, 1), "\xBA");
  EXPECT_EQ(h.Text(20, 57, 1), "\xBA");
}

TEST(SummaryPageTest, OtherContestsHaveNoPage) {
  for (const char* contest : {"NOVEMBER SWEEPSTAKES", "FIELD DAY", "CQ WORLDWIDE DX CONTEST", "MY OWN TEST"}) {
    SCOPED_TRACE(contest);
    Harness h;
    h.screen.Print(5, 5, "untouched");
    bool shown = true;
    EXPECT_TRUE(h.Run([&] { shown = ShowSummaryPage(h.platform, contest, SomeVhfBands()); }));
    EXPECT_FALSE(shown);
    EXPECT_EQ(h.Text(5, 5, 9), "untouched");
  }
}

// F7 on the main screen: the page, a key, and the main screen again with
// the score box as the last contact left it; in a contest without a page
// the main screen stays as it is.
TEST(SummaryPageTest, F7OnTheMainScreen) {
  struct {
    const char* contest;
    bool page;
    int row;
    const char* box;  // the score box's text at (row, 64) afterwards
  } kCases[] = {
      {"ARRL UHF CONTEST", true, 17, " 6       2"},
      {"CQ PREFIX CONTEST", true, 14, "      7  "},
      {"NOVEMBER SWEEPSTAKES", false, 14, " still showing "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contest);
    Harness h;
    LoggerState state;
    state.settings.contest = c.contest;
    state.settings.exch2_name = "RST";
    state.score.counters = SomeVhfBands();
    state.score.counters.current_band_name = "70 Cm";
    state.score.counters.current_points = 6;
    state.score.counters.current_grids = 2;
    state.score.box = {true, 7};
    RedrawMainScreen(h.platform, state);
    h.screen.Print(14, 64, " still showing ");
    std::string during;
    h.keys.Keys("<f7>").Do([&] { during = h.Text(1, 1, 80); }).Press(' ').Wait(0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });
    EXPECT_EQ(during.find("SUMMARY PAGE") != std::string::npos, c.page);
    EXPECT_EQ(h.Text(3, 65, 13), "Station  Call");
    EXPECT_EQ(h.Text(c.row, 64, static_cast<int>(std::string_view(c.box).size())), c.box);
  }
}

}  // namespace
}  // namespace dorva
