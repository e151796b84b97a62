// The points each Field Day contact adds, and where the score takes its
// place in the score box.
#include "logger/field_day.h"

#include <string>

#include "common/text.h"
#include "logger/main_screen_layout.h"
#include "logger/score_box.h"

namespace dorva {

void CountFieldDayContact(FieldDayBonus& field_day, std::string_view dupe_key, bool key_held_before,
                          int mode_code, bool deleted) {
  std::string_view key = dupe_key;
  while (!key.empty() && (key.back() == ' ' || key.back() == '\0')) key.remove_suffix(1);
  const bool earlier = !key.empty() && key_held_before;
  if (deleted) {
    if (!key.empty() && !earlier) field_day.deleted_keys.emplace(key);
    return;
  }
  // A key met before repeats it, unless every earlier contact with it was
  // deleted: then this is the first to stand, and the key is no longer one
  // of those.
  const bool repeat = earlier && field_day.deleted_keys.erase(std::string(key)) == 0;
  field_day.contact_points = SaturatingAdd(field_day.contact_points, FieldDayContactPoints(mode_code, repeat));
}

// Picks a column that moves left as the score grows and prints the score there; 1250 is above 999
// but not above 99999, so it gets column 68.
int FieldDayColumn(FieldDayBonus& bonus, int64_t score) {
  if (score <= 0) return bonus.score_column;
  int column = 70;
  if (score > 9999999) {
    column = 66;
  } else if (score > 99999) {
    column = 67;
  } else if (score > 999) {
    column = 68;
  } else if (score > 9) {
    column = 69;
  }
  bonus.score_column = column;
  return column;
}

void ShowFieldDayScore(Screen& screen, int64_t score, int column) {
  using namespace layout;
  // All twelve columns are blanked first, since a score that started at another column could leave
  // old digits beside the new ones.
  screen.Print(kScoreRow, 65, Blanks(12));
  PrintInBox(screen, kScoreRow, column, FigureInBox(NumberText(score)));
  screen.Print(kScoreLabelRow, 65, "   POINTS   ");
}

}  // namespace dorva
