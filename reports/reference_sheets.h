// The reference sheets of the DOCS & TEXT page, whose whole text is built
// into the program: the post-office abbreviations of the United States and
// Canada, the ARRL section abbreviations, and two blank logging sheets with
// numbered lines for logging by hand. The key whose code is the configured
// escape code cancels, so with a printer whose escape code is not 27 the
// Esc key does not.
#pragma once

#include "platform/core/platform.h"
#include "reports/print_lines.h"
#include "reports/session.h"

namespace dorva {

// The sheets by the selection numbers the page starts them with.
enum class ReferenceSheet {
  kPostOffice = 1,
  kSections = 2,
  kBlankLog = 5,
};

// The post-office sheet with the configured codes of `out`, from the
// initialise sequence to the form feed.
void PrintPostOfficeSheet(PrintLines& out);
// The section sheet; it sends the fixed bytes of an ordinary printer
// (27 64 to initialise, 15 condensed, 12 form feed) whatever `out` is
// configured with.
void PrintSectionSheet(PrintLines& out);

// The warning screen, then the sheet; the blank logging sheets stop at
// once, without footer or form feed, on the key of the escape code. A
// printer that fails is told on a notice. The DOCS & TEXT page follows.
void RunReferenceSheet(Platform& platform, const ReportsSession& session, ReferenceSheet sheet);

}  // namespace dorva
