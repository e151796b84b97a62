// The log sheet's pages and lines, and the re-dupe's copy with its marks.
// Both read the log a block at a time and never write DORVA-1.DTA; missing
// files read as empty without being created.
#include "reports/log_sheets.h"

#include <optional>
#include <unordered_map>

#include "common/contact_log_reader.h"
#include "common/contact_number.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/scores.h"
#include "common/catalogue.h"
#include "common/station_config.h"
#include "common/text.h"
#include "platform/core/whole_file.h"
#include "reports/file_notice.h"
#include "reports/print_lines.h"
#include "reports/progress_pace.h"
#include "reports/sheet_data.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// Prints the contest log as sheets or copies it with duplicates marked. RunLogSheet chooses the
// path; both fetch a SheetData, then walk the log block by block and poll the keyboard once for
// each record so that Esc can stop them. A sheet filters records and checks the printer after each
// printed contact. The re-dupe keeps the first record of each key in a map and gathers the copy's
// bytes in a string that is written a block at a time.
constexpr int kLinesPerPage = 50;

void LogPageHeader(PrintLines& out, const ContestHeader& header, int& page) {
  out.Initialise();
  ++page;
  out.Text(TrimBlanksRight(header.year)).Text(" ").Text(TrimBlanksRight(header.contest)).Text(" Logsheet");
  out.At(70, "Page").Text(NumberText(page)).EndLine();
  out.EndLine();
  out.Text("Call Sign Used: ").Text(header.own_call).EndLine();
  out.EndLine();
  out.At(1, "CONTACT").At(34, "UTC").At(44, "UTC").EndLine();
  out.At(1, "#").At(6, "CALL SIGN").At(19, "BAND").At(27, "MODE").At(34, "Date").At(44, "Time");
  out.At(49, "Received").At(63, "Sent").At(75, "Points").EndLine();
  out.Text(std::string(80, '-')).EndLine();
}

// A time-off record prints as an off-time line, which a sponsor checks the
// operating time by: no contact number and no points, and its fields read
// on in their columns as "TIME-OFF 14:10 TO 15:30 FOR 80 M 07 S".
void LogLine(PrintLines& out, const ContactView& c, std::string_view points) {
  using R = ContactRecord;
  if (!IsTimeOff(c)) out.At(1, ContactNumberColumn(c.Stored(&R::number)));
  out.At(6, c.Stored(&R::call)).At(19, c.Stored(&R::band)).At(27, c.Stored(&R::mode));
  out.At(34, c.Stored(&R::date)).At(44, c.Stored(&R::time));
  out.At(49, TrimBlanksRight(c.Stored(&R::rcvd2))).At(56, TrimBlanksRight(c.Stored(&R::rcvd3)));
  out.At(63, TrimBlanksRight(c.Stored(&R::sent2))).At(70, TrimBlanksRight(c.Stored(&R::sent3)));
  out.At(76, points).EndLine();
}

// The Field Day points of each contact as the score counts them: the
// header's multiplier times 1 for a "VOICE" contact and 2 for any other, and
// nothing for a repeat of an earlier contact's duplicate key; no points in
// any other contest, and none for a time-off record or a deleted contact,
// which are no contacts. Every record of the log passes through it in order,
// the ones a band or mode sheet leaves out too, so that a repeat is known.
class Points {
 public:
  explicit Points(const ContestHeader& header)
      : field_day_(ContestName(TrimBlanksRight(header.contest)).Is(ContestId::kFieldDay)), multiplier_(ReadNumber(header.slots[9])) {}
  std::string Next(const ContactView& c) {
    if (!field_day_ || IsTimeOff(c) || IsDeletedContact(c)) return {};
    const int64_t contact_points =
        tally_.Add(c.Field(&ContactRecord::dupe_key), ModeCodeOf(c.Field(&ContactRecord::mode)));
    const int64_t points = RoundHalfEven(multiplier_ * static_cast<double>(contact_points));
    return points == 0 ? std::string() : NumberText(points);
  }

 private:
  bool field_day_;
  double multiplier_;
  FieldDayTally tally_;
};

// False, after the notice, when the printer refused the printout.
bool PrinterStillThere(Platform& platform, PrintLines& out) {
  if (out.ok()) return true;
  FileNotice(platform, "The printer stopped the printout", out.fault());
  out.ClearFault();
  return false;
}

// False, after the notice, when the log is there but cannot be read.
bool LogReadable(Platform& platform, const SheetData& data) {
  if (data.unreadable_why.empty()) return true;
  FileNotice(platform, data.unreadable_path, data.unreadable_why);
  return false;
}

void PrintLogSheet(Platform& platform, ReportsSession& session, LogSheetRun run) {
  SheetData data = ReadSheetData(platform, session);
  if (!LogReadable(platform, data)) return;
  Screen& screen = platform.screen;
  PrintLines out(platform.printer, data.config.codes);
  int page = 0;
  int lines = 0;
  LogPageHeader(out, data.header, page);
  out.SetWidth(136);
  Points points(data.header);
  ProgressPace pace(platform.clock);
  const int64_t n = data.count();
  std::optional<ContactLogReader> reader = data.Reader();
  for (ContactBlock block = reader ? reader->Next() : ContactBlock(); !block.empty(); block = reader->Next()) {
    for (int64_t k = 0; k < block.size(); ++k) {
      const Key key = platform.keys.PollNow();
      const int64_t i = block.first() + k;
      const ContactView c = block[k];
      if (pace.Due() || i == n) {
        screen.ShowCursor(false);
        screen.Print(10, 31, "Printing" + NumberText(i - 1) + " of" + NumberText(n));
        screen.Print(23, 1, "Hold down Esc to Stop");
      }
      const std::string contact_points = points.Next(c);
      // The sheet of one band or mode lists its contacts alone.
      if (run != LogSheetRun::kAll && IsTimeOff(c)) continue;
      if (run == LogSheetRun::kByMode && TrimBlanksRight(c.Stored(&ContactRecord::mode)) != session.mode_text) continue;
      if (run == LogSheetRun::kByBand && TrimBlanksRight(c.Stored(&ContactRecord::band)) != session.band_text) continue;
      ++lines;
      LogLine(out, c, contact_points);
      if (lines == kLinesPerPage) {
        lines = 0;
        out.FormFeed();
        LogPageHeader(out, data.header, page);
      }
      if (!PrinterStillThere(platform, out)) return;
      if (key == Key::kEsc) {
        out.Flush();
        PrinterStillThere(platform, out);
        return;
      }
    }
  }
  session.band_text.clear();
  session.mode_text.clear();
  out.EndLine();
  out.Condensed().Text(kPrintedByText).Reserved().FormFeed().Flush();
  PrinterStillThere(platform, out);
}

// Where the contact number lies in a record, from the layout table.
const RecordField<ContactRecord>& NumberField() {
  // Found once, on the first call: the entry whose accessor yields the address of the probe's own
  // number is the one wanted. Without a match the last entry is taken, so the pointer is never
  // null.
  static const RecordField<ContactRecord>* field = [] {
    ContactRecord probe;
    for (const auto& f : kContactLayout) {
      if (&f.field(probe) == &probe.number) return &f;
    }
    return &kContactLayout.back();
  }();
  return *field;
}

void Redupe(Platform& platform, ReportsSession& session) {
  SheetData data = ReadSheetData(platform, session);
  // The copy of a log that cannot be read would be an empty one.
  if (!LogReadable(platform, data)) return;
  Screen& screen = platform.screen;
  screen.Clear();
  screen.SetColor(kYellow, kBlack);
  // The copy replaces an older one whole when it is done or stopped, so an
  // older, longer copy keeps no record of another contest, and a run that
  // is killed or finds the disk full leaves the older copy as it was.
  WriteResult written;
  std::optional<WholeFileWriter> copy =
      WholeFileWriter::Begin(session.FileOf(platform.drives, kRedupeName), &written);
  if (!copy) {
    FileNotice(platform, kRedupeName, "cannot be written: " + written.reason);
    return;
  }
  screen.Print(23, 1, "Hold down Esc to quit");
  const RecordField<ContactRecord>& number = NumberField();
  const std::string dupe_mark = Fit("DUPE", number.width);
  // The first record of every key, by its key.
  std::unordered_map<std::string, int64_t> first_of;
  first_of.reserve(static_cast<size_t>(data.count()));
  ProgressPace pace(platform.clock);
  std::string pending;
  std::optional<ContactLogReader> reader = data.Reader();
  bool stop = false;
  for (ContactBlock block = reader ? reader->Next() : ContactBlock(); !block.empty() && !stop;
       block = reader->Next()) {
    for (int64_t k = 0; k < block.size() && !stop; ++k) {
      const Key key = platform.keys.PollNow();
      const int64_t i = block.first() + k;
      const ContactView c = block[k];
      pending.append(c.bytes());
      // A time-off record is copied as it is: no contact, so never a repeat
      // of one, and its blank key is nobody's.
      if (!IsTimeOff(c)) {
        auto [it, first] = first_of.try_emplace(std::string(RedupeKey(c.Stored(&ContactRecord::dupe_key))), i);
        if (i > 1 && (pace.Due() || i == data.count())) {
          screen.ShowCursor(false);
          screen.Print(10, 17, "Comparing contact number" + NumberPrint(i) + "against number" +
                                   NumberPrint(first ? i - 1 : it->second));
        }
        if (!first) pending.replace(pending.size() - kContactLength + number.offset, number.width, dupe_mark);
      }
      // The records written so far stay in the copy.
      stop = key == Key::kEsc;
    }
    copy->Append(pending);
    pending.clear();
    // A disk that is full is told at once, not after the whole log.
    if (copy->failed()) break;
  }
  written = copy->Commit();
  if (!written.ok()) FileNotice(platform, kRedupeName, "cannot be written: " + written.reason);
}

}  // namespace

std::string ContactNumberColumn(std::string_view stored) {
  // A number keeps every digit; a mark or a blank field is shown as the
  // rightmost four of "000" and the text.
  if (std::optional<int64_t> number = ContactNumberOf(stored)) return SerialDigits(*number);
  std::string text = "000" + Trim(stored);
  return text.size() <= 4 ? text : text.substr(text.size() - 4);
}

std::string_view RedupeKey(std::string_view stored_key) { return TrimBlanksRight(stored_key); }

void RunLogSheet(Platform& platform, ReportsSession& session, LogSheetRun run) {
  platform.screen.Clear();
  try {
    if (run == LogSheetRun::kRedupe) {
      Redupe(platform, session);
    } else {
      PrintLogSheet(platform, session, run);
    }
  } catch (const FatalError& error) {
    // A disk that fails under the copy, or a log that cannot be read, is
    // told; the program goes on.
    FileNotice(platform, "The data files could not be used", error.what());
  }
}

}  // namespace dorva
