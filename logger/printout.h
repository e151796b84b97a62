// What follows the logging of contacts: the printout of every contact with
// its page headers, the 60-character recent-contact line, and quitting with
// the backup to drive A: and the closing screen.
#pragma once

#include "logger/state.h"
#include "platform/platform.h"

namespace dorva {

// Prints the contact just counted when the printout flag is "Y".
void PrintContact(Platform& platform, LoggerState& state);
// The line the recent-contacts list keeps of the contact just logged.
void BuildRecentLine(LoggerState& state);
// The backup question, the backup to A:, the closing screen.
void QuitProgram(Platform& platform, LoggerState& state);

}  // namespace dorva
