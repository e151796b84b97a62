// The main logging screen as drawn: lines and corners, labels, the chart,
// the right-hand boxes and the input line, place by place and colour by
// colour, and what each drawing selector leaves alone.
#include "logger/main_screen.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

// The state holds only settings, with no contact and no chosen band or mode, so the counts are
// zero and the first cell of the chart is the current one.
class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.settings.own_call = "W1AW";
    state.settings.contest = "IARU HF WORLD CHAMPIONSHIP";  // 26 characters
    state.settings.exch2_name = "RST";
    state.settings.exch3_name = "ITU ZONE";
  }
  Harness h;
  LoggerState state;
};

TEST_F(MainScreenTest, RedrawPutsEverythingInItsPlace) {
  RedrawMainScreen(h.platform, state);
  // Cut to length for each rule. In row 2 the corner, 60 lines and the tee reach column 62, and 17
  // more lines and a corner end at column 80.
  const std::string hline79(79, '\xCD');
  // The whole of row 21, 80 columns. The opening brackets fall in columns 7, 26, 38, 56 and 68,
  // and the sides of the boxes in 1, 50 and 80. The line editor and the sent-information fields
  // use the same places.
  const std::string kInputLine = "\xBA" + Blanks(5) + "[" + Blanks(12) + "]" + Blanks(5) + "[" +
                                 Blanks(6) + "]" + Blanks(4) + "[" + Blanks(6) + "]" + Blanks(4) +
                                 "\xBA" + Blanks(5) + "[" + Blanks(6) + "]" + Blanks(4) + "[" +
                                 Blanks(6) + "]" + Blanks(4) + "\xBA";
  // The colour is checked only at the first column of each text. Where a row changes colour it is
  // therefore listed twice, once from its green frame and once from its yellow words, as with rows
  // 3 and 4. The byte \xAC is the quarter sign of the PC character set, as in 1¼ metres.
  struct {
    int row, col;
    std::string text;
    int fg;
  } kCases[] = {
      {1, 2, "17 Sep 1991", kYellow},
      {1, 27, "IARU HF WORLD CHAMPIONSHIP", kYellow},
      {2, 1, "\xC9" + hline79.substr(0, 60) + "\xCB", kGreen},
      {2, 63, hline79.substr(0, 17) + "\xBB", kGreen},
      {3, 1, "\xBA", kGreen},
      {3, 11, "VOICE  CODE  RTTY  PACK  SSTV  ASCII  AMTOR  OTHER", kYellow},
      {3, 62, "\xBA  Station  Call  \xBA", kGreen},
      {3, 65, "Station  Call", kYellow},
      {4, 1, "\xBA 23  Cm    0     -     -     -     -      -      -      -   \xBA", kGreen},
      {4, 3, "23  Cm", kYellow},
      {4, 69, "W1AW", kYellow},
      {7, 3, "1\xAC  Mtr   -", kYellow},
      {8, 3, "2   Mtr", kYellow},
      {17, 3, "160 Mtr   -     -", kYellow},
      {18, 3, "EXTRA     -     -     -     -     -      -      -      -   \xBA", kYellow},
      {18, 1, "\xBA", kGreen},
      {5, 62, "\xC7" + std::string(17, '\xC4') + "\xB6", kGreen},
      {8, 62, "\xC7", kGreen},
      {11, 80, "\xB6", kGreen},
      {13, 63, std::string(17, '\xC4'), kGreen},
      {6, 64, "Total  Contacts", kYellow},
      {7, 70, " 0", kYellow},
      {9, 65, "Elapsed  Time", kYellow},
      {14, 64, "      NOT      ", kYellow},
      {15, 64, "  CALCULATING  ", kYellow},
      {16, 62, "\xC7" + std::string(17, '\xC4') + "\xB6", kGreen},
      {17, 65, " DORVA (E.8)", kYellow},
      {18, 64, "  Contest Log  ", kYellow},
      {19, 1, "\xCC" + hline79.substr(0, 48) + "\xCB", kGreen},
      {19, 62, "\xCA" + hline79.substr(0, 17) + "\xB9", kGreen},
      {20, 1, "\xBA", kGreen},
      {20, 7, "CALL SIGN: ", kYellow},
      {20, 26, "RST: ", kYellow},
      {20, 38, "ITU ZONE:", kYellow},
      {20, 50, "\xBA", kGreen},
      {20, 57, "Information Sent:", kYellow},
      {20, 80, "\xBA", kGreen},
      {21, 1, kInputLine, kGreen},
      {22, 1, "\xC8" + hline79.substr(0, 48) + "\xCA" + hline79.substr(0, 29) + "\xBC", kGreen},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.col);
    EXPECT_EQ(h.Text(c.row, c.col, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(h.Fg(c.row, c.col), c.fg);
    EXPECT_EQ(h.Bg(c.row, c.col), 0);
  }
  // The redraw leaves both rows empty. The line with "F1 = Help" in row 23 is seen only once the
  // entry loop runs.
  EXPECT_EQ(h.screen.Row(23), "");
  EXPECT_EQ(h.screen.Row(24), "");
  // The current cell (23 cm VOICE) is highlighted with its count.
  EXPECT_EQ(h.Text(4, 12, 3), " 0 ");
  EXPECT_EQ(h.Fg(4, 12), 0);
  EXPECT_EQ(h.Bg(4, 12), kWhite);
}

TEST_F(MainScreenTest, ChartOnlySelectorLeavesTheScoreBox) {
  RedrawMainScreen(h.platform, state);
  // A made-up score marks the box. The selector that keeps it is tried first, because the other
  // one writes the two-line notice over it.
  h.screen.Print(14, 64, "  Score:  1234 ");
  DrawMainScreen(h.platform, state, kDrawChartKeepScore);
  EXPECT_EQ(h.Text(14, 64, 15), "  Score:  1234 ");
  DrawMainScreen(h.platform, state, kDrawChartAndTexts);
  EXPECT_EQ(h.Text(14, 64, 15), "      NOT      ");
}

TEST_F(MainScreenTest, GenericContestWithoutThirdExchangeHasNoThirdLabel) {
  state.settings.contest = "SPRING DASH";
  state.settings.exch2_name = "NAME";
  state.settings.exch3_name = "";
  RedrawMainScreen(h.platform, state);
  EXPECT_EQ(h.Text(20, 26, 6), "NAME: ");
  // All twelve columns up to the frame in column 50 must be blank, so not even a lone colon may
  // appear for the empty name.
  EXPECT_EQ(h.Text(20, 38, 12), Blanks(12));
  EXPECT_EQ(h.Text(1, 34, 12), "SPRING DASH ");  // 40 - 5.5, halves to even
}

TEST_F(MainScreenTest, ExtraModeAndBandNamesAppearInTheChart) {
  state.chart.extra_mode_name = "FM";
  state.chart.extra_band_label = "902 Cm ";
  RedrawMainScreen(h.platform, state);
  // The mode's name takes the place of OTHER, and the 51 columns end at 61, just before the
  // right-hand box. The band's label has the seven characters of the others, so the counts in row
  // 18 stay in line.
  EXPECT_EQ(h.Text(3, 11, 51), "VOICE  CODE  RTTY  PACK  SSTV  ASCII  AMTOR  FM    ");
  EXPECT_EQ(h.Text(18, 3, 11), "902 Cm    -");
}

TEST_F(MainScreenTest, RecentListShownLeavesTheChartOut) {
  state.recent_shown = true;
  // The count comes from the tallies and not from the log, which is empty here; this is why row 5,
  // the first of the list, stays blank. Counts end in column 71: " 12" starts at 69 where " 0"
  // starts at 70.
  state.tallies.contact_count = 12;
  RedrawMainScreen(h.platform, state);
  // The list's headings and rule in place of the chart's, no band row.
  EXPECT_EQ(h.Text(3, 8, 8), "CALLSIGN");
  EXPECT_EQ(h.Text(4, 2, 60), std::string(60, '\xC4'));
  EXPECT_EQ(h.Text(5, 2, 60), Blanks(60));
  EXPECT_EQ(h.Text(7, 69, 3), " 12");
  EXPECT_EQ(h.Text(20, 57, 17), "Information Sent:");
  EXPECT_EQ(h.Text(14, 64, 15), "      NOT      ");
}

}  // namespace
}  // namespace dorva
