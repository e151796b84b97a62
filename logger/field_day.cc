// The Field Day score and its place in the score box.
#include "logger/field_day.h"

#include <string>

#include "common/text.h"
#include "logger/main_screen_layout.h"
#include "logger/score_box.h"

namespace dorva {

int64_t FieldDayScore(int64_t contacts, int64_t voice_contacts, int64_t multiplier, int64_t bonus) {
  // Figures this small cannot reach the limit: the score in plain
  // arithmetic, as it is taken after every contact of a restoration.
  constexpr int64_t kSmall = int64_t{1} << 30;
  auto small = [](int64_t x) { return x > -kSmall && x < kSmall; };
  if (small(contacts) && small(voice_contacts) && small(multiplier) && small(bonus)) {
    return (2 * contacts - voice_contacts) * multiplier + bonus;
  }
  const int64_t points = SaturatingAdd(SaturatingMul(2, contacts), SaturatingMul(-1, voice_contacts));
  return SaturatingAdd(SaturatingMul(points, multiplier), bonus);
}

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
  screen.Print(kScoreRow, 65, Blanks(12));
  PrintInBox(screen, kScoreRow, column, FigureInBox(NumberText(score)));
  screen.Print(kScoreLabelRow, 65, "   POINTS   ");
}

}  // namespace dorva
