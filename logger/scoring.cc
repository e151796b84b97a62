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

constexpr int kBand23Cm = 4, kBand33Cm = 5, kBand70Cm = 6, kBand125 = 7, kBand2 = 8, kBand6 = 9, kBand10 = 10,
              kBand15 = 12, kBand20 = 13, kBand40 = 15, kBand80 = 16, kBand160 = 17;
constexpr int kRtty = 24, kPacket = 30, kAscii = 43, kAmtor = 50;

bool OneOf(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool IsWeighted(ScoringAction action) {
  return action == ScoringAction::kSeptemberVhf || action == ScoringAction::kJuneVhf;
}

int Weight(ScoringAction action, int band_code) {
  if (!IsWeighted(action)) return 1;
  switch (band_code) {
    case kBand23Cm: case kBand33Cm: return 3;
    case kBand70Cm: case kBand125: return 2;
    case kExtraBand: return 4;
    default: return 1;
  }
}

std::string BoxBandName(ScoringAction action, int band_code) {
  switch (band_code) {
    case kBand23Cm: return "23 Cm";
    case kBand33Cm: return "33 Cm";
    case kBand70Cm: return "70 Cm";
    case kBand125: return "1\xAC Mtr";
    case kBand2: return "2 Mtr";
    case kBand6: return "6 Mtr";
    case kExtraBand: return IsWeighted(action) ? "Extra" : "EXTRA";
    default: return "";
  }
}

BandTally* TallyOf(BandCounters& counters, int band_code) {
  if (band_code < kFirstBand || band_code > kExtraBand) return nullptr;
  return &counters.bands[static_cast<size_t>(band_code - kFirstBand)];
}

}  // namespace

std::optional<ScoringAction> ContactScoringAction(std::string_view contest, bool generic) {
  struct Named {
    std::string_view contest;
    std::optional<ScoringAction> action;
  };
  static constexpr Named kNamed[] = {
      {"VHF/UHF SPRING SPRINTS", ScoringAction::kSpringSprints},
      {"IARU HF WORLD CHAMPIONSHIP", std::nullopt},
      {"CQ PREFIX CONTEST", ScoringAction::kPrefixContest},
      {"FIELD DAY", std::nullopt},
      {"ARRL UHF CONTEST", ScoringAction::kUhfContest},
      {"ARRL RTTY ROUNDUP", ScoringAction::kRttyRoundup},
      {"NOVEMBER SWEEPSTAKES", std::nullopt},
      {"JANUARY VHF SWEEPSTAKES", ScoringAction::kJanuaryVhf},
      {"SEPTEMBER VHF QSO PARTY", ScoringAction::kSeptemberVhf},
      {"JUNE VHF QSO PARTY", ScoringAction::kJuneVhf},
      {"NOVICE ROUNDUP", std::nullopt},
      {"ARRL 160-METER CONTEST", std::nullopt},
      {"ARRL 10-METER CONTEST", std::nullopt},
      {"CQ WORLDWIDE RTTY CONTEST", ScoringAction::kCqWwRtty},
      {"ARRL INTERNATIONAL DX CONTEST", ScoringAction::kInternationalDx},
      {"CQ WORLDWIDE DX CONTEST", std::nullopt},
      {"CQ 160-METER CONTEST", ScoringAction::kCq160},
  };
  for (const Named& named : kNamed) {
    if (named.contest == contest) return named.action;
  }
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

Refusal ScoringRefusal(ScoringAction action, int band, int mode) {
  bool band_ok = true;
  bool mode_ok = true;
  switch (action) {
    case ScoringAction::kSpringSprints: case ScoringAction::kJanuaryVhf: case ScoringAction::kSeptemberVhf:
    case ScoringAction::kJuneVhf:
      band_ok = OneOf(band, {kBand6, kBand2, kBand125, kBand70Cm, kBand33Cm, kBand23Cm, kExtraBand});
      break;
    case ScoringAction::kUhfContest:
      band_ok = OneOf(band, {kBand125, kBand70Cm, kBand33Cm, kBand23Cm, kExtraBand});
      break;
    case ScoringAction::kPrefixContest:
      band_ok = OneOf(band, {kBand160, kBand80, kBand40, kBand20, kBand15, kBand10});
      break;
    case ScoringAction::kRttyRoundup:
      mode_ok = mode == kRtty;
      break;
    case ScoringAction::kCqWwRtty:
      band_ok = OneOf(band, {kBand80, kBand40, kBand20, kBand15, kBand10});
      mode_ok = OneOf(mode, {kRtty, kPacket, kAscii, kAmtor, kExtraMode});
      break;
    case ScoringAction::kInternationalDx:
      band_ok = OneOf(band, {kBand80, kBand40, kBand20, kBand15, kBand10});
      break;
    case ScoringAction::kCq160:
      band_ok = band == kBand160;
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
  if (new_multiplier == band_code) ++tally->multipliers;
  ++tally->contacts;
  counters.current_grids = tally->multipliers;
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

int64_t OwnScore(const OwnScoring& own) {
  int64_t points = 0;
  for (size_t m = 0; m < own.contacts.size(); ++m) {
    points = SaturatingAdd(points, SaturatingMul(own.contacts[m], own.point_values[m]));
  }
  return SaturatingAdd(SaturatingMul(points, own.multiplier), own.bonus);
}

void CountOwnContact(OwnScoring& own, int mode_code) {
  auto it = std::find(kModeCodes.begin(), kModeCodes.end(), mode_code);
  if (it != kModeCodes.end()) ++own.contacts[static_cast<size_t>(it - kModeCodes.begin())];
  own.score = OwnScore(own);
}

void ShowBandPoints(Screen& screen, const BandCounters& counters, ScoringAction action) {
  using namespace layout;
  const bool weighted = IsWeighted(action);
  screen.Print(kScoreRow, 64, "    On the    ");
  screen.Print(kScoreLabelRow, 64, Blanks(weighted ? 14 : 13));
  PrintInBox(screen, kScoreLabelRow, 66, counters.current_band_name + (weighted ? " Band" : " Band  "));
  screen.Print(kScoreMiddleRow, 63, "    You have     ");
  screen.Print(kMultiplierCountRow, 64, Blanks(16));
  // The grids follow the points at column 72, or one blank after points
  // too wide to end before it.
  const std::string points = FigureInBox(NumberText(counters.current_points));
  const std::string grids = FigureInBox(NumberText(counters.current_grids));
  PrintInBox(screen, kMultiplierCountRow, 64, points);
  const int grids_col = std::max(72, 64 + static_cast<int>(points.size()) + 1);
  if (grids_col <= kBoxLastCol) {
    screen.Print(kMultiplierCountRow, grids_col, grids.substr(0, static_cast<size_t>(kBoxLastCol + 1 - grids_col)));
  }
  screen.Print(kMultiplierLabelRow, 64, " POINTS  GRIDS ");
  const int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kGreen, kBlack);
  screen.PutChar(kScoreMiddleRow, 62, 186);
  screen.PutChar(kScoreMiddleRow, 80, 186);
  screen.SetColor(fg, bg);
}

void ShowOwnScore(Screen& screen, int64_t score) {
  using namespace layout;
  screen.Print(kScoreRow, 66, Blanks(12));
  const std::string text = NumberText(score);
  PrintInBox(screen, kScoreRow, FigureColumn(text.size(), 67, 66), FigureInBox(text));
  screen.Print(kScoreLabelRow, 65, "   POINTS   ");
}

void ShowPrefixCount(Screen& screen, int64_t count) {
  using namespace layout;
  screen.Print(kScoreRow, 63, Blanks(12));
  PrintInBox(screen, kScoreRow, 69, FigureInBox(NumberText(count)));
  screen.Print(kScoreLabelRow, 65, "  PREFIXES  ");
}

}  // namespace dorva
