// The scoring of stored contacts: band and mode checks by action, the band
// counters and the own contest's score. Figures are 64-bit and held at
// their largest rather than wrapping, and every box text stays within the
// box's columns.
#include "logger/scoring.h"

#include <algorithm>
#include <string>

#include "common/catalogue.h"
#include "common/scores.h"
#include "common/text.h"
#include "logger/main_screen_layout.h"
#include "logger/score_box.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// The enum type is deduced from the braced list, so one call must list values of a single enum,
// all Band or all Mode. The raw code is cast to that enum, and a code that matches no listed value
// gives false.
template <typename Vocabulary>
bool OneOf(int code, std::initializer_list<Vocabulary> values) {
  return std::find(values.begin(), values.end(), static_cast<Vocabulary>(code)) != values.end();
}

bool IsWeighted(ScoringAction action) {
  return action == ScoringAction::kSeptemberVhf || action == ScoringAction::kJuneVhf;
}

// Factor for the points of a band. Outside the two weighted actions it is 1 on every band, so
// callers need not ask first; within them the bands without a case, such as 2 m and 6 m, also
// count once.
int Weight(ScoringAction action, int band_code) {
  if (!IsWeighted(action)) return 1;
  switch (static_cast<Band>(band_code)) {
    case Band::k23Cm: case Band::k33Cm: return 3;
    case Band::k70Cm: case Band::k1_25Mtr: return 2;
    case Band::kExtra: return 4;
    default: return 1;
  }
}

// Only the listed bands reach the BandFactsOf look-up, whose result is dereferenced unchecked. Any
// other band gives an empty name.
std::string BoxBandName(ScoringAction action, int band_code) {
  switch (static_cast<Band>(band_code)) {
    case Band::k23Cm: case Band::k33Cm: case Band::k70Cm: case Band::k1_25Mtr: case Band::k2Mtr: case Band::k6Mtr:
      return BandFactsOf(band_code)->short_text;
    case Band::kExtra: return IsWeighted(action) ? "Extra" : "EXTRA";
    default: return "";
  }
}

// Null for a code outside the counted range, which keeps the array index in bounds. Both counting
// functions then return with every counter unchanged.
BandTally* TallyOf(BandCounters& counters, int band_code) {
  if (band_code < kFirstBand || band_code > kExtraBand) return nullptr;
  return &counters.bands[static_cast<size_t>(band_code - kFirstBand)];
}

}  // namespace

// A named contest's row decides even when the generic flag is set; the flag matters only without a
// row.
std::optional<ScoringAction> ContactScoringAction(const ContestName& contest, bool generic) {
  if (const Contest* row = contest.named()) return row->scoring;
  if (generic) return ScoringAction::kOwnContest;
  return std::nullopt;
}

bool IsVhfAction(ScoringAction action) {
  switch (action) {
    case ScoringAction::kSpringSprints: case ScoringAction::kUhfContest: case ScoringAction::kJanuaryVhf:
    case ScoringAction::kSeptemberVhf: case ScoringAction::kJuneVhf:
      return true;
    default:
      return false;
  }
}

// Changes no state. Both checks start as passed, so an action without a case refuses nothing. When
// both fail the band is reported: a voice contact on 160 m under kCqWwRtty gives kIllegalBand.
Refusal ScoringRefusal(ScoringAction action, int band, int mode) {
  bool band_ok = true;
  bool mode_ok = true;
  switch (action) {
    case ScoringAction::kSpringSprints: case ScoringAction::kJanuaryVhf: case ScoringAction::kSeptemberVhf:
    case ScoringAction::kJuneVhf:
      band_ok = OneOf(band, {Band::k6Mtr, Band::k2Mtr, Band::k1_25Mtr, Band::k70Cm, Band::k33Cm, Band::k23Cm, Band::kExtra});
      break;
    case ScoringAction::kUhfContest:
      band_ok = OneOf(band, {Band::k1_25Mtr, Band::k70Cm, Band::k33Cm, Band::k23Cm, Band::kExtra});
      break;
    case ScoringAction::kPrefixContest:
      band_ok = OneOf(band, {Band::k160Mtr, Band::k80Mtr, Band::k40Mtr, Band::k20Mtr, Band::k15Mtr, Band::k10Mtr});
      break;
    case ScoringAction::kRttyRoundup:
      mode_ok = static_cast<Mode>(mode) == Mode::kRtty;
      break;
    case ScoringAction::kCqWwRtty:
      band_ok = OneOf(band, {Band::k80Mtr, Band::k40Mtr, Band::k20Mtr, Band::k15Mtr, Band::k10Mtr});
      mode_ok = OneOf(mode, {Mode::kRtty, Mode::kPacket, Mode::kAscii, Mode::kAmtor, Mode::kOther});
      break;
    case ScoringAction::kInternationalDx:
      band_ok = OneOf(band, {Band::k80Mtr, Band::k40Mtr, Band::k20Mtr, Band::k15Mtr, Band::k10Mtr});
      break;
    case ScoringAction::kCq160:
      band_ok = static_cast<Band>(band) == Band::k160Mtr;
      break;
    default:
      break;
  }
  if (!band_ok) return Refusal::kIllegalBand;
  if (!mode_ok) return Refusal::kIllegalMode;
  return Refusal::kNone;
}

void CountVhfContact(BandCounters& counters, ScoringAction action, int band_code, int new_multiplier) {
  BandTally* tally = TallyOf(counters, band_code);
  if (tally == nullptr) return;
  // The flag is 0 when the last multiplier add found nothing new, so the multiplier step must run
  // before this. A repeated grid still adds a contact and so raises the points.
  if (new_multiplier == band_code) ++tally->multipliers;
  ++tally->contacts;
  counters.current_grids = tally->multipliers;
  // Grids times contacts of this band alone, not a sum over the bands. With 2 grids, 3 contacts
  // and weight 2 the points are 12.
  counters.current_points =
      SaturatingMul(SaturatingMul(tally->multipliers, tally->contacts), Weight(action, band_code));
  counters.current_band_name = BoxBandName(action, band_code);
}

void CountPrefixContact(BandCounters& counters, int band_code, int new_multiplier) {
  BandTally* tally = TallyOf(counters, band_code);
  if (tally == nullptr) return;
  if (new_multiplier == band_code) ++tally->multipliers;
  ++tally->contacts;
}

// With 10 contacts at 1 point, 5 at 2, a multiplier of 3 and a bonus of 100, the score is 20 x 3 +
// 100 = 160. A multiplier of 0 leaves the bonus alone.
int64_t OwnScore(const OwnScoring& own) {
  int64_t points = 0;
  for (size_t m = 0; m < own.contacts.size(); ++m) {
    points = SaturatingAdd(points, SaturatingMul(own.contacts[m], own.point_values[m]));
  }
  return SaturatingAdd(SaturatingMul(points, own.multiplier), own.bonus);
}

// A mode's place in kModeCodes is its index in contacts and point_values, so the orders must
// agree. An unknown mode counts nowhere, yet the score is still recomputed and picks up changed
// point values, multiplier or bonus.
void CountOwnContact(OwnScoring& own, int mode_code) {
  auto it = std::find(kModeCodes.begin(), kModeCodes.end(), mode_code);
  if (it != kModeCodes.end()) ++own.contacts[static_cast<size_t>(it - kModeCodes.begin())];
  own.score = OwnScore(own);
}

void ShowBandPoints(Screen& screen, const BandCounters& counters, ScoringAction action) {
  using namespace layout;
  const bool weighted = IsWeighted(action);
  screen.Print(kScoreRow, 64, "    On the    ");
  // Band names differ in length, so the row is blanked before the new name goes in.
  screen.Print(kScoreLabelRow, 64, Blanks(weighted ? 14 : 13));
  PrintInBox(screen, kScoreLabelRow, 66, counters.current_band_name + (weighted ? " Band" : " Band  "));
  screen.Print(kScoreMiddleRow, 63, "    You have     ");
  screen.Print(kMultiplierCountRow, 64, Blanks(16));
  // The grids follow the points at column 72, or one blank after points
  // too wide to end before it.
  const std::string points = FigureInBox(NumberText(counters.current_points));
  const std::string grids = FigureInBox(NumberText(counters.current_grids));
  PrintInBox(screen, kMultiplierCountRow, 64, points);
  // Seven characters of points give 64 + 7 + 1 = 72, the usual column; eight push the grids to 73.
  // Grids that would start past the box's last column are left out.
  const int grids_col = std::max(72, 64 + static_cast<int>(points.size()) + 1);
  if (grids_col <= kBoxLastCol) {
    screen.Print(kMultiplierCountRow, grids_col, grids.substr(0, static_cast<size_t>(kBoxLastCol + 1 - grids_col)));
  }
  screen.Print(kMultiplierLabelRow, 64, " POINTS  GRIDS ");
  // The side pieces at columns 62 and 80 are drawn in green, so the caller's colours are saved
  // here and put back afterwards.
  const int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kGreen, kBlack);
  screen.PutChar(kScoreMiddleRow, 62, 186);
  screen.PutChar(kScoreMiddleRow, 80, 186);
  screen.SetColor(fg, bg);
}

void ShowOwnScore(Screen& screen, int64_t score) {
  using namespace layout;
  // Blanking first keeps digits of a longer earlier score from showing beside a shorter one.
  screen.Print(kScoreRow, 66, Blanks(12));
  const std::string text = NumberText(score);
  PrintInBox(screen, kScoreRow, FigureColumn(text.size(), 67, 66), FigureInBox(text));
  screen.Print(kScoreLabelRow, 65, "   POINTS   ");
}

void ShowPrefixCount(Screen& screen, int64_t count) {
  using namespace layout;
  screen.Print(kScoreRow, 63, Blanks(12));
  // The count starts at column 69 whatever its length, unlike the own score, whose column depends
  // on its number of digits.
  PrintInBox(screen, kScoreRow, 69, FigureInBox(NumberText(count)));
  screen.Print(kScoreLabelRow, 65, "  PREFIXES  ");
}

}  // namespace dorva
