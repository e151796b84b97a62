// The screens of the main screen's function keys F1, F6 and F8: the two
// help pages on the keys, the time-off screen with its wandering box that
// appends a time-off record to the log when the operator is back, and the
// change of the two items of information sent.
#pragma once

#include <string>
#include <string_view>

#include "common/records.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// F1: the two help pages, each until a key.
void MainKeysHelp(Platform& platform);

// F6: the time-off screen until F6 again, then the time-off record appended
// to the contact log of `data_dir`. A record that cannot be written leaves
// its outcome in `file_error`, which the next contact answers with the
// directory dialogs.
void TimeOff(Platform& platform, const std::string& data_dir, FileOutcome& file_error);

// The time off as the box shows it: minutes, a colon and two-digit seconds,
// at least five characters ("05:07", "123:45").
std::string TimeOffText(int64_t minutes, int64_t seconds);
// The record of a time off that began at `start` and ended at `end`
// ("HH:MM" each).
ContactRecord TimeOffRecordOf(const std::string& end, const std::string& start, int64_t minutes,
                              int64_t seconds);

// F8: new sent 2nd and 3rd items, each with its serial template.
void ChangeSentInfo(Platform& platform, ContactInEntry& entry);

// The serial template of a sent item as a contact numbered `number` stored
// it, so that a restored contest numbers on: the item carried the serial
// number when it begins with the contact's number in four digits or more
// ("0006", "0006 A"). Exactly "XX" when nothing follows the digits, else
// "XX" and what follows, which the serial numbering keeps; none when the
// item carries no serial number.
std::string TemplateOfSerialSent(std::string_view sent, double number);

}  // namespace dorva
