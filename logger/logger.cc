// The logging program's course.
#include "logger/logger.h"

#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "logger/score_contact.h"
#include "logger/setup.h"
#include "logger/sharing.h"
#include "logger/state.h"

namespace dorva {

int RunLogger(Platform& platform, SharedContest* share) {
  LoggerState state;
  state.share = share;
  state.timer.start = platform.clock.Now();
  platform.screen.SetColor(0, 0);
  platform.screen.ShowCursor(false);
  platform.screen.Clear();
  const StartupResult startup = RunStartup(platform, state);
  // Whatever start-up chose, the log's records as they stand are the
  // position's share of the contest.
  OfferOwnLog(platform, state);
  RedrawMainScreen(platform, state);
  ServeShare(platform, state);
  // A restored contest shows at once the score its stored contacts make.
  if (startup == StartupResult::kRestored) ShowScoreBox(platform.screen, state);
  RunEntryLoop(platform, state);
  return state.backup_failed ? kBackupFailedStatus : 0;
}

}  // namespace dorva
