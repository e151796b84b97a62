// The logger's side of a shared contest.
#include "logger/sharing.h"

#include <optional>
#include <string>

#include "common/frequency_file.h"
#include "common/log_files.h"
#include "common/share_row.h"
#include "common/shared_contest.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/main_screen_layout.h"
#include "logger/message_area.h"
#include "ui/colours.h"

namespace dorva {

namespace {


// The header as the file holds it; a header never written is not offered.
void OfferHeaderFile(Platform& platform, const std::string& data_dir, SharedContest& share) {
  std::string bytes = EncodeHeader(ReadHeaderFile(HeaderPath(platform, data_dir)));
  // A single NUL byte anywhere in the encoded header is enough to hold it back.
  if (bytes.find('\0') != std::string::npos) return;
  share.OfferHeader(std::move(bytes));
}

// Records count from 1 and `first` is included: with 12 whole records and `first` 11, records 11
// and 12 are offered. A log that does not open ends the call quietly, before the frequencies are
// read.
void OfferFrom(Platform& platform, const std::string& data_dir, SharedContest& share, int64_t first) {
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<ContactLog> log = ContactLog::Open(ContactLogPath(platform, data_dir), &outcome);
  if (!log) return;
  const int64_t last = log->WholeCount();
  for (int64_t k = first; k <= last; ++k) share.Offer(k, log->ReadBytes(k));
  // The radio's frequencies go beside their records, where the file has them.
  const std::vector<std::optional<int64_t>> frequencies =
      ReadFrequencyRange(FrequencyLogPathBeside(ContactLogPath(platform, data_dir)), first, last);
  for (size_t i = 0; i < frequencies.size(); ++i) {
    // Entry i belongs to record first + i, so with `first` 11 the entry at 1 is for record 12; an
    // entry without a value still keeps its place.
    if (frequencies[i]) share.OfferFrequency(first + static_cast<int64_t>(i), *frequencies[i]);
  }
}

// The logger's words for the share's row, with what it has put right.
ShareRow ShareLine(const SharedContest& share) {
  ShareRow row = ShareRowOf(share, {.up = std::to_string(share.others_count()) + " records of other positions",
                                    .held = "logging goes on here",
                                    .name_in_use = "at another position, logging goes on here",
                                    .down = "logging goes on here"});
  std::string& line = row.text;
  if (share.put_back() > 0) {
    line += "; " + std::to_string(share.put_back()) + (share.put_back() == 1 ? " forged entry" : " forged entries") +
            " undone";
  }
  if (share.skipped() > 0) line += "; " + std::to_string(share.skipped()) + " bad entries skipped";
  line = Fit(line, kScreenCols - 1);
  return row;
}

}  // namespace

// The reader is handed over first, then the header and the log from record 1 are offered, and
// LocalReady comes last, after the offers.
void OfferOwnLog(Platform& platform, const std::string& data_dir, SharedContest* share) {
  if (share == nullptr) return;
  // The path is captured by value, so the reader does not lean on `data_dir` once this call has
  // returned. It opens the log afresh for each record asked for and gives an empty string when the
  // log does not open or holds fewer than k whole records.
  share->ReadOwnRecordsWith([path = ContactLogPath(platform, data_dir)](int64_t k) {
    FileOutcome outcome = FileOutcome::kOk;
    std::optional<ContactLog> log = ContactLog::Open(path, &outcome);
    if (!log || k > log->WholeCount()) return std::string();
    return log->ReadBytes(k);
  });
  OfferHeaderFile(platform, data_dir, *share);
  OfferFrom(platform, data_dir, *share, 1);
  share->LocalReady();
}

// Starts just past the records the share already counts as local: with a local_count() of 40 the
// first one offered is 41. The header goes through OfferHeaderFile each time, new records or not.
void OfferNewRecords(Platform& platform, const std::string& data_dir, SharedContest* share) {
  if (share == nullptr) return;
  OfferHeaderFile(platform, data_dir, *share);
  OfferFrom(platform, data_dir, *share, share->local_count() + 1);
}

namespace {

// Puts the colours back but not the cursor; a caller that prints during typing has to save that
// itself, as SharedKeys::Poll does.
void PrintShareRow(Screen& screen, const SharedContest& share) {
  int fg = screen.foreground(), bg = screen.background();
  ShareRow row = ShareLine(share);
  screen.SetColor(row.well ? kYellow : kLightRed, kBlack);
  screen.Print(layout::kShareRow, 1, row.text);
  screen.SetColor(fg, bg);
}

}  // namespace

void ServeShare(Platform& platform, SharedContest* share) {
  if (share == nullptr) return;
  share->DrainSome(SharedInBackground::kSlice);
  PrintShareRow(platform.screen, *share);
}

// A waiting key is handed over before any background work, so typing goes first; the work runs
// only on a poll that found no key.
Key SharedKeys::Poll() {
  Key key = platform_.keys.Poll();
  if (!key.IsNone() || share_ == nullptr) return key;
  RunBackgroundWork(platform_.background);
  if (row_shown_) {
    Screen& screen = platform_.screen;
    const int row = screen.cursor_row(), col = screen.cursor_col();
    const bool visible = screen.cursor_visible();
    PrintShareRow(screen, *share_);
    screen.Locate(row, col);
    screen.ShowCursor(visible);
  }
  return key;
}

// With any other kind of key source the cast gives null and this object does nothing, so it can be
// made without asking which kind is in use.
SharedKeys::ShowingShareRow::ShowingShareRow(KeySource& keys) : keys_(dynamic_cast<SharedKeys*>(&keys)) {
  if (keys_ != nullptr) keys_->row_shown_ = true;
}

// Turns the flag off outright, not back to an earlier value, so two of these must not overlap on
// one key source.
SharedKeys::ShowingShareRow::~ShowingShareRow() {
  if (keys_ != nullptr) keys_->row_shown_ = false;
}

Platform WithKeys(const Platform& platform, KeySource& keys) {
  return Platform{platform.screen, keys,          platform.clock,      platform.speaker,        platform.printer,
                  platform.drives, platform.shell, platform.background, platform.no_sound_device,
                  platform.below};
}

// `worked_at` is written only when another position is found; on a false return it keeps what it
// held.
bool WorkedElsewhere(Platform& platform, SharedContest* share, bool checking_dupes, std::string_view key,
                     std::string& worked_at) {
  if (share == nullptr || !checking_dupes) return false;
  // One slice at most: a station read already is refused at once, and
  // Enter never waits for a long stream to be read whole.
  share->DrainSome(SharedInBackground::kSlice);
  std::string station = share->WorkedAt(key);
  if (station.empty()) return false;
  ShowMessage(platform, "  WORKED BEFORE  ");
  worked_at = station;
  ShowWorkedAt(platform.screen, worked_at);
  return true;
}

void ShowWorkedAt(Screen& screen, const std::string& worked_at) {
  if (worked_at.empty()) return;
  int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kYellow, kBlack);
  screen.Print(layout::kStatusRow, layout::kWorkedAtCol,
               Fit("Worked at " + worked_at, layout::kWorkedAtWidth));
  screen.SetColor(fg, bg);
}

void ClearWorkedAt(Platform& platform, std::string& worked_at) {
  if (worked_at.empty()) return;
  worked_at.clear();
  // The same column and width that ShowWorkedAt prints to, so the whole name goes.
  platform.screen.Print(layout::kStatusRow, layout::kWorkedAtCol, Blanks(layout::kWorkedAtWidth));
}

}  // namespace dorva
