// The data directory's two files as the logger writes them: the contest
// header of the run's settings, and the contact log that each contact is
// appended to. A failure is returned to the caller, which answers it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/contact.h"
#include "common/contest_settings.h"
#include "common/records.h"
#include "platform/core/files.h"
#include "platform/core/platform.h"

namespace dorva {

std::string ContactLogPath(const Platform& platform, std::string_view data_dir);
std::string HeaderPath(const Platform& platform, std::string_view data_dir);

// The header record of the settings; the year is the last four characters
// of the system date at the moment of writing.
ContestHeader HeaderOf(const ContestSettings& settings, const Clock& clock);
// Writes the header record of the settings into the data directory.
FileOutcome WriteContestHeader(Platform& platform, std::string_view data_dir,
                               const ContestSettings& settings);

// Appends the contact's record to the contact log and syncs it.
FileOutcome WriteContact(const Platform& platform, std::string_view data_dir, const Contact& contact);
// The same with the radio's frequency, in hertz, written and synced into
// the frequency file beside the log before the contact's record.
FileOutcome WriteContact(const Platform& platform, std::string_view data_dir, const Contact& contact,
                         std::optional<int64_t> hertz);

}  // namespace dorva
