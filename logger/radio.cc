// The chart and the status line following the rig control daemon.
#include "logger/radio.h"

#include <cstdio>

#include "common/catalogue.h"
#include "common/text.h"
#include "logger/main_screen.h"
#include "logger/main_screen_layout.h"
#include "logger/radio_bands.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// Integer division cuts the frequency to 10 Hz without rounding: 14025678 Hz gives 14025 and 678 /
// 10 = 67, so "14025.67".
std::string KiloHertz(int64_t hertz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hertz / 1000),
                static_cast<long long>(hertz % 1000 / 10));
  return text;
}

}  // namespace

bool PutReadingOnChart(Screen& screen, ChartPosition& chart, const MainScreenView& shown,
                       const RigReading& reading) {
  int band = BandOfFrequency(reading.hertz, chart.extra_band_label);
  if (band == 0) return false;
  int mode = ModeOfRigMode(reading.mode, chart.mode_code);
  // A mode without a column still lets the band move: only the mode falls back to the cursor's
  // own.
  if (mode == 0) mode = chart.mode_code;
  // A reading that lands where the cursor already stands ends here, so nothing is repainted.
  if (band == chart.band_code && mode == chart.mode_code) return false;
  chart.band_code = band;
  chart.band_name = band == kExtraBand ? chart.extra_band_label : BandName(band);
  chart.mode_code = mode;
  chart.mode_name = mode == kExtraMode ? chart.extra_mode_name : ModeName(mode);
  // The list of recent contacts keeps its place; the chart shows the new
  // cursor when it comes back.
  if (!shown.recent_shown) DrawMovedChartCursor(screen, chart, shown.tallies.counts);
  return true;
}

// The first case that holds wins: a notice hides a tune notice, and either hides the frequency.
// The test for a missing reading must come before the dereference below it.
RigStatus RigStatusOf(const RigFollower& rig, const ChartPosition& chart) {
  if (!rig.notice().empty()) return {rig.notice(), true};
  if (!rig.tune_notice().empty()) return {rig.tune_notice(), true};
  if (!rig.reading()) return {"RIG: CONNECTING", false};
  const RigReading& reading = *rig.reading();
  std::string text = "RIG " + KiloHertz(reading.hertz) + " kHz ";
  // The same band test as in PutReadingOnChart, so this warning shows for the frequencies that
  // leave the cursor alone.
  if (BandOfFrequency(reading.hertz, chart.extra_band_label) == 0) return {text + "OUT OF BAND", true};
  return {text + reading.mode, false};
}

void FollowRig(Platform& platform, RadioLinks& radio, ChartPosition& chart, const MainScreenView& shown) {
  RigFollower* rig = radio.rig;
  if (rig == nullptr) return;
  Screen& screen = platform.screen;
  // Each change is put on the chart once; between changes, a cursor moved by the arrow keys is not
  // pulled back.
  if (rig->reading() && rig->changes() != radio.followed_changes) {
    radio.followed_changes = rig->changes();
    PutReadingOnChart(screen, chart, shown, *rig->reading());
  }
  RigStatus status = RigStatusOf(*rig, chart);
  int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(status.warning ? kBlinkRed : kYellow, kBlack);
  screen.Print(layout::kStatusRow, layout::kRadioCol, Fit(status.text, layout::kRadioWidth));
  screen.SetColor(fg, bg);
}

}  // namespace dorva
