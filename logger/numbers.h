// Contacts per band/mode cell of the chart: the counts written into the
// chart, the highlighted current cell, the total contacts, and the VOICE
// contact count that the Field Day score uses.
#pragma once

#include "logger/state.h"
#include "platform/screen.h"

namespace dorva {

enum CountSelector {
  kShowTotal = 1,     // the contact count on row 7
  kVoiceCount = 2,    // sum of the VOICE column
  kCountAndDraw = 3,  // count the contact in its cell, draw the counts
  kDrawCounts = 4,    // draw the counts
  kCountOnly = 5,     // count without drawing (restoration replay)
};

void BandModeCounts(Screen& screen, LoggerState& state, int selector);

}  // namespace dorva
