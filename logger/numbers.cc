// Band and mode contact counts of the chart.
#include "logger/numbers.h"

#include <algorithm>

#include "common/text.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// The counter of a cell, or null when the codes name no cell of the chart
// (a restored key without band part, say).
int64_t* CellOf(LoggerState& state, int band, int mode) {
  auto it = std::find(kModeCodes.begin(), kModeCodes.end(), mode);
  if (band < kFirstBand || band > kExtraBand || it == kModeCodes.end()) return nullptr;
  return &state.counts.cells[band - kFirstBand][it - kModeCodes.begin()];
}

int TotalColumn(size_t length) {
  if (length <= 2) return 70;
  if (length <= 4) return 69;
  if (length <= 6) return 68;
  if (length <= 8) return 67;
  return 66;
}

}  // namespace

void BandModeCounts(Screen& screen, LoggerState& state, int selector) {
  ChartCounts& counts = state.counts;
  if (state.band_code != counts.last_band || state.mode_code != counts.last_mode) {
    int64_t* cell = CellOf(state, state.band_code, state.mode_code);
    counts.current = cell != nullptr ? *cell : 0;
    counts.last_band = state.band_code;
    counts.last_mode = state.mode_code;
  }
  switch (selector) {
    case kShowTotal: {
      std::string total = NumberText(state.contact_count);
      screen.Print(7, TotalColumn(total.size()), total);
      return;
    }
    case kVoiceCount: {
      state.voice_count = 0;
      for (const auto& row : counts.cells) state.voice_count += row[0];
      return;
    }
    case kCountAndDraw:
    case kCountOnly:
      if (int64_t* cell = CellOf(state, state.band_code, state.mode_code)) {
        counts.current = ++*cell;
      }
      if (selector == kCountOnly) return;
      break;
    case kDrawCounts:
      break;
    default:
      return;
  }
  if (state.recent_shown != 0) return;
  screen.SetColor(kYellow, 0);
  for (int b = 0; b < 15; ++b) {
    for (size_t m = 0; m < kModeCodes.size(); ++m) {
      if (counts.cells[b][m] != 0) {
        screen.Print(b + kFirstBand, kModeCodes[m], NumberText(counts.cells[b][m]));
      }
    }
  }
  if (CellOf(state, state.band_code, state.mode_code) != nullptr) {
    screen.SetColor(0, kWhite);
    screen.Print(state.band_code, state.mode_code, NumberText(counts.current) + " ");
  }
  screen.SetColor(kYellow, 0);
}

}  // namespace dorva
