// The log sheets and the re-dupe. A log sheet prints the contest log one
// contact a line and 50 to a page: every record, the records of one band or
// those of one mode. The re-dupe copies the log into DORVA-3.DTA and marks
// every record whose duplicate key repeats an earlier one "DUPE"; the first
// one keeps its contact number.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/platform.h"
#include "reports/session.h"

namespace dorva {

inline constexpr const char* kRedupeName = "DORVA-3.DTA";

// What a run of the log-sheet module does; the values are the selection
// numbers the menus hand it.
enum class LogSheetRun { kByBand = 1, kRedupe = 2, kByMode = 3, kAll = 4 };

// Runs the log sheet or the re-dupe on the data of `session`. A complete
// log sheet clears the session's band and mode texts; one stopped with Esc,
// and the re-dupe, leave them. A printer that fails, or a copy that cannot
// be written, is told on a notice; the caller's page follows in every case.
void RunLogSheet(Platform& platform, ReportsSession& session, LogSheetRun run);

// The contact-number column of the log and dupe sheets: a stored number with
// leading zeros to four digits and every digit kept ("7" gives 0007, "12345"
// gives 12345); any other text trimmed at both ends after "000", its
// rightmost four characters (a blank field gives 000, "DUPE" DUPE).
std::string ContactNumberColumn(std::string_view stored);

// The duplicate key as the re-dupe compares it: trailing blanks removed,
// letter case kept.
std::string_view RedupeKey(std::string_view stored_key);

}  // namespace dorva
