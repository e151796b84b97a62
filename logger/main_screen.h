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

void DrawMainScreen(Platform& platform, const LoggerState& state, ScreenSelector selector);

// The date on the title row ("02 Jan 2027"), in the colour set.
void ShowTitleDate(Screen& screen, std::string_view date_text);

// Clears the screen and draws it whole again, the chart's counts included
// (or the recent-contacts list while it is shown). The loop then goes on at
// its top.
void RedrawMainScreen(Platform& platform, const LoggerState& state);

// The chart cells of rows 4-18 without counts, as the arrow keys repaint them.
void BlankChartCells(Screen& screen);

// The chart after its cursor moved: the cells blanked, the counts drawn and
// the cursor's " * " mark, ending in yellow.
void DrawMovedChartCursor(Screen& screen, const LoggerState& state);

}  // namespace dorva
