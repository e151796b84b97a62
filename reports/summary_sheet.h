// The summary sheet of the contest chosen on a SUBMISSIONS page: the
// contest's summary form number selects the form (the contest named in the
// log plays no part). Field Day and the Spring Sprints ask their questions first; the
// other forms print at once; contests without a form answer with a notice.
// Nothing is written to disk.
#pragma once

#include "platform/core/platform.h"
#include "reports/session.h"
#include "reports/summary_forms.h"
#include "reports/summary_print.h"

namespace dorva {

// What a summary form number leads to.
enum class SummaryKind {
  kNotComplete,    // the "not complete" notice
  kGeneric,        // the generic contest's refusal
  kFieldDay,       // two questions, the log counted, the form filled in
  kSpringSprints,  // three questions, the form filled in
  kForm,           // a form printed at once by `print`
};

struct SummaryChoice {
  int contest;
  SummaryKind kind;
  SummaryFormPrinter print = nullptr;  // for kForm
};

// The choice of `contest`, or nullptr for a number that prints nothing.
const SummaryChoice* SummaryChoiceOf(int contest);

// The Field Day counts of the log of `session`, with the wait notice and
// the record count on the screen; a missing log counts nothing. A log that
// is there but cannot be read is an UnreadableInput.
FieldDayCounts CountFieldDayLog(Platform& platform, const ReportsSession& session);

// Runs the summary sheet of `session.contest`, nothing when none is
// chosen; a printer that fails is told on a notice. The caller's page follows in every case.
void RunSummarySheet(Platform& platform, const ReportsSession& session);

}  // namespace dorva
