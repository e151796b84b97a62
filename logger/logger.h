// The logging program from start to end on a given machine: start-up, the
// main screen and the entry loop until the operator quits.
#pragma once

#include <optional>
#include <string>

#include "platform/core/platform.h"
#include "platform/net/net.h"

namespace dorva {

// The program's exit status when the operator asked for the backup on
// quitting and quit without it after it failed.
inline constexpr int kBackupFailedStatus = 3;

class SharedContest;

// What the command line adds to a run: the rig control daemon whose radio
// the chart follows, the cwdaemon that keys the message banks, and the
// contest shared with other positions.
struct LoggerStart {
  std::optional<HostPort> rig;
  std::optional<HostPort> cw;
  SharedContest* share = nullptr;
  // The call database check partial looks calls up in (--scp).
  std::optional<std::string> scp;
};

// Returns the program's exit status: 0, or kBackupFailedStatus.
int RunLogger(Platform& platform);
int RunLogger(Platform& platform, const LoggerStart& start);

}  // namespace dorva
