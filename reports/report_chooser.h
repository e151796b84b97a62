// The report chooser of a contest chosen on a SUBMISSIONS page, and its
// band and mode pickers for the log sheets of one band or one mode.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/platform.h"
#include "reports/page_entries.h"
#include "reports/session.h"

namespace dorva {

// Runs the chooser until G, Enter or Space (back to SUBMISSIONS 1), or Q or
// X (the program ends). The contest header is read again every time the
// chooser is drawn, so a changed PATH shows its own contest.
AfterEntry ChooseReport(Platform& platform, ReportsSession& session);

// The band picker and the mode picker: each sets its text in the session
// from the answer, starts the log sheet and goes to SUBMISSIONS 1.
AfterEntry PickBand(Platform& platform, ReportsSession& session);
AfterEntry PickMode(Platform& platform, ReportsSession& session);

// The text of a picker's answer, upper case: a letter of the picker becomes
// its stored text, anything else stays as typed.
std::string BandTextOf(std::string_view answer);
std::string ModeTextOf(std::string_view answer);

}  // namespace dorva
