// The contact list editor's list screen and correction dialogue. A page is
// read as its own twenty records, so a log of any length pages at once; only
// whole records count, so a torn tail is never shown or written. Every
// change is one whole record written at its own place and synced before the
// dialogue goes on. In a shared contest each record written back goes at
// once to the stream as the position's record of that number, replacing it
// at every reader; the row under the list says how the share is.
#include "reports/contact_editor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/catalogue.h"
#include "common/contact_log_reader.h"
#include "common/contact_number.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/share_row.h"
#include "common/shared_contest.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "reports/file_notice.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

constexpr int kPageRows = 20;
constexpr int kShareRow = 24;

// The boxes' lines, in the order of their answers: the bands of the table
// then the extra band, the modes of the table then the operator's own.
constexpr std::array<const char*, 15> kBandBox = {
    "(1) 23 Cm",   "(2) 33 Cm",   "(3) 70 Cm",   "(4) 1.25 Mtr", "(5) 2 Mtr",
    "(6) 6 Mtr",   "(7) 10 Mtr",  "(8) 12 Cm",   "(9) 15 Mtr",   "(10) 20 Mtr",
    "(11) 30 Mtr", "(12) 40 Mtr", "(13) 80 Mtr", "(14) 160 Mtr", "(15) EXTRA"};
constexpr std::array<const char*, 8> kModeBox = {"(1) Voice", "(2) Code",  "(3) RTTY",
                                                 "(4) Packet", "(5) SSTV", "(6) ASCII",
                                                 "(7) AMTOR", "(8) OTHER"};
static_assert(kBandBox.size() == kChartBands.size() + 1 && kModeBox.size() == kChartModes.size() + 1);

// The stored text of the box's answer `i` (from 0).
std::string BandChoice(size_t i) { return i < kChartBands.size() ? kChartBands[i].stored : "EXTRA"; }
std::string ModeChoice(size_t i) { return i < kChartModes.size() ? kChartModes[i].name : kInitialExtraModeName; }

// A stored field for the screen: zero bytes of a record never written show
// as blanks.
std::string Shown(std::string_view stored) {
  // The zero bytes are turned to blanks before the trim, so a field of nothing but zeros comes out
  // empty.
  std::string text(stored);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return TrimRight(text);
}

// The whole-number value of an answer, kept inside a range no page reaches.
int64_t WholeValue(std::string_view answer) {
  // NaN is caught first because clamp would pass it through. The bounds then make the change to a
  // whole number fit int64_t, with room to spare for the page arithmetic on top_.
  double value = ReadNumber(answer);
  if (std::isnan(value)) return 0;
  return RoundHalfEven(std::clamp(value, -1e12, 1e12));
}

class Editor {
 public:
  Editor(Platform& platform, RecordFile& log, const ContestHeader& header, SharedContest* share,
         std::string unshared_note)
      : platform_(platform),
        screen_(platform.screen),
        log_(log),
        count_(log.WholeCount()),
        exch2_(Shown(header.exch2_name)),
        exch3_(Shown(header.exch3_name)),
        contest_(Shown(header.contest)),
        duping_rule_(header.duping_rule.empty() ? ' ' : header.duping_rule[0]),
        share_(share),
        unshared_note_(std::move(unshared_note)) {}

  void Run();

 private:
  void DrawList();
  // Reads a key of the list and moves Top; false on Esc.
  bool ListKey();
  void Correction();
  // The dialogue of one contact, until H, I or J writes it or I is refused.
  void Correct(int64_t position, int64_t n);
  void ItemScreen(const ContactRecord& working);
  std::string Ask(std::string_view prompt);
  bool SureToDelete();
  void ShowValue(int row, std::string_view value);
  std::string BandBox(const std::string& band);
  std::string ModeBox(const std::string& mode);
  void Write(int64_t position, const ContactRecord& record);
  // Takes what the share has brought and shows its state.
  void ServeShare();

  Platform& platform_;
  Screen& screen_;
  RecordFile& log_;
  int64_t count_;
  // Before DrawList this is the number of records ahead of the page; after it, the number of the
  // last row drawn. Code that moves the list must allow for the twenty added in between.
  int64_t top_ = 0;
  std::string exch2_, exch3_;
  // The key of a corrected contact is built as the logger builds it for
  // this contest.
  std::string contest_;
  char duping_rule_;
  // Null when corrections stay local; then the share's row shows unshared_note_, or is left alone
  // if that is empty.
  SharedContest* share_;
  // Said on the share's row when the contest is shared from another
  // directory than this one.
  std::string unshared_note_;
};

void Editor::Run() {
  do DrawList();
  while (ListKey());
  screen_.SetColor(kYellow, kBlack);
  screen_.Clear();
}

void Editor::DrawList() {
  screen_.Clear();
  screen_.SetColor(kBlack, kWhite);
  screen_.Print(1, 1, " #    Call Sign    Band     Mode   Da/Mo    Time    Received       Sent         ");
  screen_.SetColor(kYellow, kBlack);
  if (count_ - kPageRows < top_) top_ = count_ - kPageRows;
  if (top_ < 0) top_ = 0;
  std::string page = log_.ReadRecords(top_ + 1, kPageRows);
  screen_.ShowCursor(false);
  for (int row = 2; row <= 21; ++row) {
    ++top_;
    ContactView record(std::string_view(page).substr(static_cast<size_t>(row - 2) * kContactLength,
                                                     kContactLength));
    screen_.Print(row, 1, Shown(record.Stored(&ContactRecord::number)));
    screen_.Print(row, 7, Shown(record.Stored(&ContactRecord::call)));
    screen_.Print(row, 20, TrimLeft(Shown(record.Stored(&ContactRecord::band))));
    screen_.Print(row, 29, Shown(record.Stored(&ContactRecord::mode)));
    screen_.Print(row, 36, Shown(record.Stored(&ContactRecord::date).substr(0, 6)));
    screen_.Print(row, 45, Shown(record.Stored(&ContactRecord::time)));
    screen_.Print(row, 53, Shown(record.Stored(&ContactRecord::rcvd2)));
    screen_.Print(row, 60, Shown(record.Stored(&ContactRecord::rcvd3)));
    screen_.Print(row, 68, Shown(record.Stored(&ContactRecord::sent2)));
    screen_.Print(row, 75, Shown(record.Stored(&ContactRecord::sent3)));
  }
  screen_.SetColor(kBlack, kWhite);
  screen_.Print(22, 1, std::string(" PgUp PgDn \x18\x19") +
                           " Home End  [Esc-Exit]  [F1-Where to]  [F2-Change]" + Blanks(18));
  screen_.SetColor(kWhite, kBlack);
  for (int row = 2; row <= 21; ++row) {
    screen_.PutChar(row, 51, 179);
    screen_.PutChar(row, 66, 179);
  }
  screen_.SetColor(kYellow, kBlack);
  if (top_ >= count_) {
    screen_.SetColor(kBlinkRed, kBlack);
    screen_.Print(22, 68, " End of File");
    screen_.SetColor(kYellow, kBlack);
  }
  ServeShare();
}

void Editor::ServeShare() {
  ShareRow row{unshared_note_};
  if (share_ != nullptr) {
    RunBackgroundWork(platform_.background);
    share_->Drain();
    int64_t sent = share_->sent_count();
    row = ShareRowOf(*share_, {.up = std::to_string(sent) + (sent == 1 ? " correction sent" : " corrections sent"),
                               .held = "corrections go when it takes them",
                               .name_in_use = "elsewhere, corrections go when it is free",
                               .down = "corrections go when it is back"});
  } else if (unshared_note_.empty()) {
    return;
  }
  int fg = screen_.foreground(), bg = screen_.background();
  screen_.SetColor(row.well ? kYellow : kLightRed, kBlack);
  screen_.Print(kShareRow, 1, Fit(row.text, kScreenCols - 1));
  screen_.SetColor(fg, bg);
}

bool Editor::ListKey() {
  while (true) {
    Key key = WaitKey(platform_, [this] { ServeShare(); });
    if (key == Key::kEsc) return false;
    if (!key.IsExtended()) {
      platform_.speaker.Beep();
      continue;
    }
    // Top is the last record shown: an arrow up shows one record later.
    switch (key.Scan()) {
      case scan::kUp: top_ -= 19; return true;
      case scan::kDown: top_ -= 21; return true;
      case scan::kPgUp: return true;
      case scan::kPgDn: top_ -= 40; return true;
      case scan::kHome: top_ = 0; return true;
      case scan::kEnd: top_ = count_ - kPageRows; return true;
      case scan::kF1: {
        screen_.SetColor(kBlack, kWhite);
        screen_.Print(22, 1, Blanks(67));
        std::string answer = LineInput(platform_, 22, 2, "Where to ");
        screen_.SetColor(kYellow, kBlack);
        top_ = WholeValue(answer) - 5;
        return true;
      }
      case scan::F(2): Correction(); return true;
      default: platform_.speaker.Beep();
    }
  }
}

// Asks for one contact after another until Q. Each refused number beeps and asks again, and the
// return from Correct leads back to the prompt.
void Editor::Correction() {
  while (true) {
    screen_.Clear();
    screen_.ShowCursor(true);
    screen_.Print(5, 15, "Enter the number of the contact you wish to change.");
    screen_.Print(7, 33, "(Q) to Quit");
    ServeShare();
    std::string answer = Trim(LineInput(platform_, 10, 38, ""));
    if (Upper(answer) == "Q") {
      // Takes back the twenty that DrawList added, so the list returns to the page it showed
      // before.
      top_ -= kPageRows;
      return;
    }
    double n = ReadNumber(answer);
    // Turns away what can't be in the log before the search below reads through it.
    if (answer.empty() || n < 1 || n > static_cast<double>(count_)) {
      platform_.speaker.Beep();
      continue;
    }
    // The contact is looked up by its stored number text, not by its place, since the two need not
    // agree. The texts must be equal, so "007" passes the range test but does not find "7". Zero
    // means not found, as positions start at 1, and it also keeps the block loop going; the first
    // match wins.
    int64_t position = 0;
    ContactLogReader reader(log_, count_, ContactLogReader::kBlockRecords);
    for (ContactBlock block = reader.Next(); !block.empty() && position == 0; block = reader.Next()) {
      for (int64_t i = 0; i < block.size(); ++i) {
        if (Trim(Shown(block[i].Stored(&ContactRecord::number))) == answer) {
          position = block.first() + i;
          break;
        }
      }
    }
    if (position == 0) {
      platform_.speaker.Beep();
      continue;
    }
    // The position says where to read and write; the number typed serves the heading and the
    // number field of a deleted record.
    Correct(position, WholeValue(answer));
  }
}

void Editor::ItemScreen(const ContactRecord& working) {
  screen_.Clear();
  const std::array<std::pair<const char*, const std::string*>, 5> items = {{
      {"(A) The CALL SIGN is .......: ", &working.call},
      {"(B) The BAND is ............: ", &working.band},
      {"(C) The MODE is ............: ", &working.mode},
      {"(D) The TIME is ............: ", &working.time},
      {"(E) The DATE is ............: ", &working.date},
  }};
  for (size_t i = 0; i < items.size(); ++i) {
    screen_.Print(6 + static_cast<int>(i), 1, items[i].first + Shown(*items[i].second));
  }
  // The dots and the value go down first and the label is printed over their left part, so a name
  // of varying length still leaves the value at column 31, where ShowValue rewrites it.
  screen_.Print(11, 1, "          ..................: " + Shown(working.rcvd2));
  screen_.Print(11, 1, "(F) The " + exch2_ + " is .");
  screen_.Print(12, 1, "          ..................: " + Shown(working.rcvd3));
  screen_.Print(12, 1, "(G) The " + exch3_ + " is .");
  screen_.Print(14, 1, "(H) No changes - Restore to Original");
  screen_.Print(15, 1, "(I) Delete the entire entry");
  screen_.Print(16, 1, "(J) Accept the new changes");
}

std::string Editor::Ask(std::string_view prompt) {
  screen_.Print(20, 1, Blanks(59));
  return LineInput(platform_, 20, 1, prompt);
}

void Editor::ShowValue(int row, std::string_view value) {
  // The blanks wipe the old value first; otherwise the tail of a longer one would remain behind a
  // shorter one.
  screen_.Print(row, 31, Blanks(15));
  screen_.Print(row, 31, Shown(value));
}

std::string Editor::BandBox(const std::string& band) {
  screen_.SetColor(kDarkMagenta, kBlack);
  DrawBox(screen_, BoxLines::kSingle, {2, 58, 19, 73});
  screen_.SetColor(kLightBlue, kBlack);
  screen_.Print(3, 60, "Choose one:");
  for (size_t i = 0; i < kBandBox.size(); ++i) screen_.Print(4 + static_cast<int>(i), 60, kBandBox[i]);
  screen_.SetColor(kYellow, kBlack);
  std::string answer = Trim(Ask("What should the new BAND be ? "));
  for (size_t i = 0; i < kBandBox.size(); ++i) {
    if (answer == std::to_string(i + 1)) return BandChoice(i);
  }
  return band;
}

std::string Editor::ModeBox(const std::string& mode) {
  screen_.SetColor(kDarkMagenta, kBlack);
  DrawBox(screen_, BoxLines::kSingle, {2, 58, 12, 73});
  screen_.SetColor(kLightBlue, kBlack);
  screen_.Print(3, 60, "Choose one:");
  for (size_t i = 0; i < kModeBox.size(); ++i) screen_.Print(4 + static_cast<int>(i), 60, kModeBox[i]);
  screen_.SetColor(kYellow, kBlack);
  std::string answer = Trim(Ask("What should the new MODE be ? "));
  for (size_t i = 0; i < kModeBox.size(); ++i) {
    if (answer == std::to_string(i + 1)) return ModeChoice(i);
  }
  return mode;
}

// The delete question takes one key, as every other yes-or-no question of
// the programs does: Y deletes, N (or Esc) keeps the entry, and any other key
// says so and waits for the answer again, so that no stray key is taken
// for either.
bool Editor::SureToDelete() {
  screen_.Print(21, 1, "Are you sure you want to delete this entry ? (Y or N) ");
  while (true) {
    Key key = WaitKey(platform_);
    if (key == Key::Letter('Y') || key == Key::Letter('N') || key == Key::kEsc) return key == Key::Letter('Y');
    platform_.speaker.Beep();
    screen_.Print(22, 1, "Press Y to delete the entry, or N to keep it.");
  }
}

void Editor::Write(int64_t position, const ContactRecord& record) {
  std::string bytes = EncodeContact(record);
  // A failed write returns before the share is touched, so the stream never gets a correction that
  // this log did not take.
  if (log_.Write(position, bytes) != FileOutcome::kOk) {
    FileNotice(platform_, kContactLogName, "the contact could not be written; it is as it was");
    return;
  }
  // On disk first; sent now if the share is up, else once a connection has
  // read the stream (or by the logger when it next starts here).
  if (share_ != nullptr) {
    share_->Drain();
    share_->Offer(position, std::move(bytes));
  }
}

void Editor::Correct(int64_t position, int64_t n) {
  const ContactRecord as_read = DecodeContact(log_.Read(position));
  ContactRecord working = as_read;
  ItemScreen(working);
  while (true) {
    screen_.Print(3, 1, "Correcting Contact Number" + NumberPrint(n));
    screen_.Print(20, 1, Blanks(59));
    screen_.Print(20, 1, "Which item do you wish to change?");
    for (int row = 2; row <= 19; ++row) screen_.Print(row, 58, Blanks(20));
    Key key = WaitKey(platform_);
    std::string answer;
    if (key == Key::Letter('A')) {
      answer = Ask("What should the new CALL SIGN be ? ");
      if (!answer.empty()) working.call = Upper(answer).substr(0, 10);
      ShowValue(6, working.call);
    } else if (key == Key::Letter('B')) {
      working.band = BandBox(working.band);
      for (int row = 2; row <= 19; ++row) screen_.Print(row, 58, Blanks(20));
      ShowValue(7, working.band);
    } else if (key == Key::Letter('C')) {
      working.mode = Upper(ModeBox(working.mode)).substr(0, 5);
      for (int row = 2; row <= 19; ++row) screen_.Print(row, 58, Blanks(20));
      ShowValue(8, working.mode);
    } else if (key == Key::Letter('D')) {
      while (true) {
        answer = Upper(Ask("What should the new TIME be (00:00:00)? ")).substr(0, 9);
        if (answer.empty()) break;
        if (std::optional<std::string> stored = StoredTime(answer)) {
          working.time = *stored;
          break;
        }
        platform_.speaker.Beep();
      }
      ShowValue(9, working.time);
    } else if (key == Key::Letter('E')) {
      answer = Ask("What should the new DATE be (00 Xxx 00)? ");
      if (!answer.empty()) working.date = answer.substr(0, 9);
      ShowValue(10, working.date);
    } else if (key == Key::Letter('F') || key == Key::Letter('G')) {
      bool second = key == Key::Letter('F');
      const std::string& name = second ? exch2_ : exch3_;
      screen_.Print(20, 1, Blanks(59));
      screen_.Print(20, 1, "What should the new " + name +
                               (second ? " be?                 " : " be ?                       "));
      answer = LineInput(platform_, 20, static_cast<int>(name.size()) + 27, "");
      std::string& value = second ? working.rcvd2 : working.rcvd3;
      if (!answer.empty()) value = Upper(answer).substr(0, 12);
      ShowValue(second ? 11 : 12, value);
    } else if (key == Key::Letter('H')) {
      ContactRecord restored = as_read;
      restored.spare = "";
      Write(position, restored);
      return;
    } else if (key == Key::Letter('I')) {
      if (!SureToDelete()) return;
      // The key and the spare field keep their bytes.
      ContactRecord deleted = as_read;
      deleted.call = "   DELETED";
      deleted.band = deleted.mode = deleted.date = deleted.time = "";
      deleted.rcvd2 = deleted.rcvd3 = deleted.sent2 = deleted.sent3 = "";
      deleted.number = ContactNumberText(n);
      Write(position, deleted);
      return;
    } else if (key == Key::Letter('J')) {
      working.dupe_key = CorrectedKey(as_read.dupe_key, working.band, working.mode, working.call,
                                      ContestName(TrimRight(contest_)), static_cast<DupingRule>(duping_rule_));
      working.spare = "";
      Write(position, working);
      return;
    } else {
      platform_.speaker.Beep();
    }
  }
}

}  // namespace

// Colons are skipped wherever they stand, and seconds are checked but not kept: "12:34:56" gives
// "1234". "24:00" is refused for its hour and "9:30" for having three digits.
std::optional<std::string> StoredTime(std::string_view typed) {
  std::string digits;
  for (char c : Trim(typed)) {
    if (c == ':') continue;
    if (c < '0' || c > '9') return std::nullopt;
    digits += c;
  }
  if (digits.size() != 4 && digits.size() != 6) return std::nullopt;
  auto two = [&](size_t at) { return (digits[at] - '0') * 10 + (digits[at + 1] - '0'); };
  // The length is tested before two(4), which would otherwise read past the end of a four-digit
  // time.
  if (two(0) > 23 || two(2) > 59 || (digits.size() == 6 && two(4) > 59)) return std::nullopt;
  return digits.substr(0, 4);
}


void RunContactEditor(Platform& platform, const ReportsSession& session) {
  std::string path = session.FileOf(platform.drives, kContactLogName);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> log = RecordFile::Open(path, kContactLength, &outcome);
  if (!log) {
    FileNotice(platform, path, "cannot be opened for correcting");
    return;
  }
  ContestHeader header = ReadHeaderFile(session.FileOf(platform.drives, kHeaderName));
  SharedContest* share = session.share;
  std::string unshared_note;
  // The share belongs to one log, so positions in a log at another path would replace the wrong
  // contacts at its readers. In that case the editor runs unshared and says so.
  if (share != nullptr && platform.drives.FileIn(session.share_path, kContactLogName) != path) {
    // Built before the pointer is cleared on the next line, because it still asks the share for
    // its station.
    unshared_note = "Not shared here: " + share->station() + " is the position of " + session.share_path;
    share = nullptr;
  }
  Editor(platform, *log, header, share, std::move(unshared_note)).Run();
}

}  // namespace dorva
