// The dupe sheet's three steps: the records read into a table of sort keys,
// the table sorted, and the log printed in its order.
#include "reports/dupe_sheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/contact_log_reader.h"
#include "common/text.h"
#include "reports/file_notice.h"
#include "reports/log_sheets.h"
#include "reports/print_lines.h"
#include "reports/progress_pace.h"
#include "reports/screen_primitives.h"
#include "reports/sheet_data.h"
#include "ui/boxes.h"
#include "ui/colours.h"

namespace dorva {

namespace {

constexpr int kLinesPerPage = 50;
// The entries whose records are gathered in one reading of the log: 5.6 MB
// of records.
constexpr size_t kWindowRecords = 64 * 1024;

// One contact of the sheet as it is sorted: its key held in place, cut to
// no width (a key is at most a call of 12, a band of 7, a mode of 5 and two
// blanks), and its record number. A long log's table is one block of these,
// 32 bytes a contact, and the log's records are read again one by one as
// they are printed.
struct SheetEntry {
  static constexpr size_t kKeyRoom = 26;
  std::array<char, kKeyRoom> key{};  // zero bytes after the key
  uint8_t length = 0;
  uint32_t record = 0;
};
static_assert(sizeof(SheetEntry) == 32);

void AppendKeyPart(SheetEntry& entry, std::string_view part) {
  const size_t n = std::min(part.size(), SheetEntry::kKeyRoom - entry.length);
  std::memcpy(entry.key.data() + entry.length, part.data(), n);
  entry.length = static_cast<uint8_t>(entry.length + n);
}

// The order DupeSheetOrder gives: by unsigned character code, a key that
// begins another before it, and equal keys in the order of the log. The
// zero bytes after a key compare below any character, and where a key holds
// zero bytes of its own the lengths still tell it from a shorter one.
bool SheetBefore(const SheetEntry& a, const SheetEntry& b) {
  const int by_text = std::memcmp(a.key.data(), b.key.data(), SheetEntry::kKeyRoom);
  if (by_text != 0) return by_text < 0;
  if (a.length != b.length) return a.length < b.length;
  return a.record < b.record;
}

void StepScreen(Screen& screen) {
  screen.Clear();
  screen.SetColor(kYellow, kBlack);
}

// Counts the page up itself, so the caller starts `page` at 0 and the first sheet reads Page 1.
// The printer is initialised again for each page.
void DupePageHeader(PrintLines& out, const ContestHeader& header, int& page) {
  out.Initialise();
  ++page;
  out.Text(TrimBlanksRight(header.year)).Text(" ").Text(TrimBlanksRight(header.contest)).Text(" Dupesheet");
  out.At(71, "Page").Text(NumberText(page)).EndLine();
  out.EndLine();
  out.Text("Call Sign Used: ").Text(header.own_call).EndLine();
  out.EndLine();
  out.At(1, "CONTACT").At(33, "UTC").At(44, "UTC").EndLine();
  out.At(1, "#").At(6, "CALL SIGN").At(18, "BAND").At(26, "MODE").At(33, "Date").At(44, "Time");
  out.At(55, header.exch2_name).At(68, header.exch3_name).EndLine();
  out.Text(std::string(79, '-')).EndLine();
}

void DupeLine(PrintLines& out, const ContactView& c) {
  using R = ContactRecord;
  // The columns here must match those of the two heading lines in DupePageHeader.
  out.At(1, ContactNumberColumn(c.Stored(&R::number)));
  out.At(6, c.Stored(&R::call)).At(18, c.Stored(&R::band)).At(26, c.Stored(&R::mode));
  out.At(33, c.Stored(&R::date)).At(44, c.Stored(&R::time).substr(0, 4));
  out.At(55, c.Stored(&R::rcvd2)).At(68, TrimBlanksRight(c.Stored(&R::rcvd3))).EndLine();
}

std::string Percent(int64_t printed, int64_t n) {
  char text[32];
  // An empty log counts as 0 percent instead of dividing by zero. The text is six characters wide
  // up to 100.00, so 1 of 3 gives " 33.33".
  std::snprintf(text, sizeof text, "%6.2f", n == 0 ? 0.0 : static_cast<double>(printed) / n * 100);
  return text;
}

}  // namespace

// A call "K1ABC   " with band "20 Mtr" and mode "CW" gives "K1ABC 20 Mtr CW". The blank after the
// call sorts below letters and digits, so all contacts with K1A come before those with K1AB. Bands
// sort as text, so "10 Mtr" comes before "6 Mtr".
std::string DupeSortKey(std::string_view call, std::string_view band, std::string_view mode) {
  std::string key(TrimBlanksRight(call));
  key += ' ';
  key += TrimBlanksLeft(band);
  key += ' ';
  key += TrimBlanksLeft(mode);
  return key;
}

std::vector<int64_t> DupeSheetOrder(const std::vector<std::string>& keys) {
  // The sheet's own entries and order, so that what is found of one holds
  // for the printed sheet.
  std::vector<SheetEntry> entries;
  for (size_t i = 0; i < keys.size(); ++i) {
    SheetEntry& entry = entries.emplace_back();
    entry.record = static_cast<uint32_t>(i + 1);
    AppendKeyPart(entry, keys[i]);
  }
  std::sort(entries.begin(), entries.end(), SheetBefore);
  std::vector<int64_t> order;
  for (const SheetEntry& entry : entries) order.push_back(entry.record);
  return order;
}

namespace {

void PrintDupeSheet(Platform& platform, const ReportsSession& session) {
  SheetData data = ReadSheetData(platform, session);
  if (!data.unreadable_why.empty()) {
    FileNotice(platform, data.unreadable_path, data.unreadable_why);
    return;
  }
  Screen& screen = platform.screen;
  const int64_t n = data.count();

  StepScreen(screen);
  screen.Print(8, 30, "OBTAINING THE RECORDS");
  DrawBox(screen, BoxLines::kDouble, {7, 28, 11, 52});
  ProgressPace pace(platform.clock);
  // The contacts alone: a time-off record is no contact, and no station
  // that could be worked twice.
  std::vector<SheetEntry> entries;
  if (data.log && n > 0) {
    entries.reserve(static_cast<size_t>(n));
    // Every record the rounded length names; one past the end of a torn
    // tail reads as zero bytes, as a record never written does.
    ContactLogReader reader(*data.log, n, ContactLogReader::kBlockRecords);
    for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
      for (int64_t j = 0; j < block.size(); ++j) {
        using R = ContactRecord;
        const int64_t i = block.first() + j;
        const ContactView c = block[j];
        if (pace.Due() || i == n) screen.Print(10, 38, NumberPrint(i));
        if (IsTimeOff(c)) continue;
        SheetEntry& entry = entries.emplace_back();
        entry.record = static_cast<uint32_t>(i);
        AppendKeyPart(entry, TrimBlanksRight(c.Stored(&R::call)));
        AppendKeyPart(entry, " ");
        AppendKeyPart(entry, TrimBlanksLeft(c.Stored(&R::band)));
        AppendKeyPart(entry, " ");
        AppendKeyPart(entry, TrimBlanksLeft(c.Stored(&R::mode)));
      }
    }
  }
  const int64_t in_sheet = static_cast<int64_t>(entries.size());

  StepScreen(screen);
  screen.Print(8, 34, "PLEASE WAIT");
  screen.Print(10, 36, "SORTING");
  DrawBox(screen, BoxLines::kDouble, {7, 32, 13, 46});
  std::sort(entries.begin(), entries.end(), SheetBefore);

  PrintLines out(platform.printer, data.config.codes);
  out.Initialise();
  out.SetWidth(136);
  StepScreen(screen);
  screen.Print(8, 30, "Printing Dupe Sheet");
  screen.Print(10, 21, "Alphabetized by Call Sign & Band & Mode");
  DrawBox(screen, BoxLines::kDouble, {7, 19, 11, 61});
  int page = 0;
  int lines = 0;
  DupePageHeader(out, data.header, page);
  int64_t printed = 0;
  ProgressPace print_pace(platform.clock);
  // The sheet is printed a window of entries at a time: the records of a
  // window are gathered in one reading of the log in its own order, from
  // the first record one of them needs to the last, so that neither the
  // whole log is held nor each record read on its own.
  std::string window;
  std::string block;
  std::vector<std::pair<uint32_t, uint32_t>> wanted;  // record number, place in the window
  for (size_t start = 0; start < entries.size(); start += kWindowRecords) {
    const size_t end = std::min(entries.size(), start + kWindowRecords);
    wanted.clear();
    for (size_t k = start; k < end; ++k) wanted.emplace_back(entries[k].record, static_cast<uint32_t>(k - start));
    std::sort(wanted.begin(), wanted.end());
    window.resize((end - start) * kContactLength);
    for (size_t w = 0; w < wanted.size();) {
      const int64_t first = wanted[w].first;
      const int64_t count = std::min<int64_t>(ContactLogReader::kBlockRecords, n - first + 1);
      data.log->ReadRecordsInto(first, count, block);
      for (; w < wanted.size() && wanted[w].first < first + count; ++w) {
        window.replace(static_cast<size_t>(wanted[w].second) * kContactLength, kContactLength,
                       block, static_cast<size_t>(wanted[w].first - first) * kContactLength, kContactLength);
      }
    }
    for (size_t k = start; k < end; ++k) {
      if (lines == kLinesPerPage) {
        out.FormFeed();
        DupePageHeader(out, data.header, page);
        lines = 0;
      }
      ++printed;
      DupeLine(out, ContactView(std::string_view(window).substr((k - start) * kContactLength, kContactLength)));
      ++lines;
      if (print_pace.Due() || printed == in_sheet) {
        screen.Print(19, 1, NumberPrint(printed) + "Contacts printed of" + NumberPrint(in_sheet));
        screen.Print(21, 2, "Percent completed       %");
        screen.Print(21, 20, Percent(printed, in_sheet));
        screen.Print(23, 2, "Press F10 to stop");
      }
      bool stopped = false;
      if (!out.ok()) {
        FileNotice(platform, "The printer stopped the printout", out.fault());
        out.ClearFault();
        stopped = true;
      } else {
        const Key key = platform.keys.PollNow();
        stopped = key == Key::F(10) || key == Key::kEsc;
      }
      if (stopped) {
        out.Flush();
        screen.Clear();
        return;
      }
    }
  }
  out.EndLine();
  out.Condensed().At(7, kPrintedByText).Reserved().FormFeed().Flush();
  if (!out.ok()) {
    FileNotice(platform, "The printer stopped the printout", out.fault());
    out.ClearFault();
  }
  screen.Clear();
}

}  // namespace

void RunDupeSheet(Platform& platform, const ReportsSession& session) {
  try {
    PrintDupeSheet(platform, session);
  } catch (const FatalError& error) {
    // A log that cannot be read is told; the program goes on.
    FileNotice(platform, "The data files could not be used", error.what());
  }
}

}  // namespace dorva
