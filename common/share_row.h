// The row under a screen that says how a shared contest is: "Shared as
// STATION: " and the share's state. The states and their order are the
// same in both programs; each gives its own words for what goes on while the
// share cannot take its entries, and for what it has sent or brought.
#pragma once

#include <string>
#include <string_view>

#include "common/shared_contest.h"

namespace dorva {

// One program's words for the share's row.
struct ShareRowWords {
  std::string up;                // after "up, ": what the share has brought or sent
  std::string_view held;         // after "ENTRIES HELD, ", before the server's reason
  std::string_view name_in_use;  // after "NAME IN USE "
  std::string_view down;         // after "DOWN, ", before the reason the link went
};

struct ShareRow {
  std::string text;
  // Up with nothing held: the screens show the row in yellow, else in
  // light red.
  bool well = true;
};

// The row of `share` in `words`, not yet fitted to the screen.
ShareRow ShareRowOf(const SharedContest& share, const ShareRowWords& words);

}  // namespace dorva
