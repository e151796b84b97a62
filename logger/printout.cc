// The log sheet printed while logging, fifty contacts a page under a page
// header; the recent-contact line of each contact; and the way out of the
// program: the backup of both data files to drive A: and the closing screen.
#include "logger/printout.h"

#include <algorithm>
#include <optional>

#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/misc.h"
#include "platform/files.h"

namespace dorva {

namespace {

constexpr int kLinesPerPage = 50;
constexpr int kPageColumn = 72;
constexpr char kFormFeed = 12;
constexpr int kRecentLength = 60;

void PageHeader(Printer& printer, LoggerState& state) {
  printer.Print(state.contest + " Logsheet");
  printer.Tab(kPageColumn);
  printer.Print("Page" + NumberPrint(state.page_number));
  printer.EndLine();
  ++state.page_number;
  printer.EndLine();
  printer.EndLine();
  printer.Print("Call Sign Used: " + state.own_call);
  printer.EndLine();
  for (int i = 0; i < 3; ++i) printer.EndLine();
  static constexpr struct {
    int col;
    const char* text;
  } kHeads[] = {{1, "#"},     {6, "CALL SIGN"}, {19, "BAND"},     {27, "MODE"},
                {34, "Date"}, {47, "Time"},     {54, "Received"}, {68, "Sent"}};
  for (const auto& head : kHeads) {
    printer.Tab(head.col);
    printer.Print(head.text);
  }
  printer.EndLine();
  printer.Print(std::string(79, '-'));
  printer.EndLine();
}

void ContactLine(Printer& printer, const LoggerState& state) {
  const struct {
    int col;
    std::string text;
  } fields[] = {
      {1, ZeroPadded(state.contact_count, 4)},
      {6, state.call_in_entry},
      {19, TrimLeft(state.band_name)},
      {27, state.mode_name},
      {34, state.contest_date},
      {47, state.contact_time},
      {54, state.rcvd2},
      {60, state.rcvd3},
      {68, state.sent2},
      {74, state.sent3},
  };
  for (const auto& field : fields) {
    printer.Tab(field.col);
    printer.Print(field.text);
  }
  printer.EndLine();
}

// The two backup files, written into the root of drive A: whatever the data
// directory is. Returns false when drive A: could not take them.
bool BackUpToDriveA(Platform& platform, LoggerState& state) {
  try {
    FileOutcome outcome;
    std::optional<ContactLog> log = ContactLog::Open(ContactLogPath(platform, state), &outcome);
    if (!log) return false;
    std::string root = platform.drives.Root('A');
    // A fresh file, so that no contact of an older and longer backup stays
    // behind this contest's last one.
    DeleteMatching(root, kContactBackupName);
    std::optional<RecordFile> backup =
        RecordFile::Open(root + "/" + kContactBackupName, kContactBackupLength, &outcome);
    if (!backup) return false;
    const int64_t count = log->Count();
    for (int64_t k = 1; k <= count; ++k) {
      platform.screen.Print(20, 2, "Copying contact number " + NumberPrint(k) + Blanks(7));
      ContactRecord record = log->Read(k);
      record.spare = "";
      std::string bytes = EncodeRecord<ContactRecord>(record, kContactBackupLayout);
      if (backup->Write(k, bytes) != FileOutcome::kOk) return false;
    }
    backup->Close();
    ContestHeader header = ReadHeaderFile(HeaderPath(platform, state));
    std::optional<RecordFile> header_backup =
        RecordFile::Open(root + "/" + kHeaderBackupName, kHeaderLength, &outcome);
    return header_backup && header_backup->Write(1, EncodeHeader(header)) == FileOutcome::kOk;
  } catch (const FatalError&) {
    return false;
  }
}

void BackupFailedNotice(Platform& platform) {
  Screen& screen = platform.screen;
  int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kBlinkRed, 0);
  screen.Print(17, 18, "The backup could not be written to drive A:.");
  screen.SetColor(fg, bg);
  screen.Print(22, 3, "Press ANY KEY to continue.");
  platform.speaker.Beep();
  WaitKey(platform);
}

void ClosingScreen(Screen& screen) {
  screen.Clear();
  screen.Print(9, 10, "Please send any constructive comments to:");
  screen.Print(12, 3, "DORVA Contest Log");
  screen.Print(13, 3, "100 Antenna Road");
  screen.Print(14, 3, "Anytown");
  screen.Print(17, 3, "Thank you");
}

}  // namespace

void PrintContact(Platform& platform, LoggerState& state) {
  if (state.printout != "Y") return;
  Printer& printer = platform.printer;
  // The first contact line after a restoration follows its page header once,
  // like any other; the continuation flag needs nothing more.
  state.print_continuation = false;
  if (state.print_line == 0) {
    state.print_line = 1;
    PageHeader(printer, state);
  }
  ContactLine(printer, state);
  state.contact_time = ContactTime(platform.clock.TimeText());
  if (++state.print_line == kLinesPerPage + 1) {
    state.print_line = 1;
    printer.Raw(std::string(1, kFormFeed));
    PageHeader(printer, state);
  }
}

void BuildRecentLine(LoggerState& state) {
  std::string line = Blanks(kRecentLength);
  const struct {
    size_t col;
    std::string text;
  } fields[] = {
      {1, NumberText(state.contact_count)},
      {7, state.call_in_entry},
      {20, TrimLeft(state.band_name)},
      {28, state.mode_name},
      {35, state.rcvd2},
      {48, state.rcvd3},
  };
  for (const auto& field : fields) {
    size_t at = field.col - 1;
    size_t n = std::min(field.text.size(), line.size() - at);
    line.replace(at, n, field.text, 0, n);
  }
  state.recent_line = line;
}

void QuitProgram(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  DrawBox(screen, kDoubleBox, "09,22", "15,59");
  screen.Print(11, 25, "If you wish to back up your data,");
  screen.Print(12, 27, "place a blank formatted disc");
  screen.Print(13, 30, "in drive A: and press Y");
  if (WaitKey(platform) == "Y" && !BackUpToDriveA(platform, state)) BackupFailedNotice(platform);
  ClosingScreen(screen);
}

}  // namespace dorva
