// The check-off pages of the state, section and zone contests: the table of
// the contest with every worked position blotted out, the DX-station lines
// under the state and section tables, then a wait for one key.
#pragma once

#include "logger/state.h"
#include "platform/platform.h"

namespace dorva {

// Shows the check-off page of the contest being logged and waits for a key;
// a contest without a check-off table shows nothing.
void ShowCheckOffPage(Platform& platform, const LoggerState& state);

}  // namespace dorva
