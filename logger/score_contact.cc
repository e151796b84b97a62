// The steps that score a contact, by contest. The multiplier step offers the
// contact's multiplier text to the list and the check-off; then the
// contest's own step follows: a second check-off for the zone contests, the
// prefix step, the Field Day score or the scoring of the contest. A contact
// whose band or mode its contest refuses counts no multiplier.
#include "logger/score_contact.h"

#include <optional>
#include <string>

#include "common/text.h"
#include "logger/check_off.h"
#include "logger/check_off_tables.h"
#include "logger/field_day.h"
#include "logger/multipliers.h"
#include "logger/numbers.h"
#include "logger/scoring.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// The text without its trailing blanks and zero bytes.
std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  // Still a view into the caller's text, so it must not outlive it.
  return text;
}

class ContactScorer {
 public:
  ContactScorer(Platform& platform, const ScoringParts& run, const ScoringSteps& steps,
                const ScoredContact& contact, Feedback feedback)
      : platform_(platform),
        settings_(run.settings),
        score_(run.score),
        steps_(steps),
        contact_(contact),
        live_(feedback == Feedback::kLive),
        // Duplicate checking switched off adds no multiplier. The log does
        // not say when the operator switched it off, so a restoration knows
        // only the duping rule that keeps it off for good.
        duping_(live_ ? run.checking_dupes : run.settings.duping_rule != DupingRule::kNothing) {
    text_ = TrimmedRight(contact.rcvd3);
    if (steps_.section_text) text_ = SectionOf(text_);
  }

  void Run() {
    // Every contact adds its Field Day points, whatever the contest: a
    // change to Field Day from the options menu then scores the contacts
    // logged before it, as a restoration of the log does.
    CountFieldDayContact(score_.field_day, contact_.dupe_key, contact_.key_held_before, contact_.mode_code,
                         contact_.deleted);
    score_.multipliers.last_added = false;
    switch (steps_.multiplier) {
      case MultiplierStep::kAddThenCheckOff:
        Add(text_);
        CheckOff();
        break;
      case MultiplierStep::kGrid:
        Add(GridMultiplierText(contact_.band_code, TrimmedRight(contact_.rcvd2)));
        break;
      case MultiplierStep::kCheckOffOnly:
        CheckOff();
        break;
      case MultiplierStep::kCheckOffThenAdd:
        CheckOff();
        Add(text_);
        break;
      case MultiplierStep::kNone:
        break;
    }
    if (steps_.second_check_off) CheckOff();
    if (steps_.field_day) FieldDay();
    if (steps_.action) Score(*steps_.action);
    ShowCount();
  }

 private:
  // prefix_band stays 0 except in the prefix step, which passes the contact's band code.
  void Add(std::string_view text, int prefix_band = 0) {
    AddMultiplier(score_.multipliers, text, duping_, prefix_band);
  }

  // The take-back happens in a replay too, so that the rebuilt count matches the live one; the
  // notice alone is kept for live contacts.
  void Refuse(Refusal refusal) {
    TakeBackMultiplier(score_.multipliers);
    if (live_) ShowRefusal(platform_, refusal);
  }

  void CheckOff() {
    CheckOffResult result =
        CheckOffContact(score_.check_off, steps_.check_off, text_, contact_.band_code, contact_.mode_code);
    if (result.outcome == CheckOffOutcome::kRefused) {
      Refuse(result.refusal);
      return;
    }
    // Once set, the flag stays set: with two check-offs, the second cannot cancel a count that the
    // first made due.
    count_due_ = count_due_ || ShowsCount(steps_.check_off.kind, result);
  }

  // The count shown is the one the contact's steps leave, whichever of
  // check-off and add came first.
  void ShowCount() {
    if (!count_due_) return;
    score_.check_off.count_shown = score_.multipliers.count;
    if (live_) ShowCheckOffCount(platform_.screen, settings_.contest, score_.multipliers.count);
  }

  void FieldDay() {
    const FieldDayBonus& field_day = score_.field_day;
    const int64_t score = FieldDayScore(field_day.contact_points, settings_.fd_multiplier, field_day.total);
    const int column = FieldDayColumn(score_.field_day, score);
    Show(score);
    if (live_) ShowFieldDayScore(platform_.screen, score, column);
  }

  void Score(ScoringAction action) {
    // The prefix step comes first: the prefix's add is what a refusal takes
    // back.
    if (action == ScoringAction::kPrefixContest) Add(PrefixOf(TrimmedRight(contact_.call)), contact_.band_code);
    // Checked before any counter moves, so a refused contact leaves the band and own-contest
    // tallies as they were. The prefix contest still rewrites its box, as the take-back may have
    // changed the count.
    if (Refusal refusal = ScoringRefusal(action, contact_.band_code, contact_.mode_code);
        refusal != Refusal::kNone) {
      Refuse(refusal);
      if (action == ScoringAction::kPrefixContest) ShowPrefixes();
      return;
    }
    BandCounters& counters = score_.counters;
    // Read after the adds, since it describes the latest one: the grid from the multiplier step,
    // or the prefix added above. It is 0 when that add found nothing new.
    const int new_multiplier = score_.multipliers.new_multiplier;
    if (IsVhfAction(action)) {
      CountVhfContact(counters, action, contact_.band_code, new_multiplier);
      Show(counters.current_points);
      if (live_) ShowBandPoints(platform_.screen, counters, action);
    } else if (action == ScoringAction::kPrefixContest) {
      CountPrefixContact(counters, contact_.band_code, new_multiplier);
      ShowPrefixes();
    } else if (action == ScoringAction::kOwnContest) {
      CountOwnContact(score_.own, contact_.mode_code);
      Show(score_.own.score);
      if (live_) ShowOwnScore(platform_.screen, score_.own.score);
    }
  }

  void ShowPrefixes() {
    Show(score_.multipliers.count);
    if (live_) ShowPrefixCount(platform_.screen, score_.multipliers.count);
  }

  // Records the figure and draws nothing; the drawing calls beside it are for live contacts.
  void Show(int64_t figure) { score_.box = {true, figure}; }

  Platform& platform_;
  const ContestSettings& settings_;
  ScoreState& score_;
  const ScoringSteps& steps_;
  const ScoredContact& contact_;
  // Must stay declared before duping_, as state_ must too: members are initialised in declaration
  // order, and duping_ is computed from both.
  const bool live_;
  const bool duping_;
  std::string_view text_;  // the multiplier text of the 3rd received
  bool count_due_ = false;
};

}  // namespace

ScoringSteps ScoringStepsOf(const ContestName& contest, bool generic) {
  ScoringSteps steps;
  if (const Contest* row = contest.named()) {
    steps.multiplier = row->multiplier;
    steps.section_text = row->section_text;
    steps.second_check_off = row->second_check_off;
  }
  steps.check_off = CheckOffRulesOf(contest);
  steps.field_day = contest.Is(ContestId::kFieldDay);
  steps.action = ContactScoringAction(contest, generic);
  return steps;
}

void ScoreContact(Platform& platform, const ScoringParts& run, const Contact& contact, Feedback feedback) {
  // The contact's key went into the entry before the count was raised.
  const bool held_before = run.tallies.dupes.Find(contact.dupe_key, run.tallies.contact_count - 1) >= 0;
  const ScoredContact scored{contact.call,  contact.band_code, contact.mode_code, contact.rcvd2,
                             contact.rcvd3, contact.dupe_key,  held_before};
  ScoreContact(platform, run, ScoringStepsOf(run.settings.contest, run.generic), scored, feedback);
}

void ScoreContact(Platform& platform, const ScoringParts& run, const ScoringSteps& steps,
                  const ScoredContact& contact, Feedback feedback) {
  ContactScorer(platform, run, steps, contact, feedback).Run();
}

void ShowScoreBox(Screen& screen, const ScoreState& score, const ContestName& contest, bool generic) {
  screen.SetColor(kYellow, kBlack);
  if (score.box.shown) {
    std::optional<ScoringAction> action = ContactScoringAction(contest, generic);
    if (contest.Is(ContestId::kFieldDay)) {
      ShowFieldDayScore(screen, score.box.figure, score.field_day.score_column);
    } else if (action && IsVhfAction(*action)) {
      ShowBandPoints(screen, score.counters, *action);
    } else if (action == ScoringAction::kPrefixContest) {
      ShowPrefixCount(screen, score.box.figure);
    } else if (action == ScoringAction::kOwnContest) {
      ShowOwnScore(screen, score.box.figure);
    }
  }
  if (score.check_off.count_shown >= 0) ShowCheckOffCount(screen, contest, score.check_off.count_shown);
}

}  // namespace dorva
