// The two summary pages share one layout: a brown double-line box of
// ruled rows, a band on every second row and the total at the foot. A
// band's score is its contacts times its grids (or prefixes); the total
// score is the total contacts times the total grids, not the sum of the
// band scores, and it ignores the band weights of the QSO parties.
#include "logger/summary_pages.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/catalogue.h"
#include "common/text.h"
#include "logger/scoring.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

constexpr int kNoBand = 0;

struct PageRow {
  const char* label;
  int band_code;  // kNoBand: a row with its label only
};

struct SummaryPage {
  const char* title;
  const char* heading;
  std::array<PageRow, 7> rows;
};

constexpr SummaryPage kVhfPage = {
    "VHF & UHF SUMMARY PAGE",
    "BAND     QSOs     GRIDS     SCORE",
    {{{"50", 9}, {"144", 8}, {"220", 7}, {"432", 6}, {"902", 5}, {"1296", 4}, {"2300", kExtraBand}}},
};

constexpr SummaryPage kPrefixPage = {
    "CQ CONTESTS SUMMARY PAGE",
    "BAND     QSOs     PREFIX    SCORE",
    {{{"1.8", 17}, {"3.5", 16}, {"7.0", 15}, {"14.0", 13}, {"21.0", 12}, {"28.0", 10}, {"", kNoBand}}},
};

const SummaryPage* PageOf(const ContestName& contest) {
  std::optional<ScoringAction> action = ContactScoringAction(contest, false);
  if (!action) return nullptr;
  if (IsVhfAction(*action)) return &kVhfPage;
  if (*action == ScoringAction::kPrefixContest) return &kPrefixPage;
  return nullptr;
}

// The box's right side stands at column 57: a score too wide for its place
// moves left rather than over the side.
void PrintFigures(Screen& screen, int row, int64_t contacts, int64_t multipliers) {
  screen.Print(row, 31, NumberText(contacts));
  screen.Print(row, 40, NumberText(multipliers));
  std::string score = NumberText(contacts * multipliers);
  screen.Print(row, std::min(50, 57 - static_cast<int>(score.size())), score);
}

}  // namespace

bool ShowSummaryPage(Platform& platform, const ContestName& contest, const BandCounters& counters) {
  const SummaryPage* page = PageOf(contest);
  if (page == nullptr) return false;
  Screen& screen = platform.screen;
  screen.Clear();
  TitledFrame(screen, page->title);
  screen.SetColor(kBrown, kBlack);
  DrawBox(screen, BoxLines::kDouble, {3, 21, 21, 57});
  for (int row = 5; row <= 19; row += 2) screen.Print(row, 21, "\xC7" + std::string(35, '\xC4') + "\xB6");
  screen.Print(4, 23, page->heading);
  for (size_t i = 0; i < page->rows.size(); ++i) screen.Print(6 + 2 * static_cast<int>(i), 23, page->rows[i].label);
  screen.Print(20, 23, "TOTAL");

  screen.SetColor(kYellow, kBlack);
  int64_t total_contacts = 0, total_multipliers = 0;
  for (size_t i = 0; i < page->rows.size(); ++i) {
    const PageRow& row = page->rows[i];
    if (row.band_code == kNoBand) continue;
    const BandTally& tally = counters.bands[row.band_code - kFirstBand];
    PrintFigures(screen, 6 + 2 * static_cast<int>(i), tally.contacts, tally.multipliers);
    total_contacts += tally.contacts;
    total_multipliers += tally.multipliers;
  }
  PrintFigures(screen, 20, total_contacts, total_multipliers);
  WaitKey(platform);
  return true;
}

}  // namespace dorva
