// The dispatch of the summary sheets, their question screens and the two
// notices of contests without a form.
#include "reports/summary_sheet.h"

#include <functional>
#include <optional>

#include "common/contact_log_reader.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "reports/file_notice.h"
#include "reports/print_lines.h"
#include "reports/arrl_forms.h"
#include "reports/cq_forms.h"
#include "reports/progress_pace.h"
#include "reports/screen_primitives.h"
#include "reports/summary_forms.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

// Contest number -> summary sheet. A form printed at once takes one line
// {number, SummaryKind::kForm, its printer}; numbers not listed print
// nothing.
constexpr SummaryChoice kSummaryChoices[] = {
    {1, SummaryKind::kFieldDay},
    {2, SummaryKind::kSpringSprints},
    {3, SummaryKind::kForm, PrintVhfForm},
    {4, SummaryKind::kNotComplete},
    {5, SummaryKind::kForm, PrintUhfForm},
    {6, SummaryKind::kForm, PrintRttyRoundupForm},
    {7, SummaryKind::kNotComplete},
    {8, SummaryKind::kForm, PrintSweepstakesForm},
    {9, SummaryKind::kForm, PrintVhfForm},
    {10, SummaryKind::kForm, PrintVhfForm},
    {11, SummaryKind::kForm, PrintInternationalDxForm},
    {12, SummaryKind::kForm, PrintOneSixtyTenForm},
    {13, SummaryKind::kForm, PrintOneSixtyTenForm},
    {16, SummaryKind::kGeneric},
    {17, SummaryKind::kForm, PrintCqWorldWideDxForm},
    {18, SummaryKind::kForm, PrintCqOneSixtyForm},
    {19, SummaryKind::kForm, PrintCqWpxForm},
    {20, SummaryKind::kForm, PrintCqRttyForm},
};

void NotComplete(Platform& platform) {
  Screen& screen = platform.screen;
  screen.Clear();
  screen.Print(10, 1, "Sorry, This portion of the program is not complete");
  // The notice stays up until a key is pressed, since the caller's page follows as soon as this
  // returns.
  WaitKey(platform);
}

void Generic(Platform& platform) {
  Screen& screen = platform.screen;
  screen.Clear();
  screen.Print(9, 38, "SORRY");
  screen.Print(11, 21, "I can't create a GENERIC SUMMARY SHEET.");
  WaitKey(platform);
}

// The titled frame of a question screen, then yellow on black for the
// prompts.
void QuestionScreen(Platform& platform, std::string_view title) {
  Screen& screen = platform.screen;
  screen.Clear();
  TitledFrame(screen, title);
  screen.SetColor(kYellow, kBlack);
}

// The prompt at column 3 of `row` and the line typed after it.
std::string Ask(Platform& platform, int row, std::string_view prompt) {
  platform.screen.Print(row, 3, prompt);
  // The input starts right behind the prompt: "Enter your power rating " has 24 characters, so
  // typing begins at column 27.
  return EditLine(platform, row, 3 + static_cast<int>(prompt.size()), kReportLine).text;
}

// The form writes its lines without testing for faults; the writer is asked once at the end. The
// callback runs before this returns, so the callers' lambdas may capture their locals by
// reference.
void PrintChecked(Platform& platform, const SummaryInputs& in, const std::function<void(PrintLines&)>& form) {
  PrintLines out(platform.printer, in.codes);
  form(out);
  // Flushed before ok() is asked, so that a fault on the last bytes is noticed too.
  out.Flush();
  if (!out.ok()) {
    FileNotice(platform, "The printer stopped the summary sheet", out.fault());
    // Cleared only after the notice has shown the fault's text.
    out.ClearFault();
  }
}

}  // namespace

FieldDayCounts CountFieldDayLog(Platform& platform, const ReportsSession& session) {
  Screen& screen = platform.screen;
  screen.Clear();
  screen.Print(12, 13, "PLEASE WAIT - Doing the arithmetic");
  FieldDayCounter counter;
  const std::string path = session.FileOf(platform.drives, kContactLogName);
  std::string why;
  const std::optional<RecordFile> log = OpenContactLogForReading(path, &why);
  // The reason is tested before the missing log. In the other order a log that cannot be read
  // could pass for one that is not there, and a form full of zeros would print.
  if (!why.empty()) throw UnreadableInput(path, why);
  if (!log) return counter.counts();
  ContactLogReader reader(*log, log->Count(), ContactLogReader::kBlockRecords);
  ProgressPace pace(platform.clock);
  // The records go to the counter in log order, because among contacts with the same key the
  // earliest is the one that counts. An empty block ends the log.
  for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
    for (int64_t i = 0; i < block.size(); ++i) {
      const int64_t number = block.first() + i;
      // The pace limits how often the number is redrawn. The last record is drawn regardless, so
      // the display ends on the full count.
      if (pace.Due() || number == reader.count()) screen.Print(15, 39, NumberPrint(number));
      counter.Add(block[i]);
    }
  }
  return counter.counts();
}

const SummaryChoice* SummaryChoiceOf(int contest) {
  for (const SummaryChoice& choice : kSummaryChoices) {
    // The pointer leads into the constant table and stays valid for the whole run. Numbers 14 and
    // 15 have no entry and give nullptr.
    if (choice.contest == contest) return &choice;
  }
  return nullptr;
}

void RunSummarySheet(Platform& platform, const ReportsSession& session) {
  if (!session.contest) return;
  const int form = session.contest->summary_form();
  const SummaryChoice* choice = SummaryChoiceOf(form);
  // A number without a sheet returns here, before any file is read or the screen is touched.
  if (choice == nullptr) return;
  const SummaryInputs in = ReadSummaryInputs(platform, session);
  switch (choice->kind) {
    case SummaryKind::kNotComplete:
      NotComplete(platform);
      return;
    case SummaryKind::kGeneric:
      Generic(platform);
      return;
    case SummaryKind::kFieldDay: {
      QuestionScreen(platform, "FIELD DAY INFORMATION");
      FieldDayAnswers answers;
      // The header's multiplier is offered in brackets; Enter alone takes it.
      const std::string offered = std::to_string(in.fd_multiplier);
      answers.multiplier = Ask(platform, 5, "Enter your multiplier [" + offered + "] ");
      // The default is stored as if it had been typed, so the form prints it and the score is
      // worked out from it.
      if (answers.multiplier.empty()) answers.multiplier = offered;
      answers.power = Ask(platform, 7, "Enter your power rating ");
      FieldDayCounts counts;
      try {
        // The log is counted after the questions but before the printer is used, so an unreadable
        // log ends in a notice and no form is started.
        counts = CountFieldDayLog(platform, session);
      } catch (const UnreadableInput& unreadable) {
        FileNotice(platform, unreadable.path(), unreadable.why());
        return;
      }
      PrintChecked(platform, in, [&](PrintLines& out) { PrintFieldDayForm(out, in, counts, answers); });
      return;
    }
    case SummaryKind::kSpringSprints: {
      QuestionScreen(platform, "VHF/UHF SPRING SPRINTS INFORMATION");
      // The answers are kept as typed and not checked here; the form cuts them to their fields
      // when it prints.
      SpringSprintsAnswers answers;
      answers.band = Ask(platform, 5, "Enter the band you wish to report (23 Cm) ");
      answers.grid = Ask(platform, 7, "What was your Grid Square Locator? ");
      answers.section = Ask(platform, 9, "What was your ARRL Section? ");
      PrintChecked(platform, in, [&](PrintLines& out) { PrintSpringSprintsForm(out, in, answers); });
      return;
    }
    case SummaryKind::kForm:
      // An entry's printer defaults to nullptr, and calling through a null pointer would be
      // undefined.
      if (choice->print == nullptr) return;
      // The form number is passed on because one printer can serve several contests, as
      // PrintVhfForm does for 3, 9 and 10.
      PrintChecked(platform, in, [&](PrintLines& out) { choice->print(out, in, form); });
      return;
  }
}

}  // namespace dorva
