// The QSL labels of the MISCELLANEOUS page: a confirmation label of six
// printer lines for every record of the log, or for the contacts of one call
// sign, on labels one across. No configured printer code is sent; the
// normal-print byte 18 goes out once after every answer to the prompt.
#pragma once

#include <string>

#include "common/contact_log_reader.h"
#include "common/records.h"
#include "platform/core/platform.h"
#include "reports/print_lines.h"
#include "reports/session.h"

namespace dorva {

// Prints the six lines of the label of `record`, with the exchange names of
// `header`.
void PrintQslLabel(PrintLines& out, const ContestHeader& header, const ContactView& record);

// The main screen and its answers: ALL, a call sign, an empty answer
// (asked again) and Q, which returns.
void RunQslLabels(Platform& platform, const ReportsSession& session);

}  // namespace dorva
