// What the logger does with a contact once it is written and counted: the
// contest's multiplier step, its check-off, its scoring and the Field Day
// score, in the order each contest takes them. The live loop shows what
// they find; the restoration replays the stored contacts through the same
// steps without a word or a tone, and draws the score box once at the end.
#pragma once

#include <optional>
#include <string_view>

#include "common/contact.h"
#include "logger/check_off.h"
#include "logger/scoring.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

enum class Feedback {
  kLive,    // notices, tones and the score box as the contact is logged
  kReplay,  // the state alone, as a restoration rebuilds it
};

// The steps of one contest, taken from its row and the generic flag, so
// that scoring a contact looks nothing up. Steps resolved once hold only
// while neither changes: a restoration resolves them after it has read the
// header, and a contact logged live resolves them from the state it is
// scored in.
struct ScoringSteps {
  MultiplierStep multiplier = MultiplierStep::kNone;
  bool section_text = false;      // the multiplier text is the section of the 3rd received
  CheckOffRules check_off;
  bool second_check_off = false;  // the zone contests check off again after the multiplier step
  bool field_day = false;
  std::optional<ScoringAction> action;
};
ScoringSteps ScoringStepsOf(const ContestName& contest, bool generic);

// What the scoring reads of a contact; the texts as typed or stored, with
// or without trailing blanks. The Field Day score reads the key, and
// whether an earlier entry of the duplicate table holds it, to tell a
// repeat; a contact the contact editor deleted scores nothing.
struct ScoredContact {
  std::string_view call;
  int band_code = 0;
  int mode_code = 0;
  std::string_view rcvd2;
  std::string_view rcvd3;
  std::string_view dupe_key;
  bool key_held_before = false;
  bool deleted = false;
};

// What scoring reads of the run, and the score it changes: the contest as
// set up, the generic flag, whether duplicates are being checked, and the
// tallies, whose duplicate table tells a repeat. A LoggerState gives one
// where it is asked for.
struct ScoringParts {
  ScoringParts(LoggerState& state)
      : settings(state.settings),
        generic(state.generic),
        checking_dupes(state.checking_dupes),
        tallies(state.tallies),
        score(state.score) {}

  const ContestSettings& settings;
  const bool& generic;
  const bool& checking_dupes;
  const Tallies& tallies;
  ScoreState& score;
};

// Scores one contact (never a time-off record). The contact count and the
// chart's counts already include it. The steps are those of the run's
// contest.
void ScoreContact(Platform& platform, const ScoringParts& run, const Contact& contact, Feedback feedback);
// The same with steps resolved beforehand, as a restoration scores every
// record of the log with the steps of one contest.
void ScoreContact(Platform& platform, const ScoringParts& run, const ScoringSteps& steps,
                  const ScoredContact& contact, Feedback feedback);

// Draws again what the score box showed after the last scored contact: the
// score, points or prefixes on rows 14 and 15 (14 to 18 for the VHF/UHF
// contests) and the multiplier count on rows 17 and 18. Rows nothing was
// written to stay as they are.
void ShowScoreBox(Screen& screen, const ScoreState& score, const ContestName& contest, bool generic);

}  // namespace dorva
