// The ring of four menu pages: SUBMISSIONS 1, SUBMISSIONS 2, MISCELLANEOUS
// and DOCS & TEXT. A letter starts its entry, P or Enter goes to the next
// page, Q or X ends the program; any other key redraws the page.
#pragma once

#include "platform/core/platform.h"
#include "reports/page_entries.h"
#include "reports/session.h"

namespace dorva {

// Clears the screen and draws `page`: the menu frame, its title and its
// entries.
void DrawPage(Screen& screen, Page page);

// Runs the ring from `first` until Q or X; returns with the screen cleared.
void RunMenus(Platform& platform, ReportsSession& session, Page first = Page::kMiscellaneous);

}  // namespace dorva
