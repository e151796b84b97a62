// The dupe sheet's three steps: the records read into a table of sort keys,
// the table sorted, and the log printed in its order.
#include "reports/dupe_sheet.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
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

// The keys of the whole log in one text, each a place in it, so that a long
// log costs no allocation per record.
struct KeyTable {
  std::string text;
  std::vector<std::pair<uint32_t, uint32_t>> places;  // offset, length
  std::string_view operator[](size_t i) const { return std::string_view(text).substr(places[i].first, places[i].second); }
};

std::vector<int64_t> SortedOrder(const KeyTable& keys) {
  std::vector<int64_t> order(keys.places.size());
  std::iota(order.begin(), order.end(), 1);
  // std::string_view compares by unsigned character code, the shorter of two
  // keys that begin alike first.
  std::stable_sort(order.begin(), order.end(),
                   [&](int64_t a, int64_t b) { return keys[a - 1] < keys[b - 1]; });
  return order;
}

void StepScreen(Screen& screen) {
  screen.Clear();
  screen.SetColor(kYellow, kBlack);
}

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
  out.At(1, ContactNumberColumn(c.Stored(&R::number)));
  out.At(6, c.Stored(&R::call)).At(18, c.Stored(&R::band)).At(26, c.Stored(&R::mode));
  out.At(33, c.Stored(&R::date)).At(44, c.Stored(&R::time).substr(0, 4));
  out.At(55, c.Stored(&R::rcvd2)).At(68, TrimBlanksRight(c.Stored(&R::rcvd3))).EndLine();
}

std::string Percent(int64_t printed, int64_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f", n == 0 ? 0.0 : static_cast<double>(printed) / n * 100);
  return text;
}

}  // namespace

std::string DupeSortKey(std::string_view call, std::string_view band, std::string_view mode) {
  std::string key(TrimBlanksRight(call));
  key += ' ';
  key += TrimBlanksLeft(band);
  key += ' ';
  key += TrimBlanksLeft(mode);
  return key;
}

std::vector<int64_t> DupeSheetOrder(const std::vector<std::string>& keys) {
  KeyTable table;
  for (const std::string& key : keys) {
    table.places.emplace_back(static_cast<uint32_t>(table.text.size()), static_cast<uint32_t>(key.size()));
    table.text += key;
  }
  return SortedOrder(table);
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
  // The whole log in memory: it is printed in the sorted order.
  const std::string records = data.log && n > 0 ? data.log->ReadRecords(1, n) : std::string();
  auto record = [&](int64_t i) {
    return ContactView(std::string_view(records).substr((i - 1) * kContactLength, kContactLength));
  };

  StepScreen(screen);
  screen.Print(8, 30, "OBTAINING THE RECORDS");
  DrawBox(screen, BoxLines::kDouble, {7, 28, 11, 52});
  ProgressPace pace(platform.clock);
  // The contacts alone: a time-off record is no contact, and no station
  // that could be worked twice. contacts[j] is the record of keys[j].
  KeyTable keys;
  std::vector<int64_t> contacts;
  keys.places.reserve(static_cast<size_t>(n));
  contacts.reserve(static_cast<size_t>(n));
  for (int64_t i = 1; i <= n; ++i) {
    using R = ContactRecord;
    const ContactView c = record(i);
    if (pace.Due() || i == n) screen.Print(10, 38, NumberPrint(i));
    if (IsTimeOff(c)) continue;
    const std::string key = DupeSortKey(c.Stored(&R::call), c.Stored(&R::band), c.Stored(&R::mode));
    keys.places.emplace_back(static_cast<uint32_t>(keys.text.size()), static_cast<uint32_t>(key.size()));
    keys.text += key;
    contacts.push_back(i);
  }
  const int64_t in_sheet = static_cast<int64_t>(contacts.size());

  StepScreen(screen);
  screen.Print(8, 34, "PLEASE WAIT");
  screen.Print(10, 36, "SORTING");
  DrawBox(screen, BoxLines::kDouble, {7, 32, 13, 46});
  const std::vector<int64_t> order = SortedOrder(keys);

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
  for (int64_t place : order) {
    if (lines == kLinesPerPage) {
      out.FormFeed();
      DupePageHeader(out, data.header, page);
      lines = 0;
    }
    ++printed;
    DupeLine(out, record(contacts[static_cast<size_t>(place - 1)]));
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
