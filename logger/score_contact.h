// What the logger does with a contact once it is written and counted: the
// contest's multiplier step, its check-off, its scoring and the Field Day
// score, in the order each contest takes them. The live loop shows what
// they find; the restoration replays the stored contacts through the same
// steps without a word or a tone, and draws the score box once at the end.
#pragma once

#include "common/contact.h"
#include "logger/state.h"
#include "platform/platform.h"

namespace dorva {

enum class Feedback {
  kLive,    // notices, tones and the score box as the contact is logged
  kReplay,  // the state alone, as a restoration rebuilds it
};

// Scores one contact (never a time-off record). The contact count and the
// chart's counts already include it.
void ScoreContact(Platform& platform, LoggerState& state, const Contact& contact, Feedback feedback);

// Draws again what the score box showed after the last scored contact: the
// score, points or prefixes on rows 14 and 15 (14 to 18 for the VHF/UHF
// contests) and the multiplier count on rows 17 and 18. Rows nothing was
// written to stay as they are.
void ShowScoreBox(Screen& screen, const LoggerState& state);

}  // namespace dorva
