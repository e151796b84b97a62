// The pages are drawn as the operator reads them: the whole table in
// yellow, then each worked position written over in black on black, so
// that only what is still to be worked stays visible. The state and section
// pages add the DX-station lines under a green divider; the grid page sets
// the multiplier list out in five columns of twenty-one.
#include "logger/check_off_pages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/catalogue.h"
#include "common/text.h"
#include "logger/check_off_tables.h"
#include "logger/scoring.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

// The frame's right side: a blot or a DX-station line stops short of it.
constexpr int kLastInsideCol = kScreenCols - 1;

const char* TitleOf(CheckOffKind kind) {
  switch (kind) {
    case CheckOffKind::kStates: return "STATE MULTIPLIER CHECK OFF LIST";
    case CheckOffKind::kSections: return "SECTION MULTIPLIER CHECK OFF LIST";
    case CheckOffKind::kItuZones: return "ITU ZONES";
    case CheckOffKind::kCqZones: return "CQ ZONES STILL TO BE CONTACTED";
    case CheckOffKind::kNone: break;
  }
  return "";
}

bool HasCallAreas(CheckOffKind kind) {
  return kind == CheckOffKind::kStates || kind == CheckOffKind::kSections;
}

// Writes `text` from `col`, cut where it would reach the frame's side.
void PrintInside(Screen& screen, int row, int col, std::string_view text) {
  screen.Print(row, col, text.substr(0, std::max(0, kLastInsideCol + 1 - col)));
}

// The titled frame over a page whose inside is blank; the zone pages keep
// the rows below the frame as they were.
void OpenPage(Screen& screen, CheckOffKind kind) {
  if (HasCallAreas(kind)) {
    screen.Clear();
  } else {
    screen.SetColor(kYellow, kBlack);
    for (int row = 2; row <= 22; ++row) screen.Print(row, 2, Blanks(kScreenCols - 2));
  }
  TitledFrame(screen, TitleOf(kind));
}

void BlotWorked(Screen& screen, CheckOffKind kind, const CheckOff& check_off) {
  std::span<const CheckOffPosition> table = CheckOffTable(kind);
  screen.SetColor(kBlack, kBlack);
  for (size_t i = 0; i < table.size() && i < check_off.worked.size(); ++i) {
    if (!check_off.worked[i]) continue;
    const CheckOffPosition& position = table[i];
    if (HasCallAreas(kind)) {
      PrintInside(screen, position.row, position.column - 1, " " + std::string(position.shown) + " ");
    } else {
      screen.Print(position.row, position.column, "  ");
    }
  }
}

bool IsVhfContest(const ContestName& contest) {
  std::optional<ScoringAction> action = ContactScoringAction(contest, false);
  return action && IsVhfAction(*action);
}

// What the grid page shows of a list entry: the band code, character 1 and
// the grid square.
std::string GridEntryText(std::string_view entry) {
  const char* suffix = nullptr;
  const int band_code = static_cast<int>(ReadNumber(entry));
  switch (static_cast<Band>(band_code)) {
    case Band::k23Cm: case Band::k33Cm: case Band::k70Cm: case Band::k1_25Mtr: case Band::k2Mtr: case Band::k6Mtr:
      suffix = BandFactsOf(band_code)->short_text;
      break;
    case Band::kExtra: suffix = "EXTRA"; break;
    default: return "";
  }
  size_t mark = entry.find('\x01');
  std::string_view grid = mark == std::string_view::npos ? std::string_view() : entry.substr(mark + 1);
  if (grid.size() > 4) grid = grid.substr(grid.size() - 4);
  return std::string(grid) + " - " + suffix;
}

}  // namespace

void ShowCheckOffPage(Platform& platform, const ContestName& contest, const CheckOff& check_off) {
  CheckOffKind kind = CheckOffKindOf(contest);
  if (kind == CheckOffKind::kNone) return;
  Screen& screen = platform.screen;
  OpenPage(screen, kind);
  screen.SetColor(kYellow, kBlack);
  if (HasCallAreas(kind)) {
    for (size_t i = 0; i < kCallAreas.size(); ++i) {
      screen.Print(kCallAreaRow, kCallAreaColumns[i], kCallAreas[i]);
    }
  }
  for (const CheckOffPosition& position : CheckOffTable(kind)) {
    screen.Print(position.row, position.column, position.shown);
  }
  if (HasCallAreas(kind)) {
    screen.SetColor(kGreen, kBlack);
    screen.Print(17, 2, "DX Stations " + std::string(66, '\xC4') + "\xB4");
  }
  BlotWorked(screen, kind, check_off);
  if (HasCallAreas(kind)) {
    screen.SetColor(kBrown, kBlack);
    for (size_t i = 0; i < check_off.dx_lines.size(); ++i) {
      PrintInside(screen, 18 + static_cast<int>(i), 2, check_off.dx_lines[i]);
    }
  }
  screen.SetColor(kYellow, kBlack);
  WaitKey(platform);
}

void ShowGridSquarePage(Platform& platform, const Multipliers& multipliers) {
  Screen& screen = platform.screen;
  screen.Clear();
  TitledFrame(screen, "GRID SQUARES");
  screen.SetColor(kGreen, kBlack);
  for (int col : {16, 32, 48, 64}) {
    for (int row = 2; row <= 22; ++row) screen.PutChar(row, col, 179);
    screen.PutChar(23, col, 193);
  }
  screen.SetColor(kYellow, kBlack);
  // Twenty entries a column, and twenty-one in the last, whose index 100
  // stands on the frame's bottom row.
  constexpr size_t kShownEntries = 101;
  for (size_t i = 0; i < std::min(kShownEntries, multipliers.texts.size()); ++i) {
    if (multipliers.texts[i].empty()) continue;
    int index = static_cast<int>(i);
    int column = std::min(index / 20, 4);
    screen.Print(index - 20 * column + 3, 2 + 16 * column, GridEntryText(multipliers.texts[i]));
  }
  WaitKey(platform);
}

void ShowMultiplierPages(Platform& platform, const ContestName& contest, const ScoreState& score) {
  if (IsVhfContest(contest)) ShowGridSquarePage(platform, score.multipliers);
  ShowCheckOffPage(platform, contest, score.check_off);
}

}  // namespace dorva
