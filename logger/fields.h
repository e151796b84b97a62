// The logger's fields as the line editor edits them: the set-up answers, the
// data directory's path, and the contact-entry fields with their longest
// texts; the text the logger's screens read back from an edit, in which "/"
// stands for a cancelled field; and the date and time a contact is stamped
// with.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "ui/line_editor.h"

namespace dorva {

// Set-up answers: upper case, a blank typed first vanishes, no limit; Tab,
// Delete, and Backspace or Left on an empty field cancel.
inline constexpr LineRules kSetupField{};
// A Linux path of the data directory must reach the file system as it was
// typed.
inline constexpr LineRules kPathField{.letters = LetterCase::kKeep};
// The call sign of the main screen, edited after its first character was
// typed: 12 characters in all.
inline constexpr LineRules kCallSignField{.max_length = 11};
// The 2nd and 3rd received exchange, likewise after their first character.
inline constexpr LineRules kExchangeField{.max_length = 5};
// A sent-exchange field.
inline constexpr LineRules kSentField{.max_length = 6};

// What the logger's screens read of an edit: the typed text, or "/" when
// the field was cancelled. A field refused as too long is answered by the
// screen that asked for it before it reads the text.
std::string FieldText(const EditResult& edit);

// The contact time: hours and minutes of a clock text "HH:MM:SS" as HHMM.
std::string ContactTime(std::string_view clock_time);

// The date and time of one clock reading as a contact carries them: the
// date as the main screen's title row shows it ("02 Jan 2027") and the time
// HHMM. Both come from the same reading, so the date follows the clock across
// midnight and a contact is never stamped with one day's date and the next
// day's time.
struct ContactStamp {
  std::string date;
  std::string time;
};
ContactStamp StampOf(const ClockReading& reading);

}  // namespace dorva
