// The logger beside a radio: the rig control daemon's readings put on the
// band/mode chart as the arrow keys would put them, and the status line's
// words about the radio.
#pragma once

#include <string>

#include "logger/main_screen.h"
#include "logger/rig_control.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// Moves the chart cursor to the band and mode of `reading`, as the arrow
// keys move it, and repaints the chart while `shown` shows it (the view
// reads the same chart). A frequency outside every band of the chart leaves
// the cursor where it is, and so does a mode the chart has no column for.
// True when the cursor moved.
bool PutReadingOnChart(Screen& screen, ChartPosition& chart, const MainScreenView& shown,
                       const RigReading& reading);

// The words for the status line: the frequency and mode, the frequency
// outside the bands, or what went wrong; and whether they are a warning.
struct RigStatus {
  std::string text;
  bool warning = false;
};
RigStatus RigStatusOf(const RigFollower& rig, const ChartPosition& chart);

// The idle pass's part: a new reading of the rig onto the chart, and the
// rig's status on the status line. Nothing without a rig.
void FollowRig(Platform& platform, RadioLinks& radio, ChartPosition& chart, const MainScreenView& shown);

}  // namespace dorva
