// The start-up screens of the logger, from the title to the written contest
// header, the directory dialogs that also answer a failed append, and the
// restoration that rebuilds a contest from its two files after a stop.
#include "logger/setup.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "common/contact_log_reader.h"
#include "common/log_files.h"
#include "common/text.h"
#include "logger/check_off_pages.h"
#include "logger/check_off_tables.h"
#include "logger/contest_files.h"
#include "logger/fields.h"
#include "logger/function_keys.h"
#include "logger/main_screen_layout.h"
#include "logger/numbers.h"
#include "logger/score_contact.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/date_line.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"
#include "ui/notices.h"

namespace dorva {

namespace {

// The editor's cancel result; the set-up screens take it as no answer.
constexpr const char* kCancel = "/";

void Yellow(Screen& screen) { screen.SetColor(kYellow, kBlack); }

// A cleared screen with its titled frame, left in yellow for the texts.
void FramedScreen(Screen& screen, std::string_view title) {
  screen.Clear();
  TitledFrame(screen, title);
  Yellow(screen);
}

void TooLong(Platform& platform) { WarnAt(platform, 12, 35, " TOO LONG "); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The divider of the clock screen: a T to the right, the line, a T to the left.
std::string Divider() { return "\xC3" + std::string(78, '\xC4') + "\xB4"; }

// ---------------------------------------------------------------- clock

void DrawClockScreen(Platform& platform) {
  Screen& screen = platform.screen;
  screen.Clear();
  TitledFrame(screen, "SET THE CLOCK TO UTC TIME");
  screen.Print(21, 1, Divider());
  screen.Print(3, 3, "       The TIME is:");
  screen.Print(5, 3, "       The DATE is:");
  screen.Print(7, 3, "DAY of the week is:");
  Yellow(screen);
  screen.Print(22, 13, "Please note that only a 24 hour clock is used for UTC.");
  screen.Print(9, 3, "Are these correct (Y or N) ?");
}

// The clock runs on screen until a key arrives, with its date and day,
// which turn over at midnight.
Key RunningClock(Platform& platform) {
  Screen& screen = platform.screen;
  while (true) {
    ClockReading now = platform.clock.Read();
    DateAndDay today = DateAndDayName(now.date);
    screen.SetColor(kMagenta, kBlack);
    screen.ShowCursor(false);
    screen.Print(3, 24, now.time);
    screen.Print(5, 24, today.date_text);
    // A longer day name before ("WEDNESDAY") leaves no letters behind.
    screen.Print(7, 24, Fit(today.day_name, 9));
    Yellow(screen);
    Key key = platform.keys.Poll();
    if (!key.IsNone()) return key;
  }
}

// D or T sets the date or time from a typed line (true: draw the screen
// again); N gives false. Any other key beeps and waits again.
bool ChangeDateOrTime(Platform& platform) {
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('N')) return false;
    if (key == Key::Letter('D') || key == Key::Letter('T')) {
      bool date = key == Key::Letter('D');
      platform.screen.Print(13, 3, date ? "Enter the new DATE here: MM/DD/YY"
                                        : "Enter the new TIME here: HH:MM");
      std::string typed = LineInput(platform, 13, 28, "");
      bool taken = date ? platform.clock.SetDate(typed) : platform.clock.SetTime(typed);
      if (!taken) platform.speaker.Beep();
      return true;
    }
    platform.speaker.Beep();
  }
}

// ---------------------------------------------------------------- directory

// Opens (creating when missing, with its drive's folder) the contact log of
// the data directory and takes its lock, so that no second program logs into
// the same file.
FileOutcome OpenContactLog(Platform& platform, LoggerState& state) {
  FileOutcome outcome = FileOutcome::kOk;
  platform.drives.Prepare(state.data_dir);
  std::string path = ContactLogPath(platform, state.data_dir);
  if (!ContactLog::Open(path, &outcome)) return outcome;
  return state.log_lock.Take(path);
}

// The typed directory, not empty.
void AskForDirectory(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  while (true) {
    FramedScreen(screen, "SELECT THE DIRECTORY");
    screen.Print(3, 3, "Enter the DIRECTORY or DISC for the data");
    screen.Print(5, 3, "Examples: C:\\FIELDDAY");
    screen.Print(6, 13, "A:");
    screen.Print(7, 13, "D:\\CONTEST");
    screen.Print(15, 7, "Which PATH?");
    screen.ShowCursor(false);
    std::string typed = FieldText(EditLine(platform, 15, 19, kPathField));
    if (!typed.empty() && typed != kCancel) {
      state.data_dir = typed;
      return;
    }
  }
}

void PrintCentred(Screen& screen, int row, std::string_view text) {
  screen.Print(row, CentredColumn(40, text.size()), text);
}

// Why the data directory cannot be used, in the manner of the "SORRY"
// dialog; any key goes back to the directory screen.
void CannotUse(Platform& platform, const LoggerState& state, std::string_view why) {
  Screen& screen = platform.screen;
  Yellow(screen);
  screen.Clear();
  screen.Print(7, 38, "SORRY");
  PrintCentred(screen, 9, state.data_dir);
  PrintCentred(screen, 11, why);
  PrintCentred(screen, 13, "Press ANY KEY to choose again.");
  WaitKey(platform);
}

std::string NotADirectory(const std::string& dir) {
  return Exists(dir) ? "is a file, not a directory" : "is inside a file, not a directory";
}

std::string HolderText(const LockHolder& holder) {
  if (holder.pid <= 0 || holder.program.empty()) return "another program";
  return holder.program + " (process " + std::to_string(holder.pid) + ")";
}

// The dialog of a contact log that opened in no way but a missing directory.
void ExplainRefusal(Platform& platform, const LoggerState& state, FileOutcome outcome) {
  if (outcome == FileOutcome::kInUse) {
    CannotUse(platform, state, "is in use by " + HolderText(state.log_lock.holder()));
    return;
  }
  std::string dir = platform.drives.Resolve(state.data_dir);
  std::string why;
  switch (CheckDirectory(dir, &why)) {
    case FileOutcome::kNotADirectory: CannotUse(platform, state, NotADirectory(dir)); break;
    case FileOutcome::kOk: CannotUse(platform, state, "its DORVA-1.DTA cannot be written"); break;
    default: CannotUse(platform, state, "cannot be used: " + why); break;
  }
}

// The "SORRY" dialog while the directory is missing: Y creates it with every
// missing level above it. True once the contact log opens; false for any key
// but Y, for a directory that cannot be made (the dialog says why) and for
// any other error.
bool OfferToCreate(Platform& platform, LoggerState& state, FileOutcome outcome) {
  Screen& screen = platform.screen;
  bool opened_here = false;
  while (outcome == FileOutcome::kMissingDirectory) {
    std::string dir = platform.drives.Resolve(state.data_dir);
    std::string why;
    if (CheckDirectory(dir, &why) == FileOutcome::kNotADirectory) {
      CannotUse(platform, state, NotADirectory(dir));
      return false;
    }
    // The log itself cannot be opened: a folder, a pipe or a device by that
    // name, which no creating would mend.
    if (const std::string log = ContactLogPath(platform, state.data_dir); Exists(log) && !IsRegularFile(log)) {
      CannotUse(platform, state, "its DORVA-1.DTA is not a regular file");
      return false;
    }
    Yellow(screen);
    screen.Clear();
    screen.Print(7, 38, "SORRY");
    PrintCentred(screen, 9, state.data_dir);
    screen.Print(11, 24, "Doesn't exist. Shall I create it?");
    screen.Print(13, 34, "(Y)es or (N)o");
    if (WaitKey(platform) != Key::Letter('Y')) return false;
    if (MakeDirectories(dir, &why) != FileOutcome::kOk) {
      CannotUse(platform, state, "cannot be created: " + why);
      return false;
    }
    outcome = OpenContactLog(platform, state);
    opened_here = true;
  }
  if (opened_here && outcome != FileOutcome::kOk) ExplainRefusal(platform, state, outcome);
  return outcome == FileOutcome::kOk;
}

// The dialog of a full disk, in the style of the "SORRY" dialog: the
// contact or header in hand is kept while the operator makes room. True to
// try the same directory again, false to choose another one.
bool AskToFreeSpace(Platform& platform, const LoggerState& state) {
  Screen& screen = platform.screen;
  constexpr std::string_view kFull = "The disk of this directory is full.";
  constexpr std::string_view kChoice = "(T)ry again once space is freed, or (C)hoose another directory";
  Yellow(screen);
  screen.Clear();
  screen.Print(7, 38, "SORRY");
  screen.Print(9, CentredColumn(40, state.data_dir.size()), state.data_dir);
  screen.Print(11, CentredColumn(40, kFull.size()), kFull);
  screen.Print(13, CentredColumn(40, kChoice.size()), kChoice);
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('T') || key == Key::Letter('C')) return key == Key::Letter('T');
    // A key typed ahead of the dialog must not send the operator away.
    platform.speaker.Beep();
  }
}

// ---------------------------------------------------------------- data disc

void ListFiles(Screen& screen, const std::vector<std::string>& names) {
  constexpr int kFirstRow = 5, kLastRow = 20, kColumns = 5, kWidth = 15;
  constexpr size_t kShown = (kLastRow - kFirstRow + 1) * kColumns;
  for (size_t i = 0; i < names.size() && i < kShown; ++i) {
    std::string name = names[i];
    if (i + 1 == kShown && names.size() > kShown) name = "...";
    screen.Print(kFirstRow + static_cast<int>(i / kColumns), 4 + kWidth * static_cast<int>(i % kColumns),
                 Fit(name, kWidth - 1));
  }
  screen.Print(21, 4, NumberText(static_cast<int64_t>(names.size())) + " File(s)");
}

// "FORMATTED DISC" and "FILES ON DISK" with the erase of the drive's files.
void DataDiscScreens(Platform& platform, LoggerState& state, char drive) {
  Screen& screen = platform.screen;
  FramedScreen(screen, "FORMATTED DISC");
  screen.Print(8, 17, std::string("Insert a blank formatted DSDD disk in drive ") + drive + ":");
  screen.Print(22, 3, "Press ANY KEY when done.");
  WaitKey(platform);

  FramedScreen(screen, "FILES ON DISK");
  std::string root = platform.drives.EnsureRoot(drive);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> log = RecordFile::Open(ContactLogPath(platform, state.data_dir), kContactLength, &outcome);
  std::optional<RecordFile> header = RecordFile::Open(HeaderPath(platform, state.data_dir), kHeaderLength, &outcome);
  ListFiles(screen, ListDirectory(root));
  screen.Print(3, 3, "There are these files on the disk. The DORVA.DTA files were just created.");
  screen.Print(22, 3, "Do you want to erase them all (Y or N) ?");
  if (WaitKey(platform) != Key::Letter('Y')) return;
  Yellow(screen);
  screen.Clear();
  screen.Print(10, 35, "ARE YOU SURE?");
  bool sure = WaitKey(platform) == Key::Letter('Y');
  log.reset();
  header.reset();
  // On A: the whole root goes; on B: only the program's own data files.
  if (sure) DeleteMatching(root, drive == 'A' ? "*.*" : "DORVA???.*");
}

// ---------------------------------------------------------------- restoration

// The band and mode codes of the records of a log, read in order. A
// contest's contacts come in runs on a few bands and modes, so the codes of
// the texts they come from (the key's band part, the band and the mode) are
// kept for the last few distinct texts, and a record is decoded only when
// its texts are not among them. The band and mode are compared as stored,
// blanks included: equal bytes give equal codes, and the rare record that
// pads them otherwise is merely decoded again.
class BandModeOfRecords {
 public:
  // `key` is the record's key field, which the caller has already read.
  const StoredBandMode& Of(const ContactView& record, std::string_view key) {
    const std::string_view key_part = key.substr(0, 2);
    const std::string_view band = record.Stored(&ContactRecord::band);
    const std::string_view mode = record.Stored(&ContactRecord::mode);
    // The texts packed into two words: the key part's length and
    // characters, then the band and the mode as stored. A text wider than
    // its room is decoded every time, never mistaken for another.
    std::array<char, 16> packed{};
    if (band.size() + mode.size() > packed.size() - 3) return Decode(record);
    packed[0] = static_cast<char>(key_part.size());
    key_part.copy(packed.data() + 1, 2);
    band.copy(packed.data() + 3, band.size());
    mode.copy(packed.data() + 3 + band.size(), mode.size());
    Texts texts;
    std::memcpy(texts.data(), packed.data(), packed.size());
    const size_t at = static_cast<size_t>(((texts[0] ^ (texts[1] * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull) >> 60);
    Remembered& slot = remembered_[at];
    if (!slot.used || slot.texts != texts) {
      slot.codes = Decode(record);
      slot.texts = texts;
      slot.used = true;
    }
    return slot.codes;
  }

 private:
  using Texts = std::array<uint64_t, 2>;
  struct Remembered {
    bool used = false;
    Texts texts{};
    StoredBandMode codes;
  };
  // The codes alone are kept: the texts would point into an older block.
  const StoredBandMode& Decode(const ContactView& record) {
    decoded_ = BandAndModeOf(record);
    decoded_.band_text = decoded_.mode_text = {};
    return decoded_;
  }
  std::array<Remembered, 16> remembered_{};
  StoredBandMode decoded_;
};

// The band and mode of a restored contact, where its record names them.
void TakeBandAndMode(ChartPosition& chart, const StoredBandMode& stored) {
  if (stored.band_code != 0) chart.band_code = stored.band_code;
  if (stored.mode_code != 0) chart.mode_code = stored.mode_code;
}

// The band and mode names of the restored codes, the extra ones from the
// texts of the last contact.
void TakeNames(ChartPosition& chart, const std::optional<ContactView>& last) {
  if (last && chart.band_code == kExtraBand && !last->Field(&ContactRecord::band).empty()) {
    chart.extra_band_label = last->Field(&ContactRecord::band);
  }
  if (last && chart.mode_code == kExtraMode && !last->Field(&ContactRecord::mode).empty()) {
    chart.extra_mode_name = last->Field(&ContactRecord::mode);
  }
  chart.band_name = chart.band_code == kExtraBand ? chart.extra_band_label : BandName(chart.band_code);
  chart.mode_name = chart.mode_code == kExtraMode ? chart.extra_mode_name : ModeName(chart.mode_code);
}

// Why a data file of the directory cannot be opened for the restoration.
std::string OpenProblem(const std::string& path, std::string_view name) {
  if (Exists(path) && !IsRegularFile(path)) return std::string(name) + " in this directory is not a data file.";
  return std::string(name) + " cannot be opened in this directory.";
}

// The header's settings, from the header file opened (and so created, when
// the directory holds a log but no header) for record access. Nullopt when
// taken; otherwise why the restoration is refused.
std::optional<std::string> TakeHeader(Platform& platform, LoggerState& state) {
  const std::string path = HeaderPath(platform, state.data_dir);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(path, kHeaderLength, &outcome);
  if (!file) return OpenProblem(path, kHeaderName);
  state.settings = SettingsOfHeader(DecodeHeader(file->Read(1)));
  // Whatever the header says, a restored contest prints nothing until the
  // operator asks for it again.
  state.settings.printout = PrintoutAnswer::kNo;
  state.generic = true;
  return std::nullopt;
}

// Every whole record of the log, read a block at a time, replayed into the
// duplicate table, the chart counts and, silently, the multipliers, the
// check-off list and the score; a torn tail is no contact, and the file is
// left as it is. A time-off record takes a record number but is no
// contact: it is not counted, takes no entry of the duplicate table (whose
// entry i is the (i+1)-th contact, as while logging) and leaves the sent
// information, band and mode alone. The last contact's sent items give the
// serial numbering back where they carry its number.
// Nullopt when replayed; otherwise why the restoration is refused, which is
// known before anything is read or changed.
std::optional<std::string> ReplayLog(Platform& platform, LoggerState& state) {
  const std::string path = ContactLogPath(platform, state.data_dir);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(path, kContactLength, &outcome);
  if (!file) return OpenProblem(path, kContactLogName);
  // Blocks small enough to stay in the processor's cache between the copy
  // out of the file and the replay: a third faster than the reader's usual
  // block on the longest log.
  constexpr int64_t kReplayBlockRecords = 768;
  ContactLogReader log(*file, kReplayBlockRecords);
  if (log.count() > kMostContactRecords) return std::string(kContactLogName) + " is too large to be a contact log.";

  // The keys of a block go into the table together. Only the last contact's
  // sent information and band and mode texts stay, so its bytes are kept
  // past its block and read once at the end.
  Tallies& tallies = state.tallies;
  ChartPosition& chart = state.chart;
  tallies.dupes.Reserve(log.count());
  std::vector<std::string_view> keys;
  std::vector<int64_t> in_block;  // the block's contacts, keys[k] that of block[in_block[k]]
  std::vector<bool> held_before;  // an earlier entry holds keys[k]
  BandModeOfRecords band_mode;
  std::string last_contact;
  int64_t contacts = 0;
  // The header is read: the contest's steps hold for every record.
  const ScoringSteps steps = ScoringStepsOf(state.settings.contest, state.generic);
  for (ContactBlock block = log.Next(); !block.empty(); block = log.Next()) {
    // The block's contacts, and their keys, which go into the table before
    // the contacts are scored: that tells the Field Day score which key an
    // earlier entry holds. A break is no contact: nothing of it is counted,
    // checked off or scored. Only a record without a key can be one.
    keys.clear();
    in_block.clear();
    for (int64_t i = 0; i < block.size(); ++i) {
      const ContactView record = block[i];
      const std::string_view key = record.Field(&ContactRecord::dupe_key);
      if (key.empty() && IsTimeOff(record)) continue;
      keys.push_back(key);
      in_block.push_back(i);
    }
    const int64_t first_entry = contacts;
    if (tallies.dupes.size() == first_entry) {
      tallies.dupes.Append(keys, &held_before);
    } else {
      held_before.assign(keys.size(), false);
      for (size_t k = 0; k < keys.size(); ++k) {
        const int64_t entry = first_entry + static_cast<int64_t>(k);
        tallies.dupes.Store(entry, keys[k]);
        held_before[k] = tallies.dupes.Find(keys[k], entry) >= 0;
      }
    }
    for (size_t k = 0; k < keys.size(); ++k) {
      const ContactView record = block[in_block[k]];
      const std::string_view key = keys[k];
      ++contacts;
      platform.screen.Print(12, 36, record.Stored(&ContactRecord::number));
      TakeBandAndMode(chart, band_mode.Of(record, key));
      CountContact(tallies.counts, chart.band_code, chart.mode_code);
      // The scoring trims what it reads of the stored fields.
      const ScoredContact contact{record.Stored(&ContactRecord::call),
                                  chart.band_code,
                                  chart.mode_code,
                                  record.Stored(&ContactRecord::rcvd2),
                                  record.Stored(&ContactRecord::rcvd3),
                                  key,
                                  held_before[k],
                                  IsDeletedContact(record)};
      ScoreContact(platform, state, steps, contact, Feedback::kReplay);
    }
    if (!in_block.empty()) last_contact = block[in_block.back()].bytes();
  }
  tallies.contact_count = contacts;
  std::optional<ContactView> last;
  if (!last_contact.empty()) {
    last.emplace(last_contact);
    ContactInEntry& entry = state.entry;
    entry.sent2 = last->Field(&ContactRecord::sent2);
    entry.sent3 = last->Field(&ContactRecord::sent3);
    const double number = ReadNumber(last->Field(&ContactRecord::number));
    entry.template2 = TemplateOfSerialSent(entry.sent2, number);
    entry.template3 = TemplateOfSerialSent(entry.sent3, number);
  }
  TakeNames(chart, last);
  return std::nullopt;
}

// The check-off page of a contest that keeps one, once, with what the
// stored contacts worked.
void ShowRestoredCheckOff(Platform& platform, const LoggerState& state) {
  if (CheckOffKindOf(state.settings.contest) == CheckOffKind::kNone) return;
  ShowCheckOffPage(platform, state);
}

// The restoration screen with why it was refused; a key leads back to the
// directory screen.
void RefuseRestoration(Platform& platform, const LoggerState& state, std::string_view problem) {
  Screen& screen = platform.screen;
  constexpr std::string_view kAgain = "Press any key to choose the directory again.";
  screen.Print(10, 32, Blanks(12));
  screen.Print(12, CentredColumn(40, state.data_dir.size()), state.data_dir);
  screen.Print(13, CentredColumn(40, problem.size()), problem);
  screen.Print(15, CentredColumn(40, kAgain.size()), kAgain);
  ErrorTone(platform.speaker);
  WaitKey(platform);
}

// ---------------------------------------------------------------- a log already there

// What the contact log of the chosen directory holds before a new contest.
struct HeldLog {
  int64_t records = 0;   // whole records, time-off records included
  bool too_large = false;  // more records than a contact log can hold
  int64_t contacts = 0;  // the records that are contacts
  bool has_header = false;
  std::string contest;   // the header's contest name, trimmed
};

// The whole records of the log that are contacts, time-off records left out.
int64_t ContactsIn(const RecordFile& file) {
  int64_t contacts = 0;
  ContactLogReader log(file);
  for (ContactBlock block = log.Next(); !block.empty(); block = log.Next()) {
    for (int64_t i = 0; i < block.size(); ++i) {
      if (!IsTimeOff(block[i])) ++contacts;
    }
  }
  return contacts;
}

HeldLog WhatTheLogHolds(Platform& platform, const LoggerState& state) {
  HeldLog held;
  std::optional<RecordFile> file = RecordFile::OpenForReading(ContactLogPath(platform, state.data_dir), kContactLength);
  // A torn tail is no record, as for the restoration and the next append.
  held.records = file ? file->WholeCount() : 0;
  if (held.records == 0) return held;
  if (held.records > kMostContactRecords) {
    held.too_large = true;
    return held;
  }
  held.contacts = ContactsIn(*file);
  std::string header_path = HeaderPath(platform, state.data_dir);
  held.has_header = Exists(header_path);
  held.contest = TrimRight(ReadHeaderFile(header_path).contest);
  return held;
}

enum class HeldLogChoice { kRestore, kAnotherDirectory, kGoOn };

// Says what the log already holds and asks what to do with it; each answer
// keeps every record.
HeldLogChoice HeldLogScreen(Platform& platform, const LoggerState& state, const HeldLog& held) {
  Screen& screen = platform.screen;
  FramedScreen(screen, "CONTACTS ALREADY LOGGED");
  PrintCentred(screen, 5, state.data_dir);
  std::string count = std::to_string(held.contacts) + (held.contacts == 1 ? " contact" : " contacts");
  PrintCentred(screen, 7, "This directory already holds " + count);
  if (!held.has_header) {
    PrintCentred(screen, 8, "and no contest header.");
  } else if (held.contest.empty()) {
    PrintCentred(screen, 8, "of a contest without a name.");
  } else {
    PrintCentred(screen, 8, "of " + held.contest + ".");
  }
  PrintCentred(screen, 10, "Nothing in it will be erased.");
  screen.Print(13, 19, "(R)estore them and go on with that contest");
  screen.Print(15, 19, "(A)nother directory");
  screen.Print(17, 19, "(G)o on: a new contest logged after them");
  screen.Print(20, 19, "Choose one");
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('R')) return HeldLogChoice::kRestore;
    if (key == Key::Letter('A')) return HeldLogChoice::kAnotherDirectory;
    if (key == Key::Letter('G')) return HeldLogChoice::kGoOn;
    platform.speaker.Beep();
  }
}

// A new contest is logged after the records already in the log: the count
// starts at the contacts among them, time-off records left out, so that a
// later restoration of the whole log counts and numbers on the same way.
// The old contest's entries of the duplicate table stay empty: its
// stations are no duplicates in the new contest. The erase of a data disc
// may have left no log: the one made now is the file the lock must be on,
// and a failure is answered at the first contact.
void ContinueAfterTheLog(Platform& platform, LoggerState& state) {
  if (FileOutcome outcome = OpenContactLog(platform, state); outcome != FileOutcome::kOk) {
    state.file_error = outcome;
  }
  std::optional<RecordFile> file = RecordFile::OpenForReading(ContactLogPath(platform, state.data_dir), kContactLength);
  Tallies& tallies = state.tallies;
  tallies.contact_count = file ? ContactsIn(*file) : 0;
  if (tallies.contact_count > 0) tallies.dupes.Store(tallies.contact_count - 1, "");
}

}  // namespace

// ---------------------------------------------------------------- screens

void TitleScreen(Platform& platform) {
  Screen& screen = platform.screen;
  screen.Clear();
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kDouble, {6, 27, 12, 51});
  DrawBox(screen, BoxLines::kDouble, {7, 29, 11, 49});
  Yellow(screen);
  screen.Print(8, 37, "DORVA");
  screen.Print(9, 34, "CONTEST LOG");
  screen.Print(10, 34, std::string("Version ") + kVersionText);
  WaitKey(platform);
}

void ClockScreen(Platform& platform) {
  Screen& screen = platform.screen;
  while (true) {
    DrawClockScreen(platform);
    Key key = RunningClock(platform);
    if (key.Upper() == Key::Letter('Y')) return;
    screen.SetColor(kGreen, kBlack);
    screen.Print(19, 1, Divider());
    Yellow(screen);
    screen.Print(20, 11, "Enter the new DATE and TIME exactly as you would under DOS  ");
    screen.Print(11, 3, "Would you like to change the (D)ate, (T)ime or (N)one ?");
    if (!ChangeDateOrTime(platform)) return;
  }
}

void DirectoryScreen(Platform& platform, LoggerState& state) {
  while (true) {
    AskForDirectory(platform, state);
    FileOutcome outcome = OpenContactLog(platform, state);
    if (outcome == FileOutcome::kOk) return;
    if (outcome != FileOutcome::kMissingDirectory) {
      ExplainRefusal(platform, state, outcome);
    } else if (OfferToCreate(platform, state, outcome)) {
      return;
    }
  }
}

void AnswerFileError(Platform& platform, LoggerState& state, FileOutcome outcome) {
  while (true) {
    if (outcome == FileOutcome::kOk) outcome = OpenContactLog(platform, state);
    if (outcome != FileOutcome::kOk) {
      bool settled = outcome == FileOutcome::kDiskFull ? AskToFreeSpace(platform, state)
                                                       : OfferToCreate(platform, state, outcome);
      if (!settled) DirectoryScreen(platform, state);
    }
    // The contacts go on in a directory made again or chosen anew, and a
    // header change may be what failed: the header is written where the log
    // now is, so that a restart from there finds the contest.
    outcome = WriteContestHeader(platform, state.data_dir, state.settings);
    if (outcome == FileOutcome::kOk) return;
  }
}

void PrintoutQuestion(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  FramedScreen(screen, "PRINTOUT");
  screen.Print(10, 13, "Do you wish a printout while making contacts (Y or N) ?");
  screen.Print(12, 31, "Press ANY KEY for NO.");
  Key key = WaitKey(platform);
  // The flag goes into a text field of the header: a key that is no
  // printable character is kept as a plain no.
  bool printable = key.IsChar() && static_cast<unsigned char>(key.Character()) >= 32;
  state.settings.printout = printable ? PrintoutAnswer{key.Character()} : PrintoutAnswer::kNo;
  if (!state.settings.printing()) return;
  screen.SetColor(kCyan, kBlack);
  DrawBox(screen, BoxLines::kSingle, {14, 18, 17, 62});
  Yellow(screen);
  screen.Print(15, 21, "Turn on the printer and align the paper.");
  screen.Print(16, 29, "Press ANY KEY when done.");
  WaitKey(platform);
  // The printer's reset is the first thing it gets, so a printer file that
  // cannot be opened, or a command that cannot be started, is found here.
  Printer& printer = platform.printer;
  printer.ClearFault();
  printer.Raw("\x1b\x40");
  if (printer.ok()) return;
  state.settings.printout = PrintoutAnswer::kNo;
  WarnAt(platform, 19, 3, "The printer cannot be used: printout stays off.");
  screen.Print(20, 3, Fit(printer.fault(), 78));
  screen.Print(22, 3, "Press ANY KEY to continue.");
  printer.ClearFault();
  WaitKey(platform);
}

void CallSignScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  while (true) {
    FramedScreen(screen, "CALL SIGN");
    screen.Print(9, 27, "Enter your call sign here: ");
    while (true) {
      screen.Print(11, 33, "[" + Blanks(12) + "]" + Blanks(4));
      std::string call = FieldText(EditLine(platform, 11, 34, kSetupField));
      if (call.empty() || call == kCancel) break;
      screen.Print(12, 30, Blanks(30));
      if (call.size() > 12) {
        TooLong(platform);
      } else if (call.size() < 4 || !(IsDigit(call[1]) || IsDigit(call[2]))) {
        WarnAt(platform, 12, 33, " BAD CALL SIGN ");
      } else {
        state.settings.own_call = call;
        return;
      }
    }
  }
}

bool ContestChoiceScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  while (true) {
    FramedScreen(screen, "SELECT A CONTEST");
    for (int line = 0; line < 9; ++line) {
      std::string right = line + 9 < static_cast<int>(kContests.size()) ? kContests[line + 9].menu_text
                                                                        : kGenericMenuText;
      screen.Print(4 + 2 * line, 5, Fit(kContests[line].menu_text, 36) + right);
    }
    screen.SetColor(kGreen, kBlack);
    for (int row = 2; row <= 22; ++row) screen.PutChar(row, 39, 179);
    screen.PutChar(23, 39, 193);
    Yellow(screen);
    Key key = WaitKey(platform);
    if (key == Key::Letter('X')) return false;
    if (const Contest* contest = key.IsChar() ? ContestByKey(key.Character()) : nullptr) {
      state.settings.contest = contest->name;
      state.settings.exch2_name = contest->exch2;
      state.settings.exch3_name = contest->exch3;
      return true;
    }
    platform.speaker.Beep();
  }
}

void ContestNameScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  std::string remembered = state.settings.contest;
  FramedScreen(screen, "NAME OF THE CONTEST");
  screen.Print(9, 13, "Enter the name of the contest you are going to operate.");
  while (true) {
    screen.ShowCursor(false);
    screen.Print(11, 26, "[" + Blanks(26) + "]" + Blanks(24));
    std::string name = FieldText(EditLine(platform, 11, 27, kSetupField));
    if (name.size() > 26) {
      TooLong(platform);
      continue;
    }
    state.settings.contest = name.empty() || name == kCancel ? remembered : name;
    break;
  }
  state.generic = true;
}

void SecondExchangeScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  TitledFrame(screen, "SECOND PIECE OF INFORMATION");
  Yellow(screen);
  screen.Print(8, 5, "Enter the name of the 2nd piece of information you are going to ask for.");
  screen.Print(9, 23, "(RST, GRID SQUARE, SECTION, etc.)");
  while (true) {
    screen.Print(11, 33, "[" + Blanks(12) + "]" + Blanks(28));
    state.settings.exch2_name.clear();
    std::string name = FieldText(EditLine(platform, 11, 34, kSetupField));
    if (name.empty() || name == kCancel) {
      platform.speaker.Beep();
    } else if (name.size() > 12) {
      TooLong(platform);
    } else {
      state.settings.exch2_name = name;
      return;
    }
  }
}

void ThirdExchangeScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  FramedScreen(screen, "THIRD PIECE OF INFORMATION");
  screen.Print(8, 5, "Enter the name of the 3rd piece of information you are going to ask for.");
  screen.Print(9, 26, "(Press enter if not needed)");
  while (true) {
    screen.ShowCursor(false);
    screen.Print(11, 33, "[" + Blanks(12) + "]" + Blanks(26));
    std::string name = FieldText(EditLine(platform, 11, 34, kSetupField));
    if (name.size() > 12) {
      TooLong(platform);
      continue;
    }
    // An empty name means the contest has no 3rd exchange.
    state.settings.exch3_name = name == kCancel ? "" : name;
    return;
  }
}

void DupingRuleScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  screen.Clear();
  while (true) {
    TitledFrame(screen, "DUPING INSTRUCTIONS");
    Yellow(screen);
    screen.Print(5, 4, "Should the program:");
    for (size_t i = 0; i < kDupingRules.size(); ++i) {
      screen.Print(9 + static_cast<int>(i), 7, kDupingRules[i].screen_text);
    }
    screen.Print(14, 7, "Choose one");
    screen.Print(20, 6, "NOTE: Once entered, this cannot be changed");
    screen.ShowCursor(false);
    Key key = WaitKey(platform);
    for (const DupingRuleChoice& choice : kDupingRules) {
      if (key.IsChar() && key.Character() == static_cast<char>(choice.rule)) {
        state.settings.duping_rule = choice.rule;
        return;
      }
    }
    platform.speaker.Beep();
  }
}

void RestoreContest(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  state.paging.continuation = true;
  while (true) {
    FramedScreen(screen, "RESTORING MEMORY");
    screen.Print(10, CentredColumn(40, state.data_dir.size()), state.data_dir);
    screen.Print(12, 17, "must include files DORVA-1.DTA and DORVA-2.DTA");
    screen.Print(22, 3, "Press any key to continue ...");
    WaitKey(platform);

    screen.Clear();
    screen.Print(9, 30, "RESTORING MEMORY");
    screen.Print(10, 32, "PLEASE  WAIT");
    screen.ShowCursor(false);
    std::optional<std::string> problem = TakeHeader(platform, state);
    if (!problem) problem = ReplayLog(platform, state);
    if (!problem) {
      ShowRestoredCheckOff(platform, state);
      break;
    }
    RefuseRestoration(platform, state, *problem);
    DirectoryScreen(platform, state);
  }
  screen.Clear();
}

void ShowRestoredSerials(Screen& screen, LoggerState& state) {
  const ContactInEntry& entry = state.entry;
  if (!entry.template2.starts_with("XX") && !entry.template3.starts_with("XX")) return;
  int fg = screen.foreground(), bg = screen.background();
  Yellow(screen);
  screen.Print(layout::kFaultRow, 1,
               "Serial numbers go on from the log: the next contact is number " +
                   ZeroPadded(state.tallies.contact_count + 1, 4) + ".");
  screen.SetColor(fg, bg);
  state.entry.serials_note = true;
}

StartupResult RunStartup(Platform& platform, LoggerState& state) {
  TitleScreen(platform);
  ClockScreen(platform);

  Screen& screen = platform.screen;
  while (true) {
    DirectoryScreen(platform, state);
    FramedScreen(screen, "DATA RESTORATION");
    screen.Print(10, 10, "Are you restoring data into memory from a power down (Y or N)?");
    screen.Print(12, 31, "Press ANY KEY for NO.");
    bool restore = WaitKey(platform) == Key::Letter('Y');
    // A new contest in a directory whose log is not empty: the operator
    // decides, knowing what is there.
    if (HeldLog held = restore ? HeldLog{} : WhatTheLogHolds(platform, state); held.records > 0) {
      if (held.too_large) {
        CannotUse(platform, state, std::string(kContactLogName) + " is too large to be a contact log.");
        continue;
      }
      HeldLogChoice choice = HeldLogScreen(platform, state, held);
      if (choice == HeldLogChoice::kAnotherDirectory) continue;
      restore = choice == HeldLogChoice::kRestore;
    }
    if (!restore) break;
    RestoreContest(platform, state);
    return StartupResult::kRestored;
  }

  if (char drive = Drives::FloppyDrive(state.data_dir); drive != 0) {
    DataDiscScreens(platform, state, drive);
  }
  PrintoutQuestion(platform, state);
  CallSignScreen(platform, state);
  if (!ContestChoiceScreen(platform, state)) {
    ContestNameScreen(platform, state);
    FramedScreen(screen, "FIRST & SECOND PIECES OF INFORMATION");
    screen.Print(4, 6, "The first piece of information you will obtain will be the Call Sign.");
    screen.Print(6, 1, std::string(79, '\xCD'));
    SecondExchangeScreen(platform, state);
    ThirdExchangeScreen(platform, state);
    DupingRuleScreen(platform, state);
  }
  ContinueAfterTheLog(platform, state);
  if (FileOutcome outcome = WriteContestHeader(platform, state.data_dir, state.settings);
      outcome != FileOutcome::kOk) {
    state.file_error = outcome;
  }
  return StartupResult::kNewContest;
}

}  // namespace dorva
