// The logging program's course.
#include "logger/logger.h"

#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "logger/setup.h"
#include "logger/state.h"

namespace dorva {

int RunLogger(Platform& platform) {
  LoggerState state;
  state.timer.start = platform.clock.Now();
  platform.screen.SetColor(0, 0);
  platform.screen.ShowCursor(false);
  platform.screen.Clear();
  RunStartup(platform, state);
  RedrawMainScreen(platform, state);
  RunEntryLoop(platform, state);
  return state.backup_failed ? kBackupFailedStatus : 0;
}

}  // namespace dorva
