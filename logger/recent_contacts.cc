// The recent-contacts list and correction mode. A shown line names its
// contact by the contact number at its start; the record of that contact is
// found by its contact-number field, searching from the end of the log,
// because a time-off record takes a record number but no contact number.
#include "logger/recent_contacts.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "common/catalogue.h"
#include "common/log_files.h"
#include "common/shared_contest.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/main_screen_layout.h"
#include "ui/colours.h"
#include "ui/notices.h"

namespace dorva {

namespace {

constexpr int kHeadingRow = 3;
constexpr int kRuleRow = 4;
constexpr int kListCol = 2;
constexpr size_t kLineWidth = 60;
constexpr uint8_t kHorizontal = 196;

// Where a field of a record stands in a shown line (from 1) and how much of
// it is shown.
struct LinePlace {
  std::string ContactRecord::*field;
  size_t pos;
  size_t width;
};
constexpr LinePlace kLinePlaces[] = {
    {&ContactRecord::number, 1, 5}, {&ContactRecord::call, 7, 12}, {&ContactRecord::band, 20, 7},
    {&ContactRecord::mode, 28, 5},  {&ContactRecord::rcvd2, 35, 5}, {&ContactRecord::rcvd3, 48, 5},
};

// The field a cursor column corrects, and whether the typed text is
// upper-cased; the band is stored as typed.
struct CorrectedField {
  std::string ContactRecord::*field;
  bool upper;
};
constexpr CorrectedField kCorrectedFields[] = {
    {&ContactRecord::call, true},  {&ContactRecord::band, false}, {&ContactRecord::mode, true},
    {&ContactRecord::rcvd2, true}, {&ContactRecord::rcvd3, true},
};
static_assert(std::size(kCorrectedFields) == kCorrectionCols.size());

struct Cursor {
  int row = kRecentFirstRow;
  size_t col = 0;  // index into kCorrectionCols
  std::string input;
};

int Wrapped(int value, int first, int last) {
  if (value < first) return last;
  if (value > last) return first;
  return value;
}

// Step 1 of correction mode: the blinking notice and the cursor on the
// first line's call sign.
void StartCorrection(Screen& screen, Cursor& cursor) {
  screen.SetColor(kBlinkYellow, screen.background());
  screen.SetCursorSize(Screen::CursorSize::kBlock);
  screen.Print(layout::kStatusRow, 1, "Correction Mode, F2 to exit");
  screen.SetColor(kYellow, screen.background());
  cursor = Cursor{};
}

// The record of the log whose contact-number field is `number`, the last
// one when there are several; 0 when none.
int64_t RecordOfNumber(const ContactLog& log, const std::string& number) {
  for (int64_t k = log.WholeCount(); k >= 1; --k) {
    if (Trim(log.Read(k).number) == number) return k;
  }
  return 0;
}

// Writes the typed text into the record of the contact shown on the
// cursor's row and rebuilds the row's line. Nothing is written when the row
// shows no contact (no message) or the contact cannot be found or written
// (the message says why); a failed write leaves the record as it was.
std::optional<std::string> WriteCorrection(Platform& platform, const std::string& data_dir, RecentLines& lines,
                                           SharedContest* share, const Cursor& cursor) {
  std::string& line = lines[static_cast<size_t>(cursor.row - kRecentFirstRow)];
  std::string number = Trim(line.substr(0, std::min<size_t>(5, line.size())));
  if (ReadNumber(number) == 0) return std::nullopt;
  const CorrectedField& corrected = kCorrectedFields[cursor.col];
  // A call sign holds no blank: such a key is refused by every position of a
  // shared contest, so the club's log would keep the old call.
  if (corrected.field == &ContactRecord::call && Trim(cursor.input).find(' ') != std::string::npos) {
    return "NOT CORRECTED: a call sign has no blank in it";
  }
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<ContactLog> log = ContactLog::Open(ContactLogPath(platform, data_dir), &outcome);
  if (!log) {
    return "NOT CORRECTED: the contact log cannot be opened, " + ReasonOf(outcome);
  }
  int64_t k = RecordOfNumber(*log, number);
  if (k == 0) return "NOT CORRECTED: contact " + number + " is not in the contact log";
  ContactRecord record = log->Read(k);
  record.*corrected.field = corrected.upper ? Upper(cursor.input) : cursor.input;
  // The text is cut to its field before the key is built from it, so the
  // key names the call sign the record keeps.
  record = DecodeContact(EncodeContact(record));
  // The logger keys a corrected contact in the form of its key as read,
  // whatever the contest.
  record.dupe_key = CorrectedKey(record.dupe_key, record.band, record.mode, record.call, ContestName(),
                                 DupingRule::kNone);
  outcome = log->Rewrite(k, record);
  if (outcome != FileOutcome::kOk) {
    return "NOT CORRECTED: the contact log cannot be written, " + ReasonOf(outcome);
  }
  line = LineOfRecord(record);
  if (share != nullptr) share->Offer(k, EncodeContact(record));
  return std::nullopt;
}

}  // namespace

void AddRecentLine(RecentLines& lines, std::string_view line) {
  for (size_t i = lines.size() - 1; i > 0; --i) lines[i] = std::move(lines[i - 1]);
  lines[0] = std::string(line);
}

std::string LineOfRecord(const ContactRecord& record) {
  std::string line = Blanks(kLineWidth);
  for (const LinePlace& place : kLinePlaces) {
    const std::string& text = record.*place.field;
    line.replace(place.pos - 1, place.width, Fit(text, place.width));
  }
  return line;
}

void DrawRecentList(Screen& screen, const ContestSettings& settings, const RecentLines& lines) {
  screen.SetColor(kBlack, kWhite);
  screen.Print(kHeadingRow, kListCol, Blanks(kLineWidth));
  screen.Print(kHeadingRow, 3, "#");
  screen.Print(kHeadingRow, 8, "CALLSIGN");
  screen.Print(kHeadingRow, 21, "BAND");
  screen.Print(kHeadingRow, 29, "MODE");
  screen.Print(kHeadingRow, 36, settings.exch2_name);
  screen.Print(kHeadingRow, 49, settings.exch3_name);
  screen.SetColor(kYellow, kBlack);
  screen.Print(kRuleRow, kListCol, std::string(kLineWidth, static_cast<char>(kHorizontal)));
  screen.ShowCursor(false);
  for (int row = kRecentFirstRow; row <= kRecentLastRow; ++row) {
    screen.Print(row, kListCol, Blanks(kLineWidth));
    screen.Print(row, kListCol, Fit(lines[static_cast<size_t>(row - kRecentFirstRow)], kLineWidth));
  }
}

void RunCorrectionMode(Platform& platform, const std::string& data_dir, const ContestSettings& settings,
                       RecentLines& lines, SharedContest* share) {
  Screen& screen = platform.screen;
  DrawRecentList(screen, settings, lines);
  Cursor cursor;
  StartCorrection(screen, cursor);
  bool message_shown = false;
  auto clear_message = [&] {
    if (!message_shown) return;
    int fg = screen.foreground(), bg = screen.background();
    screen.SetColor(kYellow, kBlack);
    screen.Print(layout::kFaultRow, 1, Blanks(kScreenCols));
    screen.SetColor(fg, bg);
    message_shown = false;
  };
  auto restart = [&] {
    DrawRecentList(screen, settings, lines);
    StartCorrection(screen, cursor);
  };
  while (true) {
    screen.SetCursorSize(Screen::CursorSize::kUnderline);
    screen.Locate(cursor.row, kCorrectionCols[cursor.col]);
    screen.ShowCursor(true);
    Key key = platform.keys.Poll();
    if (key.IsNone()) continue;
    clear_message();
    if (key == Key::F(2)) break;
    if (key == Key::kBackspace) {
      platform.speaker.Beep();
      restart();
    } else if (key == Key::kLeft || key == Key::kRight) {
      int step = key == Key::kLeft ? -1 : 1;
      int last = static_cast<int>(kCorrectionCols.size()) - 1;
      cursor.col = static_cast<size_t>(Wrapped(static_cast<int>(cursor.col) + step, 0, last));
      cursor.input.clear();
    } else if (key == Key::kUp || key == Key::kDown) {
      cursor.row = Wrapped(cursor.row + (key == Key::kUp ? -1 : 1), kRecentFirstRow, kRecentLastRow);
      cursor.input.clear();
    } else if (key == Key::kEnter && cursor.input.empty()) {
      platform.speaker.Beep();
      restart();
    } else if (key == Key::kEnter) {
      std::optional<std::string> failure = WriteCorrection(platform, data_dir, lines, share, cursor);
      restart();
      if (failure) {
        WarnAt(platform, layout::kFaultRow, 1, Fit(*failure, kScreenCols - 1));
        message_shown = true;
      }
    } else if (!key.IsExtended() && static_cast<unsigned char>(key.Character()) >= 32) {
      // Control characters and other extended keys would put unprintable
      // bytes into the record; they are passed over.
      cursor.input += key.Character();
      screen.SetColor(kLightCyan, screen.background());
      screen.Print(cursor.row, kCorrectionCols[cursor.col], cursor.input);
      screen.SetColor(kYellow, screen.background());
    }
  }
  clear_message();
  screen.SetCursorSize(Screen::CursorSize::kUnderline);
  screen.ShowCursor(false);
}

}  // namespace dorva
