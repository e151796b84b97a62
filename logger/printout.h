// What follows the logging of contacts: the printout of every contact with
// its page headers, the 60-character recent-contact line, and quitting with
// the backup to drive A: and the closing screen.
#pragma once

#include <string>
#include <string_view>

#include "common/contact.h"
#include "common/contest_settings.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// Prints a contact logged while the printout is on, under a page header
// when a page begins. A printer that refuses the bytes turns the printout
// off and says so on the main screen.
void PrintContact(Platform& platform, ContestSettings& settings, PrintoutPaging& paging,
                  const Contact& contact);
// The line the recent-contacts list keeps of a contact.
std::string RecentLine(const Contact& contact);
// The backup question, the backup to A:, the closing screen. True when the
// operator asked for the backup and quit without it after it failed.
bool QuitProgram(Platform& platform, std::string_view data_dir);

}  // namespace dorva
