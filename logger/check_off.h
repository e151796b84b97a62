// Checking off one contact in the check-off list of its contest: the band
// and mode checks of the three checked contests, the worked flag of the
// table position its multiplier text names, the DX-station lines for a text
// that names none, and the multiplier count the right-hand column shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "logger/check_off_tables.h"
#include "logger/score_state.h"
#include "platform/core/platform.h"
#include "platform/core/screen.h"

namespace dorva {

// Why a contest refuses a contact's band or mode.
enum class Refusal { kNone, kIllegalBand, kIllegalMode };

// The error tone and "ILLEGAL BAND" or "ILLEGAL MODE" in the message area.
void ShowRefusal(Platform& platform, Refusal refusal);

enum class CheckOffOutcome {
  kNoTable,       // the contest keeps no check-off list
  kRefused,       // the band or mode is not allowed: nothing checked off
  kCheckedOff,    // a position of the table, or a zone
  kNoZone,        // a text that names no zone: nothing happens
  kDxStation,     // no position: listed on the DX-station lines
  kDxStationLast  // listed on the sixth line of the state table, or dropped
                  // once it is full: the count is not shown
};

struct CheckOffResult {
  CheckOffOutcome outcome = CheckOffOutcome::kNoTable;
  Refusal refusal = Refusal::kNone;
};

// A contest's check-off, taken from its row once so that checking off a
// contact looks nothing up.
struct CheckOffRules {
  CheckOffKind kind = CheckOffKind::kNone;
  CheckOffBands bands = CheckOffBands::kAny;
};
CheckOffRules CheckOffRulesOf(const ContestName& contest);

// The band check first, then the mode check.
Refusal CheckOffRefusal(CheckOffBands bands, int band_code, int mode_code);

// Checks off one contact's multiplier text, compared exactly. The list is
// sized for the contest's table the first time.
CheckOffResult CheckOffContact(CheckOff& list, const CheckOffRules& rules, std::string_view text, int band_code,
                               int mode_code);

// True when the result is one after which the right-hand column shows the
// multiplier count (state and section tables only).
bool ShowsCount(CheckOffKind kind, const CheckOffResult& result);

// The multiplier count on rows 17 and 18 over the version lines, with the
// label of the contest's table.
void ShowCheckOffCount(Screen& screen, const ContestName& contest, int64_t count);

}  // namespace dorva
