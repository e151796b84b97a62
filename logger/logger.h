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
// the chart follows, the cwdaemon that keys the message banks, the contest
// shared with other positions and the live aids.
struct LoggerStart {
  std::optional<HostPort> rig;
  std::optional<HostPort> cw;
  SharedContest* share = nullptr;
  // The call database check partial looks calls up in (--scp).
  std::optional<std::string> scp;
  // The DX cluster node whose spots are kept (--cluster), and for how many
  // minutes each spot is kept (--spot-age).
  std::optional<HostPort> cluster;
  int spot_age_minutes = 30;
};

// Returns the program's exit status: 0, or kBackupFailedStatus.
int RunLogger(Platform& platform);
int RunLogger(Platform& platform, const LoggerStart& start);

}  // namespace dorva
