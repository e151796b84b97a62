// Everything the logger does between being started and the main screen, in
// its order: the title, the clock screen, the data directory, the
// restoration question and then either the restoration or the screens of a
// new contest. The data directory, restoration and contest screens have
// their own files; the title and clock screens are here.
#pragma once

#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

enum class StartupResult {
  kNewContest,  // the header was written at the end of the set-up
  kRestored,    // the contest was rebuilt from its files
};

// The whole start-up sequence. Returns when the main screen is to be drawn.
// It fills the run's state, its settings and tallies and, by a restoration,
// every part the log rebuilds, so it takes the whole of it.
StartupResult RunStartup(Platform& platform, LoggerState& state);

void TitleScreen(Platform& platform);
// "SET THE CLOCK TO UTC TIME", with D / T / N. The date and time set here
// move the clock's offset; contacts take their date from the clock itself.
void ClockScreen(Platform& platform);

}  // namespace dorva
