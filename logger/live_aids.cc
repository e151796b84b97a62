// The live aids' data kept as the run goes, and the panel drawn from it.
#include "logger/live_aids.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/catalogue.h"
#include "common/contact_log_reader.h"
#include "common/text.h"
#include "logger/band_map.h"
#include "logger/contest_files.h"
#include "logger/fields.h"
#include "logger/main_screen_layout.h"
#include "platform/core/files.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

constexpr int kCallCells = 13;  // a call and its mark in a column of its own
constexpr int kCallsPerRow = kScreenCols / kCallCells;
constexpr int kDatabaseRows = 4;
constexpr int kLogRows = 3;

std::string CountText(int64_t count) { return Trim(NumberText(count)); }

// The calls in columns of kCallCells, `rows` rows at most from `row`.
void DrawCalls(Screen& screen, int row, int rows, const std::vector<std::string>& calls) {
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < kCallsPerRow; ++c) {
      size_t i = static_cast<size_t>(r * kCallsPerRow + c);
      line += Fit(i < calls.size() ? "  " + calls[i] : "", kCallCells);
    }
    screen.Print(row + r, 1, Fit(line, kScreenCols));
  }
}

}  // namespace

void ReadCallDatabaseFile(LiveAids& aids, const std::string& path) {
  aids.database.reset();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    aids.notice = "NO CALL DATABASE";
    return;
  }
  std::string text;
  text.resize(static_cast<size_t>(kLongestCallDatabase) + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > static_cast<size_t>(kLongestCallDatabase) || in.bad()) {
    aids.notice = "NO CALL DATABASE";
    return;
  }
  CallDatabaseRead read = ReadCallDatabase(text);
  if (read.calls.size() == 0) {
    aids.notice = "NO CALL DATABASE";
    return;
  }
  // A file of a few bad lines is still used; one that is mostly not calls
  // is said to be damaged, and used for what it holds.
  if (read.lines_passed_over > static_cast<int64_t>(read.calls.size())) aids.notice = "SCP FILE DAMAGED";
  aids.database = std::move(read.calls);
}

void TakeLog(Platform& platform, LiveAids& aids, const std::string& data_dir) {
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(ContactLogPath(platform, data_dir), kContactLength, &outcome);
  if (!file) return;
  ContactLogReader log(*file);
  for (ContactBlock block = log.Next(); !block.empty(); block = log.Next()) {
    for (int64_t i = 0; i < block.size(); ++i) {
      const ContactView record = block[i];
      // A time-off record takes a record number but is no contact.
      if (IsTimeOff(record) || IsDeletedContact(record)) continue;
      // The header (record 1) has no call or time of a contact.
      std::optional<int64_t> minute = MinuteOf(record.Field(&ContactRecord::date), record.Field(&ContactRecord::time));
      if (!minute) continue;
      aids.log_calls.Add(record.Field(&ContactRecord::call));
      aids.rate.Add(*minute);
    }
  }
}

void NoteContact(LiveAids& aids, const Contact& contact) {
  aids.log_calls.Add(contact.call);
  if (std::optional<int64_t> minute = MinuteOf(contact.date, contact.time)) aids.rate.Add(*minute);
}

std::optional<int64_t> ClockMinute(const Platform& platform) {
  ContactStamp stamp = StampOf(platform.clock.Read());
  return MinuteOf(stamp.date, stamp.time);
}

void DrawAids(Screen& screen, int top, int rows, const LiveAids& aids, const AidsView& run,
              std::optional<int64_t> now_minute) {
  int fg = screen.foreground(), bg = screen.background();
  rows = std::min(rows, kAidsPageRows);
  int row = top;
  const int last = top + rows - 1;
  auto line = [&](int colour, const std::string& text) {
    if (row > last) return;
    screen.SetColor(colour, 0);
    screen.Print(row++, 1, Fit(text, kScreenCols));
  };
  line(kYellow, " LIVE AIDS " + std::string(kScreenCols - 11, '\xc4'));
  RateFigures figures = now_minute ? aids.rate.FiguresAt(*now_minute) : RateFigures{};
  line(kWhite, " RATE   10 min: " + Fit(CountText(figures.last_10_minutes), 6) +
                   "60 min: " + Fit(CountText(figures.last_60_minutes), 6) + "last 10: " +
                   Fit(figures.last_10_per_hour ? CountText(*figures.last_10_per_hour) + "/h" : "--", 8) +
                   "best 60 min: " + CountText(figures.best_60_minutes));
  const std::string& typed = aids.typed;
  if (aids.database) {
    size_t count = 0;
    std::vector<std::string> found = aids.database->Matches(typed, kDatabaseRows * kCallsPerRow, &count);
    line(kYellow, " CHECK PARTIAL " + typed + (typed.size() >= 2 ? "  (" + CountText(static_cast<int64_t>(count)) + ")" : ""));
    if (row <= last) {
      screen.SetColor(kWhite, 0);
      int shown = std::min(kDatabaseRows, last - row + 1);
      DrawCalls(screen, row, shown, found);
      row += shown;
    }
  } else if (!aids.notice.empty()) {
    line(kYellow, " CHECK PARTIAL: " + aids.notice);
  }
  std::vector<std::string> logged = aids.log_calls.Matches(typed, kLogRows * kCallsPerRow);
  // A call worked before on the chart's band and mode, by the contest's
  // duping rule, here or at another position, is marked.
  for (std::string& call : logged) {
    if (WorkedBeforeOn(run, call, run.chart.band_code)) call += "*";
  }
  line(kYellow, " THIS LOG " + typed + (logged.empty() ? "" : "  (* worked before here)"));
  if (row <= last) {
    screen.SetColor(kGreen, 0);
    int shown = std::min(kLogRows, last - row + 1);
    DrawCalls(screen, row, shown, logged);
    row += shown;
  }
  if (aids.band_map != nullptr) row += DrawBandMap(screen, row, last - row + 1, *aids.band_map, run);
  screen.SetColor(kWhite, 0);
  while (row <= last) screen.Print(row++, 1, Blanks(kScreenCols));
  screen.SetColor(fg, bg);
}

void RefreshPanel(Platform& platform, const LiveAids* aids, const AidsView& run) {
  // Drawn whole whatever the terminal's size now, so a terminal made taller
  // while a call is typed shows it at once; the terminal shows what fits.
  if (aids == nullptr) return;
  if (aids->band_map != nullptr) TakeFreshSpots(*aids->band_map, static_cast<int64_t>(platform.clock.Now()));
  if (aids->panel == nullptr) return;
  DrawAids(*aids->panel, 1, kAidsRows, *aids, run, ClockMinute(platform));
}

void WatchTypedCall(Platform& platform, LiveAids& aids, const AidsView& run, const std::string& typed) {
  aids.typed = typed;
  RefreshPanel(platform, &aids, run);
  if (!aids.database) return;
  Screen& screen = platform.screen;
  int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kWhite, 0);
  std::string text = typed.size() >= 2 ? " SCP: " + CountText(static_cast<int64_t>(aids.database->CountMatches(typed))) : "";
  screen.Print(layout::kMessageRow, layout::kMessageCol, Fit(text, layout::kMessageWidth));
  screen.SetColor(fg, bg);
}

void ShowAidsPage(Platform& platform, const LiveAids* aids, const AidsView& run) {
  Screen& screen = platform.screen;
  screen.SetColor(kWhite, 0);
  screen.ShowCursor(false);
  screen.Clear();
  const LiveAids none;
  const LiveAids& shown = aids != nullptr ? *aids : none;
  if (shown.band_map != nullptr) TakeFreshSpots(*shown.band_map, static_cast<int64_t>(platform.clock.Now()));
  DrawAids(screen, 2, kAidsPageRows, shown, run, ClockMinute(platform));
  screen.SetColor(kYellow, 0);
  screen.Print(kScreenRows, 1, " Any key returns to the log");
  WaitKey(platform);
}

}  // namespace dorva
