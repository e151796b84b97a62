// The data directory's two files as the logger writes them: the contest
// header filled from the run's settings, and the path of the contact log.
#pragma once

#include <string>

#include "common/records.h"
#include "logger/state.h"
#include "platform/platform.h"

namespace dorva {

std::string ContactLogPath(const Platform& platform, const LoggerState& state);
std::string HeaderPath(const Platform& platform, const LoggerState& state);

// The header record of the present settings; the year is the last four
// characters of the system date at the moment of writing.
ContestHeader HeaderOf(const LoggerState& state, const Clock& clock);
// Writes the header record; a failure is kept as the run's file error.
void WriteContestHeader(Platform& platform, LoggerState& state);

// The contact record of the contact in entry.
ContactRecord RecordOfContact(const LoggerState& state);

}  // namespace dorva
