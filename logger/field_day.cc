// Where the Field Day score takes its place in the score box.
#include "logger/field_day.h"

#include <string>

#include "common/text.h"
#include "logger/main_screen_layout.h"
#include "logger/score_box.h"

namespace dorva {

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
