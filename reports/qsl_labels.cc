// The prompt screen, the printing of every label with a key to stop it, and
// the search for one call sign's contacts.
#include "reports/qsl_labels.h"

#include <optional>

#include "common/log_files.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "reports/export_log.h"
#include "reports/file_notice.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

constexpr char kNormalPrint = 18;

void DrawMainScreen(Screen& screen) {
  screen.Clear();
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kSingle, {1, 1, 23, 80});
  screen.Print(20, 1, "\xC3" + std::string(78, '\xC4') + "\xB4");
  screen.SetColor(kBlack, kWhite);
  screen.Print(1, 1, Blanks(32) + "PRINT QSL LABELS" + Blanks(32));
  screen.SetColor(kYellow, kBlack);
  screen.Print(8, 4, "Enter ALL to print all the labels.");
  screen.Print(10, 4, "Enter Q to return to the main menu.");
  screen.Print(21, 3,
               "This program is designed to print on 3 1/2 x 15/16 inch labels, one up. If a");
  screen.Print(22, 4, "more varied print format is desired, use the convert option to PC-FILE 5.0");
}

// The log of the session, read as empty when it is missing; never created.
// One that is there but cannot be read is told on a notice, and no label is
// printed from it.
std::optional<RecordFile> OpenLog(Platform& platform, const ReportsSession& session) {
  const std::string path = session.FileOf(platform.drives, kContactLogName);
  std::string why;
  std::optional<RecordFile> log = OpenContactLogForReading(path, &why);
  if (!why.empty()) FileNotice(platform, path, why);
  return log;
}

// A printer that refused bytes is told on a notice; true when it did.
bool PrinterFailed(Platform& platform) {
  if (platform.printer.ok()) return false;
  FileNotice(platform, "The printer stopped the labels", platform.printer.fault());
  platform.printer.ClearFault();
  return true;
}

// Every contact's label in log order, until the last or a key; a time-off
// record is no contact and has none. False when the printer failed.
bool PrintAll(Platform& platform, const ReportsSession& session) {
  Screen& screen = platform.screen;
  screen.Clear();
  screen.Print(8, 30, "PRINTING ALL THE LABELS");
  screen.Print(23, 1, "Press any key to stop.");
  ContestHeader header = ReadHeaderFile(session.FileOf(platform.drives, kHeaderName));
  std::optional<RecordFile> log = OpenLog(platform, session);
  if (!log) return true;
  PrintLines out(platform.printer, PrinterCodes{});
  ContactLogReader reader(*log, log->Count(), ContactLogReader::kBlockRecords);
  for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
    for (int64_t i = 0; i < block.size(); ++i) {
      if (IsTimeOff(block[i])) continue;
      screen.ShowCursor(false);
      screen.Print(10, 37, block[i].Stored(&ContactRecord::call));
      PrintQslLabel(out, header, block[i]);
      if (PrinterFailed(platform)) return false;
      if (!platform.keys.PollNow().IsNone()) return true;
    }
  }
  return true;
}

// The labels of the contacts with `call`; the search shows the contact
// number of the record read before each one. False when the printer failed.
bool PrintCall(Platform& platform, const ReportsSession& session, std::string_view call) {
  Screen& screen = platform.screen;
  screen.Clear();
  ContestHeader header = ReadHeaderFile(session.FileOf(platform.drives, kHeaderName));
  std::optional<RecordFile> log = OpenLog(platform, session);
  if (!log) return true;
  PrintLines out(platform.printer, PrinterCodes{});
  std::string previous_number;
  ContactLogReader reader(*log, log->Count(), ContactLogReader::kBlockRecords);
  for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
    for (int64_t i = 0; i < block.size(); ++i) {
      screen.ShowCursor(false);
      screen.Print(10, 10, "Searching Contact # " + previous_number);
      ContactView record = block[i];
      previous_number = std::string(record.Stored(&ContactRecord::number));
      std::string_view stored = record.Stored(&ContactRecord::call);
      while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
      // Asked for TIME-OFF, the breaks are still no contacts.
      if (stored != call || IsTimeOff(record)) continue;
      PrintQslLabel(out, header, record);
      if (PrinterFailed(platform)) return false;
    }
  }
  return true;
}

}  // namespace

void PrintQslLabel(PrintLines& out, const ContestHeader& header, const ContactView& record) {
  std::string_view date = record.Stored(&ContactRecord::date);
  out.Text("Confirming QSO with: ").Text(record.Stored(&ContactRecord::call)).EndLine();
  // "17 Sep 91" is printed "17 Sep 1991", and "17 Sep 26" of a log of 2026
  // "17 Sep 2026"; a date field whose last two characters are not digits
  // (a time-off record's) keeps the "19" before them.
  std::string_view yy = date.substr(date.size() - 2);
  std::string year = FullYear(yy, TrimRight(header.year));
  out.Text("DATE: ").Text(date.substr(0, 7));
  if (year.empty()) {
    out.Text("19").Text(yy);
  } else {
    out.Text(year);
  }
  out.At(22, "TIME: ").Text(record.Stored(&ContactRecord::time)).EndLine();
  out.Text("BAND: ").Text(record.Stored(&ContactRecord::band));
  out.At(22, "MODE: " + TrimRight(record.Stored(&ContactRecord::mode))).EndLine();
  out.Text(TrimRight(header.exch2_name) + ": " + TrimRight(record.Stored(&ContactRecord::rcvd2)));
  out.EndLine();
  out.Text(TrimRight(header.exch3_name) + ": " + TrimRight(record.Stored(&ContactRecord::rcvd3)));
  out.EndLine();
  out.EndLine();
  // Each label reaches the printer before the keyboard is looked at.
  out.Flush();
}

void RunQslLabels(Platform& platform, const ReportsSession& session) {
  while (true) {
    DrawMainScreen(platform.screen);
    std::string answer = Upper(LineInput(platform, 5, 5, "Enter the Call Sign: "));
    PrintLines(platform.printer, PrinterCodes{}).Byte(kNormalPrint);
    if (PrinterFailed(platform)) return;
    if (answer.empty()) continue;
    if (answer == "Q") return;
    if (answer == "ALL") {
      PrintAll(platform, session);
      return;
    }
    if (!PrintCall(platform, session, answer)) return;
  }
}

}  // namespace dorva
