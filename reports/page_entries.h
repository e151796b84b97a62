// The table of the four menu pages' entries: the text of every letter and
// what it starts. Each entry is one line of the table, so wiring a module
// into a page is changing its line. Entries whose modules are still to come
// show the "not available yet" notice and return to their page.
#pragma once

#include <array>
#include <optional>

#include "platform/core/platform.h"
#include "reports/session.h"

namespace dorva {

// Where the program goes once an entry's module returns.
enum class AfterEntry {
  kSamePage,      // the page it was started from, redrawn
  kSubmissions1,  // the SUBMISSIONS 1 page
  kQuit,          // the screen cleared and the program ended
};

using EntryAction = AfterEntry (*)(Platform&, ReportsSession&);

struct PageEntry {
  const char* text;                      // as shown, "(A) Field Day"
  EntryAction action = nullptr;          // nullptr: a blank entry, the page is redrawn
  std::optional<ChosenContest> contest;  // the contest an entry of a SUBMISSIONS page chooses
};

// The ring of pages, in the order P and Enter go round it.
enum class Page { kSubmissions1, kSubmissions2, kMiscellaneous, kDocsAndText };

inline constexpr int kEntriesPerPage = 16;  // A to P

struct MenuPage {
  const char* title;  // 19 characters, at row 2 column 31
  bool submissions;   // a SUBMISSIONS page clears the chosen contest when drawn
  // A to H down the left column, I to P down the right, rows 5 to 19.
  std::array<PageEntry, kEntriesPerPage> entries;
};

const MenuPage& PageOf(Page page);
Page NextPage(Page page);

// The notice of an entry whose module comes later; any key returns.
AfterEntry NotAvailableYet(Platform& platform, ReportsSession& session);

}  // namespace dorva
