// The log sheet printed while logging, fifty contacts a page under a page
// header; the recent-contact line of each contact; and the way out of the
// program: the backup of both data files to drive A: and the closing screen.
#include "logger/printout.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/contact_number.h"
#include "common/frequency_file.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/fields.h"
#include "logger/main_screen_layout.h"
#include "logger/message_area.h"
#include "platform/core/files.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

constexpr int kLinesPerPage = 50;
constexpr int kPageColumn = 72;
constexpr char kFormFeed = 12;
constexpr int kRecentLength = 60;
constexpr size_t kBackupNoticeWidth = 78;

void PageHeader(Printer& printer, const ContestSettings& settings, PrintoutPaging& paging) {
  printer.Print(settings.contest.text() + " Logsheet");
  printer.Tab(kPageColumn);
  printer.Print("Page" + NumberPrint(paging.page_number));
  printer.EndLine();
  ++paging.page_number;
  printer.EndLine();
  printer.EndLine();
  printer.Print("Call Sign Used: " + settings.own_call);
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

void ContactLine(Printer& printer, const Contact& contact) {
  const struct {
    int col;
    std::string text;
  } fields[] = {
      {1, ZeroPadded(contact.number, 4)},
      {6, contact.call},
      {19, TrimLeft(contact.band_name)},
      {27, contact.mode_name},
      {34, contact.date},
      {47, contact.time},
      {54, contact.rcvd2},
      {60, contact.rcvd3},
      {68, contact.sent2},
      {74, contact.sent3},
  };
  for (const auto& field : fields) {
    printer.Tab(field.col);
    printer.Print(field.text);
  }
  printer.EndLine();
}

// Where a backup failed and why, in the operator's words.
struct BackupFault {
  std::string folder;
  std::string why;
};

std::string WhyNot(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::kMissingDirectory:
      return "it is missing or is not a folder";
    case FileOutcome::kDiskFull:
      return "the disc is full";
    default:
      return "it is read-only or not open to this user";
  }
}

// The reason of a file-system error without the path in front of it, which
// the notice shows on its own line.
std::string WithoutPath(const std::string& message, const std::string& folder) {
  std::string prefix = folder + ": ";
  return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

// The backup files, written into the root of drive A: whatever the data
// directory is: the two of the backup's layout, and the copies of the two
// data files that keep every byte. All four are made in memory and then
// replace the older ones whole, so that a backup that fails leaves the older
// files as they were and a shorter contest leaves no contact of a longer one
// behind its last. Nothing when all were written.
std::optional<BackupFault> BackUpToDriveA(Platform& platform, std::string_view data_dir) {
  const std::string& folder = platform.drives.folders().a;
  try {
    FileOutcome outcome;
    std::optional<ContactLog> log = ContactLog::Open(ContactLogPath(platform, data_dir), &outcome);
    if (!log) {
      return BackupFault{platform.drives.Resolve(std::string(data_dir)),
                         "the contact log cannot be read: " + WhyNot(outcome)};
    }
    if (Exists(folder) && !IsDirectory(folder)) {
      return BackupFault{folder, "a file of that name stands where the folder should be"};
    }
    std::string root = platform.drives.EnsureRoot('A');
    // Whole records only: a torn tail is no contact.
    const int64_t count = log->WholeCount();
    std::string backup, copy;
    backup.reserve(static_cast<size_t>(count) * kContactBackupLength);
    copy.reserve(static_cast<size_t>(count) * kContactLength);
    for (int64_t k = 1; k <= count; ++k) {
      platform.screen.Print(20, 2, "Copying contact number " + NumberPrint(k) + Blanks(7));
      std::string record = log->ReadBytes(k);
      backup += EncodeContactBackup(DecodeContact(record));
      copy += record;
    }
    const std::string header_path = HeaderPath(platform, data_dir);
    std::optional<RecordFile> header_file = RecordFile::OpenForReading(header_path, kHeaderLength);
    const std::string header_bytes =
        header_file ? header_file->Read(1) : EncodeHeader(ReadHeaderFile(header_path));
    std::vector<FileImage> images = {
        {root + "/" + kContactCopyName, std::move(copy)},
        {root + "/" + kHeaderCopyName, header_bytes},
        {root + "/" + kContactBackupName, std::move(backup)},
        {root + "/" + kHeaderBackupName, EncodeHeader(ReadHeaderFile(header_path))},
    };
    // The radio's frequencies go with the contacts they belong to: the
    // records of the log's whole contacts, so a frequency written before a
    // crash cut its contact off goes nowhere.
    std::optional<RecordFile> frequencies =
        RecordFile::OpenForReading(FrequencyLogPathBeside(ContactLogPath(platform, data_dir)), kFrequencyLength);
    if (frequencies) {
      const int64_t held = std::min(count, frequencies->WholeCount());
      images.push_back({root + "/" + kFrequencyCopyName, held > 0 ? frequencies->ReadRecords(1, held) : ""});
    }
    outcome = ReplaceFilesWhole(images);
    if (outcome != FileOutcome::kOk) return BackupFault{root, WhyNot(outcome)};
    // A contest without frequencies leaves no older contest's beside its
    // copies, where a restoration would take them for its own.
    if (!frequencies) DeleteMatching(root, kFrequencyCopyName);
    return std::nullopt;
  } catch (const FatalError& e) {
    return BackupFault{folder, WithoutPath(e.what(), folder)};
  }
}

// Says where and why the backup failed; true when the operator wants it
// tried again, false to quit without it.
bool BackupFailedNotice(Platform& platform, const BackupFault& fault) {
  Screen& screen = platform.screen;
  int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kBlinkRed, kBlack);
  screen.Print(17, 18, "The backup could not be written to drive A:.");
  screen.SetColor(fg, bg);
  screen.Print(19, 3, Fit("Folder: " + fault.folder, kBackupNoticeWidth));
  screen.Print(20, 1, Blanks(kScreenCols));
  screen.Print(20, 3, Fit("Reason: " + fault.why, kBackupNoticeWidth));
  screen.Print(22, 3, "Press R to try again, or Q to quit without the backup.");
  platform.speaker.Beep();
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('R') || key == Key::Letter('Q')) {
      for (int row = 17; row <= 22; ++row) screen.Print(row, 1, Blanks(kScreenCols));
      return key == Key::Letter('R');
    }
    platform.speaker.Beep();
  }
}

void ClosingScreen(Screen& screen) {
  screen.Clear();
  screen.Print(9, 10, "Please send any constructive comments to:");
  screen.Print(12, 3, "The DORVA Contest Log project,");
  screen.Print(13, 3, "by way of its issue tracker.");
  screen.Print(14, 3, std::string("DORVA Contest Log version ") + kVersionText);
  screen.Print(17, 3, "Thank you");
}

// A printer that refuses the bytes turns the printout off and says so on the
// main screen, in the message area and with the reason on the free row below
// the status line (the way back first, as a long reason is cut at the edge); logging goes on. The options menu turns the printout on
// again, and it starts on a fresh page.
void PrinterFailed(Platform& platform, ContestSettings& settings, PrintoutPaging& paging) {
  Printer& printer = platform.printer;
  settings.printout = PrintoutAnswer::kNo;
  paging.line = 0;
  ShowMessage(platform, " PRINTER  FAILED ");
  Screen& screen = platform.screen;
  int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kYellow, kBlack);
  screen.Print(layout::kFaultRow, 1,
               Fit("Printout off (F10, A turns it on): " + printer.fault(), kScreenCols));
  screen.SetColor(fg, bg);
  printer.ClearFault();
}

}  // namespace

void PrintContact(Platform& platform, ContestSettings& settings, PrintoutPaging& paging,
                  const Contact& contact) {
  if (!settings.printing()) return;
  Printer& printer = platform.printer;
  // The first contact line after a restoration follows its page header once,
  // like any other; the continuation flag needs nothing more.
  paging.continuation = false;
  if (paging.line == 0) {
    paging.line = 1;
    PageHeader(printer, settings, paging);
  }
  ContactLine(printer, contact);
  if (++paging.line == kLinesPerPage + 1) {
    paging.line = 1;
    printer.Raw(std::string(1, kFormFeed));
    PageHeader(printer, settings, paging);
  }
  if (!printer.ok()) PrinterFailed(platform, settings, paging);
}

std::string RecentLine(const Contact& contact) {
  std::string line = Blanks(kRecentLength);
  const struct {
    size_t col;
    std::string text;
  } fields[] = {
      {1, ContactNumberText(contact.number)},
      {7, contact.call},
      {20, TrimLeft(contact.band_name)},
      {28, contact.mode_name},
      {35, contact.rcvd2},
      {48, contact.rcvd3},
  };
  for (const auto& field : fields) {
    size_t at = field.col - 1;
    size_t n = std::min(field.text.size(), line.size() - at);
    line.replace(at, n, field.text, 0, n);
  }
  return line;
}

bool QuitProgram(Platform& platform, std::string_view data_dir) {
  Screen& screen = platform.screen;
  DrawBox(screen, BoxLines::kDouble, {9, 22, 15, 59});
  screen.Print(11, 25, "If you wish to back up your data,");
  screen.Print(12, 27, "place a blank formatted disc");
  screen.Print(13, 30, "in drive A: and press Y");
  bool failed = false;
  if (WaitKey(platform) == Key::Letter('Y')) {
    while (std::optional<BackupFault> fault = BackUpToDriveA(platform, data_dir)) {
      if (!BackupFailedNotice(platform, *fault)) {
        failed = true;
        break;
      }
    }
  }
  ClosingScreen(screen);
  return failed;
}

}  // namespace dorva
