// The report program's course.
#include "reports/reports.h"

#include <memory>

#include "common/shared_contest.h"
#include "reports/menus.h"
#include "reports/path_screen.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

// Takes one run from start to exit. A shared contest, if there is one, is started before the title
// waits for a key; the start values then go into one session, which the menu pages work with until
// they return. The PATH is settled before the menus run, since the session must not hold an empty
// one.
void ReportsTitleScreen(Platform& platform) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  screen.Print(7, 37, "DORVA");
  // The title texts centre on column 39: these 11 characters fill columns 34 to 44.
  screen.Print(8, 34, "CONTEST LOG");
  screen.Print(10, 32, "REPORTS PROGRAM");
  screen.Print(14, 34, std::string("Version ") + kReportsVersionText);
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kDouble, {6, 29, 11, 49});
  DrawBox(screen, BoxLines::kSingle, {17, 17, 19, 62});
  DrawBox(screen, BoxLines::kDouble, {5, 27, 12, 51});
  screen.SetColor(kYellow, kBlack);
  // The maker's line: 42 characters inside the single-line box.
  screen.Print(18, 19, "DORVA CONTEST LOG, a free software project");
  WaitKey(platform);
}

int RunReports(Platform& platform, const ReportsStart& start) {
  // A shared position starts reading the stream at once; only what the
  // editor corrects is offered to it.
  std::unique_ptr<SharedInBackground> shared;
  if (start.share != nullptr) {
    start.share->LocalReady();
    // Held outside this block so that it lasts until the menus return; without a background it
    // stays null.
    if (platform.background != nullptr) shared = std::make_unique<SharedInBackground>(*platform.background, *start.share);
  }
  ReportsTitleScreen(platform);
  ReportsSession session;
  session.document_folders = start.document_folders;
  session.test_disk_seed = start.test_disk_seed;
  session.export_settings = start.export_settings;
  session.country_file = start.country_file;
  session.path = start.path ? *start.path : AskForPath(platform);
  session.share = start.share;
  // A copy, so a later change of `path` leaves the shared position's directory as it was.
  session.share_path = session.path;
  platform.screen.Clear();
  RunMenus(platform, session, Page::kMiscellaneous);
  return 0;
}

}  // namespace dorva
