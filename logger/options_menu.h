// The options menu of key F10 and its screens (clock, contest, exchange
// names, call sign, printout, command shell, the elapsed-time alarm, the
// memory figures, quitting), and the prompts for the extra band and the
// extra mode that the chart cursor opens.
#pragma once

#include "logger/main_screen.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

enum class MenuOutcome {
  kResume,  // the main screen is drawn again and logging goes on at the top
  kQuit,    // the operator quit; backup and closing screen are done
};

// The menu leads to screens that change most parts of the run (the contest's
// settings with its header, the point schedule's score, the alarm, the
// backup's outcome on quitting), so it takes the whole state and hands each
// screen its part.
MenuOutcome RunOptionsMenu(Platform& platform, LoggerState& state);

// "OTHER MODES" (mode code 57) and "EXTRA BAND" (band code 18) name the
// extra mode or band of `chart`; both end by redrawing the main screen from
// `shown`, which reads the same chart. True when the operator named a mode
// or band, false when X left the prompt with nothing changed.
bool ExtraModePrompt(Platform& platform, ChartPosition& chart, const MainScreenView& shown);
bool ExtraBandPrompt(Platform& platform, ChartPosition& chart, const MainScreenView& shown);

// The notice for a contest whose scoring the operator cannot change.
void FixedScoringNotice(Platform& platform);

}  // namespace dorva
