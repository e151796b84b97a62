// The contact list editor: pages through the contact log of the PATH and
// corrects, restores or deletes single contacts in place, their duplicate
// keys rebuilt. It never adds, removes or reorders records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/platform.h"
#include "reports/session.h"

namespace dorva {

// The list, and the correction dialogue from it, until Esc.
void RunContactEditor(Platform& platform, const ReportsSession& session);

// The stored HHMM form of a typed time: the separators dropped, then four
// digits of a time of day (seconds, when typed, are checked and dropped).
// Nothing for a text that cannot be a time.
std::optional<std::string> StoredTime(std::string_view typed);

}  // namespace dorva
