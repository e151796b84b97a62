// The live aids beside the entry: check partial against a call database
// (--scp) and against the contest's own log, and the contact rate. They are
// drawn as a panel of rows of their own: below the 80 x 25 screen on a
// taller terminal, and at 80 x 25 as a page of its own on Alt-A. While a
// call is typed the message area says how many calls of the database hold
// it ("SCP: 3"). Every lookup is one pass over a few hundred kilobytes at
// most, so no key waits for the aids.
#pragma once

#include <optional>
#include <string>

#include "common/check_partial.h"
#include "common/contact.h"
#include "common/contact_rate.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

struct BandMap;

struct LiveAids {
  // The call database of --scp; none without the option or when its file
  // could not be read.
  std::optional<CallIndex> database;
  // What reading the database gave, said on the first main screen.
  std::string notice;
  // The calls of the contest's own log, and the moments of its contacts.
  CallIndex log_calls;
  ContactRate rate;
  // The call as typed so far, or the last one typed.
  std::string typed;
  // The panel's grid, shown below the screen by a taller terminal.
  Screen* panel = nullptr;
  // The spots of the band, with a DX cluster; none without.
  BandMap* band_map = nullptr;
};

// The longest call database read; a bigger file is no call database.
inline constexpr int64_t kLongestCallDatabase = 16 * 1024 * 1024;

// Reads the call database at `path` into `aids`; a missing, unreadable or
// damaged file leaves a notice and no database, never the end of the run.
void ReadCallDatabaseFile(LiveAids& aids, const std::string& path);

// Takes the calls and the contacts' moments of the log in the data
// directory, time-off records left out: what start-up restored or left.
void TakeLog(Platform& platform, LiveAids& aids, const std::string& data_dir);
// A contact just written to the log.
void NoteContact(LiveAids& aids, const Contact& contact);

// Rows the panel fills at most, and the aids page.
inline constexpr int kAidsRows = 15;
inline constexpr int kAidsPageRows = 22;

// What the aids read of the run to mark the calls they show: the contest's
// duping rule and name with the generic flag, the chart's band and mode, the
// tallies' duplicate table, the shared contest (a call worked at another
// position), the score's multipliers (a spot's new multiplier), and the
// radio links (the band map's band). A LoggerState gives one where it is
// asked for.
struct AidsView {
  AidsView(const LoggerState& state)
      : settings(state.settings),
        generic(state.generic),
        chart(state.chart),
        tallies(state.tallies),
        share(state.share),
        score(state.score),
        radio(state.radio) {}

  const ContestSettings& settings;
  const bool& generic;
  const ChartPosition& chart;
  const Tallies& tallies;
  const SharedContest* share;  // none when the contest is not shared
  const ScoreState& score;
  const RadioLinks& radio;
};

// Draws the aids on `screen` from `top` down, `rows` rows (kAidsPageRows at
// most), at the clock's `now_minute` (MinuteOf the clock), with the log's
// matches marked "*" when they would be duplicates on the chart's band
// and mode, and the band map in the rows left.
void DrawAids(Screen& screen, int top, int rows, const LiveAids& aids, const AidsView& run,
              std::optional<int64_t> now_minute);

// The call in the call field changed to `typed`: says "SCP: n" in the
// message area when a database was given, and redraws the panel.
void WatchTypedCall(Platform& platform, LiveAids& aids, const AidsView& run, const std::string& typed);

// Redraws the panel shown below the screen by a taller terminal; nothing
// without aids or a panel.
void RefreshPanel(Platform& platform, const LiveAids* aids, const AidsView& run);

// The aids as a page of their own, until a key is pressed; a page without
// their figures when there are no aids.
void ShowAidsPage(Platform& platform, const LiveAids* aids, const AidsView& run);

// The clock's minute as MinuteOf counts minutes.
std::optional<int64_t> ClockMinute(const Platform& platform);

}  // namespace dorva
