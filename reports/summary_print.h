// The blocks of lines that every summary form shares, written through the
// printer-line writer: the start sequence, the double-wide title line with
// the log's year, condensed sections, the underlined table frame, the
// signature line, the station's name and address, and the footer. A form
// is the sequence of these blocks and its own lines; every position is a
// column of the writer's column rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/records.h"
#include "platform/core/platform.h"
#include "reports/print_lines.h"
#include "reports/session.h"

namespace dorva {

// What a summary form reads before it prints: the header's call sign, year
// and Field Day multiplier, the station's name and address, and the printer codes. Texts are
// the stored fields with zero bytes (a file that was never written, or is
// missing) read as blanks, so missing files print blank fields and zero
// codes; nothing is created.
struct SummaryInputs {
  std::string call;    // 10 characters as stored
  std::string year;    // 4 characters as stored
  std::string name;    // 35
  std::string street;  // 35
  std::string city;    // 15
  std::string state;   // 2
  std::string zip;     // 10
  PrinterCodes codes;
  // The Field Day multiplier the header keeps, as the logger and the
  // Cabrillo file read it: the default the Field Day question offers.
  int64_t fd_multiplier = 1;
};

SummaryInputs SummaryInputsOf(const ContestHeader& header, const ConfigRecord& config);
SummaryInputs ReadSummaryInputs(const Platform& platform, const ReportsSession& session);

// The printer's line width of a form with lines longer than 80 characters.
inline constexpr int kWideFormWidth = 136;

// The escape and initialise codes and a line end: a form's first printed
// line is empty.
void StartForm(PrintLines& out);
// At `column`, the double-wide code, `title` and the year, and a line end.
void TitleLine(PrintLines& out, int column, std::string_view title, std::string_view year);
// `count` line ends.
void EmptyLines(PrintLines& out, int count);
// The condensed code, no line end: the section's first line follows on it.
void BeginCondensed(PrintLines& out);
// After the section's last line (ended here when the caller left it open),
// the return-to-normal code and a line end: one empty line on paper.
void EndCondensed(PrintLines& out);
// The left margin at `margin`, then underlining on, no line end.
void TableOn(PrintLines& out, int margin);
// Underlining off, the left margin back to 0, and a line end.
void TableOff(PrintLines& out);
// The date, signature and call blanks at column 3, and a line end.
void SignatureLine(PrintLines& out);
// Three lines at column 3: "name (call)", the street, "city state zip".
void StationBlock(PrintLines& out, const SummaryInputs& in);
// The condensed code, the printed-by text at `column` (7 on most forms), a
// line end, then the form feed and the initialise sequence; the writer is
// flushed, so the form's last bytes reach the printer.
inline constexpr int kFooterColumn = 7;
void Footer(PrintLines& out, int column = kFooterColumn);

// A typed answer as a form prints it in a field of `room` columns: cut to
// the room, so that a long answer never pushes the rest of its line onto a
// new one, and every byte below 32 (or 127) sent as a blank, so that no
// typed byte reaches the printer as a code.
std::string AnswerField(std::string_view typed, size_t room);

// A form printed at once, without questions: every line from the start
// sequence to the footer. `contest` is the number the form was chosen by
// (one form serves several contests under different titles). The caller
// makes the writer with `in.codes`, shows a printer fault and flushes.
using SummaryFormPrinter = void (*)(PrintLines& out, const SummaryInputs& in, int contest);

}  // namespace dorva
