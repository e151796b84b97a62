// The blank entry forms of the ARRL contests other than Field Day and the
// Spring Sprints, laid out like the sponsor's own: the VHF form under its
// three titles, the UHF form, the RTTY Roundup form with its check-off grid,
// the November Sweepstakes form with its section grid, the International
// DX form and the 160/10-metre form under its two titles. Only the year,
// the call sign and the station's name and address are filled in; every
// score, count and check box is the operator's to fill in by hand.
#pragma once

#include <string_view>

#include "reports/print_lines.h"
#include "reports/summary_print.h"

namespace dorva {

// The sponsor's contest branch and its mailing address, where the forms
// tell the operator to send the entry.
inline constexpr std::string_view kArrlContestAddress =
    "ARRL Contest Branch, 225 Main St., Newington, CT 06111";

// Each prints every line from the start sequence to the footer. `contest`
// chooses the title of the forms that serve several contests: 9, 3 and 10
// for the VHF form, 12 and 13 for the 160/10-metre form.
void PrintVhfForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintUhfForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintRttyRoundupForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintSweepstakesForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintInternationalDxForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintOneSixtyTenForm(PrintLines& out, const SummaryInputs& in, int contest);

}  // namespace dorva
