// Duplicate detection: the key of the contact in entry and the search of the
// keys of the earlier contacts in this run's table.
#include "logger/dupes.h"

#include "common/catalogue.h"
#include "common/text.h"
#include "logger/main_screen_layout.h"
#include "logger/message_area.h"

namespace dorva {

std::string BuildDupeKey(const ContestSettings& settings, const ChartPosition& chart,
                         std::string_view call, bool& checking_dupes) {
  if (settings.duping_rule == DupingRule::kNothing) checking_dupes = false;
  return DupeKey(call, chart.band_code, chart.mode_code, settings.duping_rule, settings.contest);
}

bool WorkedBefore(Platform& platform, const Tallies& tallies, std::string_view key,
                  bool checking_dupes) {
  if (!checking_dupes) return false;
  Screen& screen = platform.screen;
  int64_t found = tallies.dupes.Find(key, tallies.contact_count);
  // The progress figure, in tens, of the last entry looked at; printing it
  // for every entry of a long log would only cost terminal output.
  int64_t last = found >= 0 ? found : tallies.contact_count - 1;
  if (last >= 0) {
    screen.ShowCursor(false);
    screen.Print(layout::kStatusRow, layout::kSearchCol, NumberText(last / 10) + "0");
  }
  if (found >= 0) {
    ShowMessage(platform, "  WORKED BEFORE  ");
    return true;
  }
  screen.ShowCursor(false);
  screen.Print(layout::kStatusRow, layout::kSearchCol + 1, Blanks(4));
  return false;
}

}  // namespace dorva
