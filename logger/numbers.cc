// Band and mode contact counts of the chart.
#include "logger/numbers.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "logger/main_screen_layout.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// The chart column of each mode code, -1 for a code that names no mode.
constexpr auto kColumnOfMode = [] {
  // The table is one longer than the largest mode code, so a code that passes CellOf's range check
  // indexes it directly, and the gaps between codes hold -1.
  std::array<int, *std::max_element(kModeCodes.begin(), kModeCodes.end()) + 1> columns{};
  columns.fill(-1);
  for (size_t m = 0; m < kModeCodes.size(); ++m) columns[static_cast<size_t>(kModeCodes[m])] = static_cast<int>(m);
  return columns;
}();

// The counter of a cell, or null when the codes name no cell of the chart.
template <typename Counts>
auto CellOf(Counts& counts, int band, int mode) -> decltype(&counts.cells[0][0]) {
  // Both codes are checked before either is used as an index; a negative mode would turn into a
  // huge size_t in the lookup below.
  if (band < kFirstBand || band > kExtraBand || mode < 0 || mode >= static_cast<int>(kColumnOfMode.size())) {
    return nullptr;
  }
  const int column = kColumnOfMode[static_cast<size_t>(mode)];
  if (column < 0) return nullptr;
  return &counts.cells[band - kFirstBand][column];
}

// The start column for a total of this many characters: one step left for every two more, so the
// number grows to both sides. Three characters start at 69 and five at 68; from nine on the start
// stays at 66 and the text grows only to the right.
int TotalColumn(size_t length) {
  if (length <= 2) return 70;
  if (length <= 4) return 69;
  if (length <= 6) return 68;
  if (length <= 8) return 67;
  return 66;
}

}  // namespace

void CountContact(ChartCounts& counts, int band_code, int mode_code) {
  int64_t* cell = CellOf(counts, band_code, mode_code);
  // Returning before any increment keeps in_cells equal to the sum of the cells, which
  // ContactsInCells relies on instead of adding them up.
  if (cell == nullptr) return;
  ++*cell;
  ++counts.in_cells;
  if (mode_code == kModeCodes[0]) ++counts.voice;
}

int64_t CellCount(const ChartCounts& counts, int band_code, int mode_code) {
  const int64_t* cell = CellOf(counts, band_code, mode_code);
  return cell != nullptr ? *cell : 0;
}

int64_t ContactsInCells(const ChartCounts& counts) { return counts.in_cells; }

int64_t VoiceCount(const ChartCounts& counts) { return counts.voice; }

void ShowTotal(Screen& screen, int64_t contact_count) {
  std::string total = NumberText(contact_count);
  screen.Print(layout::kTotalRow, TotalColumn(total.size()), total);
}

void DrawCounts(Screen& screen, const ChartCounts& counts, const ChartPosition& chart) {
  screen.SetColor(kYellow, kBlack);
  for (int b = 0; b < 15; ++b) {
    for (size_t m = 0; m < kModeCodes.size(); ++m) {
      // A zero cell is skipped, not blanked, so whatever the screen already shows there stays.
      if (counts.cells[b][m] != 0) {
        // The codes double as screen positions: the band code is the row and the mode code the
        // column.
        screen.Print(b + kFirstBand, kModeCodes[m], NumberText(counts.cells[b][m]));
      }
    }
  }
  // The cursor's cell is painted after the others, so its highlight replaces the yellow count just
  // written there.
  if (CellOf(counts, chart.band_code, chart.mode_code) != nullptr) {
    screen.SetColor(kBlack, kWhite);
    screen.Print(chart.band_code, chart.mode_code,
                 NumberText(CellCount(counts, chart.band_code, chart.mode_code)) + " ");
  }
  screen.SetColor(kYellow, kBlack);
}

}  // namespace dorva
