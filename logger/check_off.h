// Checking off one contact in the check-off list of its contest: the band
// and mode checks of the three checked contests, the worked flag of the
// table position its multiplier text names, the DX-station lines for a text
// that names none, and the multiplier count the right-hand column shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "logger/score_state.h"
#include "platform/platform.h"
#include "platform/screen.h"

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

// The band and mode checks of "ARRL 160-METER CONTEST", "ARRL 10-METER
// CONTEST" and "NOVICE ROUNDUP", the band first; every other contest is
// accepted.
Refusal CheckOffRefusal(std::string_view contest, int band_code, int mode_code);

// Checks off one contact's multiplier text, compared exactly. The list is
// sized for the contest's table the first time.
CheckOffResult CheckOffContact(CheckOff& list, std::string_view contest, std::string_view text, int band_code,
                               int mode_code);

// True when the result is one after which the right-hand column shows the
// multiplier count (state and section tables only).
bool ShowsCount(std::string_view contest, const CheckOffResult& result);

// The multiplier count on rows 17 and 18 over the version lines, with the
// label of the contest's table.
void ShowCheckOffCount(Screen& screen, std::string_view contest, int64_t count);

}  // namespace dorva
