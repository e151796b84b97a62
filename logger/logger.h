// The logging program from start to end on a given machine: start-up, the
// main screen and the entry loop until the operator quits.
#pragma once

#include "platform/platform.h"

namespace dorva {

// The program's exit status when the operator asked for the backup on
// quitting and quit without it after it failed.
inline constexpr int kBackupFailedStatus = 3;

class SharedContest;

// Returns the program's exit status: 0, or kBackupFailedStatus. `share` is
// the contest shared with other positions, or none.
int RunLogger(Platform& platform, SharedContest* share = nullptr);

}  // namespace dorva
