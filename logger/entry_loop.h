// The contact entry loop of the main screen: the call sign and the exchange
// typed, the duplicate check, the record appended to the log before the
// next key is read, the counts and the printout; between contacts the clock,
// the elapsed time, the chart cursor and the function keys.
#pragma once

#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// Runs from the top of the loop until the operator quits from the options
// menu. The main screen has been drawn.
void RunEntryLoop(Platform& platform, LoggerState& state);

}  // namespace dorva
