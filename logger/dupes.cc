// Duplicate detection: the key of the contact in entry and the linear search
// of the keys of the earlier contacts in this run's table.
#include "logger/dupes.h"

#include "common/catalogue.h"
#include "common/text.h"
#include "logger/message_area.h"

namespace dorva {

void BuildDupeKey(LoggerState& state) {
  state.dupe_key = DupeKey(state.call_in_entry, state.band_code, state.mode_code,
                           state.duping_rule, state.contest);
  // A contest that dupes nothing switches checking off at every contact, so
  // F5 turns it on only until the next call sign.
  if (state.duping_rule == "4") state.dupe_check.assign(1, 'N');
}

bool CheckAndStoreDupe(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  if (state.checking_dupes()) {
    int64_t found = state.dupes.Find(state.dupe_key, state.contact_count);
    // The progress figure, in tens, of the last entry looked at; printing it
    // for every entry of a long log would only cost terminal output.
    int64_t last = found >= 0 ? found : state.contact_count - 1;
    if (last >= 0) {
      screen.ShowCursor(false);
      screen.Print(23, 75, NumberText(last / 10) + "0");
    }
    if (found >= 0) {
      ShowMessage(platform, "  WORKED BEFORE  ");
      state.dupe_key.clear();
      return true;
    }
  }
  state.dupes.Store(state.contact_count, state.dupe_key);
  if (state.checking_dupes()) {
    screen.ShowCursor(false);
    screen.Print(23, 76, Blanks(4));
  }
  return false;
}

}  // namespace dorva
