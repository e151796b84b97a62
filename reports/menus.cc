// The menu pages drawn from their table, and the key of a page acted on.
#include "reports/menus.h"

#include "platform/core/memory_advice.h"
#include "reports/screen_primitives.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

constexpr int kFirstEntryRow = 5;
constexpr int kLeftColumn = 3;
constexpr int kRightColumn = 42;
constexpr int kEntriesPerColumn = kEntriesPerPage / 2;

// The entry of a letter A-O of the page, or nullptr for any other key.
const PageEntry* EntryOf(const MenuPage& page, const Key& key) {
  // Character() is compared with capitals only, and the range check keeps the index below from 0
  // ('A') to 14 ('O').
  if (key.Character() < 'A' || key.Character() > 'O') return nullptr;
  return &page.entries[key.Character() - 'A'];
}

}  // namespace

void DrawPage(Screen& screen, Page page) {
  const MenuPage& menu = PageOf(page);
  screen.SetColor(kGreen, kBlack);
  screen.Clear();
  MenuFrame(screen);
  screen.SetColor(kYellow, kBlack);
  screen.Print(2, 31, menu.title);
  for (int i = 0; i < kEntriesPerPage; ++i) {
    // Entries fill the left column first, on every other row: entry 0 on row 5, entry 1 on row 7.
    // The remainder starts the right column at row 5 again.
    int row = kFirstEntryRow + 2 * (i % kEntriesPerColumn);
    screen.Print(row, i < kEntriesPerColumn ? kLeftColumn : kRightColumn, menu.entries[i].text);
  }
  screen.Print(19, 71, "(Q) Quit");
  screen.Print(23, 2, "Make your selection here...");
}

void RunMenus(Platform& platform, ReportsSession& session, Page first) {
  Page page = first;
  while (true) {
    const MenuPage& menu = PageOf(page);
    // This runs on each pass, even after an ignored key, so an entry of such a page starts without
    // a contest unless it sets its own below.
    if (menu.submissions) session.contest.reset();
    DrawPage(platform.screen, page);
    Key key = WaitKey(platform);
    if (key == Key::Letter('P') || key == Key::kEnter) {
      page = NextPage(page);
      continue;
    }
    if (key == Key::Letter('Q') || key == Key::Letter('X')) break;
    const PageEntry* entry = EntryOf(menu, key);
    // A letter without an action just redraws the page.
    if (entry == nullptr || entry->action == nullptr) continue;
    // Set before the action runs, because the action is handed this session.
    if (entry->contest) session.contest = entry->contest;
    AfterEntry after = entry->action(platform, session);
    GiveBackFreedMemory();
    if (after == AfterEntry::kQuit) break;
    // After any other result the same page is drawn again.
    if (after == AfterEntry::kSubmissions1) page = Page::kSubmissions1;
  }
  // Q, X and an action's kQuit all end here.
  platform.screen.SetColor(kLightGrey, kBlack);
  platform.screen.Clear();
}

}  // namespace dorva
