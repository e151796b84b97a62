// The blank entry forms of the four CQ contests: World Wide DX, 160-Meter,
// World Wide Prefix (WPX) and World Wide RTTY DX, laid out like the
// sponsor's own. Only the year, the call sign and the station's name and
// address are filled in; the worked examples on the forms are fixed text.
#pragma once

#include "reports/print_lines.h"
#include "reports/summary_print.h"

namespace dorva {

// Each prints every line from the start sequence to the footer; `contest`
// plays no part (one form, one contest).
void PrintCqWorldWideDxForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintCqOneSixtyForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintCqWpxForm(PrintLines& out, const SummaryInputs& in, int contest);
void PrintCqRttyForm(PrintLines& out, const SummaryInputs& in, int contest);

}  // namespace dorva
