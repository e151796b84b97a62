// The contact list editor: pages through the contact log of the PATH and
// corrects, restores or deletes single contacts in place, their duplicate
// keys rebuilt. It never adds, removes or reorders records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "reports/session.h"

namespace dorva {

// The list, and the correction dialogue from it, until Esc.
void RunContactEditor(Platform& platform, const ReportsSession& session);

// The stored HHMM form of a typed time: the separators dropped, then four
// digits of a time of day (seconds, when typed, are checked and dropped).
// Nothing for a text that cannot be a time.
std::optional<std::string> StoredTime(std::string_view typed);

// The duplicate key of a corrected contact, as the logger builds it for the
// contest of the header: its band code (18 for a band outside the table),
// mode code (57 for a mode outside it) and call sign by the contest's key
// form or duping rule. A log whose header names no contest keeps the form
// of the key as read: the band code, then "00" where the key had no mode,
// else the mode code.
std::string CorrectedKey(std::string_view key_as_read, std::string_view band,
                         std::string_view mode, std::string_view call,
                         std::string_view contest, char duping_rule);

}  // namespace dorva
