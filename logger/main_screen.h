// The main logging screen: the band/mode chart on the left, the column of
// boxes on the right (station call, total contacts, elapsed time, messages,
// score), the input line at the bottom. The drawing routine has four
// selectors; the loop and the counting routines write the changing values.
// Where each of them stands is named in main_screen_layout.h.
#pragma once

#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

enum ScreenSelector {
  kDrawChartAndTexts = 1,  // chart and fixed texts, score box reset
  kDrawLines = 2,          // lines, dividers, corners, brackets
  kDrawTextsOnly = 3,      // fixed texts without the chart, score box reset
  kDrawChartKeepScore = 4  // chart and fixed texts, score box untouched
};

// What drawing the main screen reads of the run: the contest's names, the
// chart's cursor and counts with the contact count, whether the elapsed
// time's alarm has sounded, and the recent-contacts list, which stands in
// the chart's place while it is shown. A LoggerState gives one where a
// view is asked for, as the module that owns the state draws the screen.
struct MainScreenView {
  MainScreenView(const LoggerState& state)
      : settings(state.settings),
        chart(state.chart),
        tallies(state.tallies),
        alarm_shown(state.timer.alarm_shown),
        recent_shown(state.recent_shown),
        recent_lines(state.recent_lines) {}

  const ContestSettings& settings;
  const ChartPosition& chart;
  const Tallies& tallies;
  const bool& alarm_shown;
  const bool& recent_shown;
  const RecentLines& recent_lines;
};

void DrawMainScreen(Platform& platform, const MainScreenView& shown, ScreenSelector selector);

// The date on the title row ("02 Jan 2027"), in the colour set.
void ShowTitleDate(Screen& screen, std::string_view date_text);

// Clears the screen and draws it whole again, the chart's counts included
// (or the recent-contacts list while it is shown). The loop then goes on at
// its top.
void RedrawMainScreen(Platform& platform, const MainScreenView& shown);

// The chart cells of rows 4-18 without counts, as the arrow keys repaint them.
void BlankChartCells(Screen& screen);

// The chart after its cursor moved: the cells blanked, the counts drawn and
// the cursor's " * " mark, ending in yellow.
void DrawMovedChartCursor(Screen& screen, const ChartPosition& chart, const ChartCounts& counts);

}  // namespace dorva
