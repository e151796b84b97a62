// The warning screen and the copy of a document's lines to the printer.
#include "reports/documents.h"

#include <optional>

#include "platform/core/files.h"
#include "reports/file_notice.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

// Finds one of the suite's text files and copies it line by line to the printer. PrintDocument
// shows the warning screen first and calls FindDocument only after a key other than Esc, so a
// missing file is noticed after that screen. The whole document is read before the first line is
// sent.
std::string FindDocument(const Drives& drives, const ReportsSession& session,
                         const std::vector<std::string>& folders, const Document& document) {
  std::string in_data = session.FileOf(drives, document.file);
  if (IsRegularFile(in_data)) return in_data;
  for (const std::string& folder : folders) {
    std::string candidate = folder + "/" + document.file;
    if (IsRegularFile(candidate)) return candidate;
  }
  return {};
}

void PrintDocument(Platform& platform, const ReportsSession& session,
                   const std::vector<std::string>& folders, const Document& document) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  screen.Print(10, 27, "This printout is " + std::to_string(document.pages) + " page(s) long");
  screen.Print(21, 1, "Turn on the printer and align the paper");
  screen.Print(23, 1, "Press any key to continue ... or Esc to cancel");
  if (WaitKey(platform) == Key::kEsc) return;

  std::string path = FindDocument(platform.drives, session, folders, document);
  std::optional<std::vector<std::string>> lines;
  if (!path.empty()) lines = ReadLines(path);
  // `lines` also stays unset when the path is empty, so nothing has reached the printer here.
  if (!lines) {
    FileNotice(platform, document.file,
               "is neither in the PATH nor among the installed documents");
    return;
  }
  Printer& printer = platform.printer;
  for (const std::string& line : *lines) {
    printer.Print(line);
    printer.EndLine();
    // Stops at the first fault instead of sending the remaining lines to a printer that has
    // failed.
    if (!printer.ok()) break;
  }
  if (!printer.ok()) {
    FileNotice(platform, "The printer stopped the printout", printer.fault());
    // Cleared only after the notice has used the fault's text, so that this fault does not carry
    // over into the next printout.
    printer.ClearFault();
  }
}

}  // namespace dorva
