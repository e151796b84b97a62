// The start-up screens of the logger, from the title to the written contest
// header, the directory dialogs that also answer a failed append, and the
// restoration that rebuilds a contest from its two files after a stop.
#include "logger/setup.h"

#include <array>
#include <cmath>
#include <optional>

#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/misc.h"
#include "logger/numbers.h"

namespace dorva {

namespace {

// The editor's cancel result; the set-up screens take it as no answer.
constexpr const char* kCancel = "/";

void Yellow(Screen& screen) { screen.SetColor(kYellow, 0); }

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

void DrawClockScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  screen.Clear();
  TitledFrame(screen, "SET THE CLOCK TO UTC TIME");
  screen.Print(21, 1, Divider());
  screen.Print(3, 3, "       The TIME is:");
  screen.Print(5, 3, "       The DATE is:");
  screen.Print(7, 3, "DAY of the week is:");
  DateAndDay today = DateAndDayName(platform.clock.DateText());
  state.contest_date = today.date_text;
  screen.SetColor(kMagenta, 0);
  screen.Print(5, 24, today.date_text);
  screen.Print(7, 24, today.day_name);
  Yellow(screen);
  screen.Print(22, 13, "Please note that only a 24 hour clock is used for UTC.");
  screen.Print(9, 3, "Are these correct (Y or N) ?");
}

// The clock runs on screen until a key arrives.
Key RunningClock(Platform& platform) {
  Screen& screen = platform.screen;
  while (true) {
    screen.SetColor(kMagenta, 0);
    screen.ShowCursor(false);
    screen.Print(3, 24, platform.clock.TimeText());
    Yellow(screen);
    Key key = platform.keys.Poll();
    if (!key.empty()) return key;
  }
}

// D or T sets the date or time from a typed line (true: draw the screen
// again); N gives false. Any other key beeps and waits again.
bool ChangeDateOrTime(Platform& platform) {
  while (true) {
    Key key = WaitKey(platform);
    if (key == "N") return false;
    if (key == "D" || key == "T") {
      bool date = key == "D";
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

FileOutcome OpenContactLog(Platform& platform, const LoggerState& state) {
  FileOutcome outcome = FileOutcome::kOk;
  ContactLog::Open(ContactLogPath(platform, state), &outcome);
  return outcome;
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
    std::string typed = EditLine(platform, 15, 19, kPathField);
    if (!typed.empty() && typed != kCancel) {
      state.data_dir = typed;
      return;
    }
  }
}

// The "SORRY" dialog while the directory is missing. True once the contact
// log opens; false for any key but Y or when another error comes up.
bool OfferToCreate(Platform& platform, LoggerState& state, FileOutcome outcome) {
  Screen& screen = platform.screen;
  while (outcome == FileOutcome::kMissingDirectory) {
    Yellow(screen);
    screen.Clear();
    screen.Print(7, 38, "SORRY");
    screen.Print(9, CentredColumn(40, state.data_dir.size()), state.data_dir);
    screen.Print(11, 24, "Doesn't exist. Shall I create it?");
    screen.Print(13, 34, "(Y)es or (N)o");
    if (WaitKey(platform) != "Y") return false;
    MakeDirectory(platform.drives.Resolve(state.data_dir));
    outcome = OpenContactLog(platform, state);
  }
  return outcome == FileOutcome::kOk;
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
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> log = RecordFile::Open(ContactLogPath(platform, state), kContactLength, &outcome);
  std::optional<RecordFile> header = RecordFile::Open(HeaderPath(platform, state), kHeaderLength, &outcome);
  std::string root = platform.drives.Root(drive);
  ListFiles(screen, ListDirectory(root));
  screen.Print(3, 3, "There are these files on the disk. The DORVA.DTA files were just created.");
  screen.Print(22, 3, "Do you want to erase them all (Y or N) ?");
  if (WaitKey(platform) != "Y") return;
  Yellow(screen);
  screen.Clear();
  screen.Print(10, 35, "ARE YOU SURE?");
  bool sure = WaitKey(platform) == "Y";
  log.reset();
  header.reset();
  // On A: the whole root goes; on B: only the program's own data files.
  if (sure) DeleteMatching(root, drive == 'A' ? "*.*" : "DORVA???.*");
}

// ---------------------------------------------------------------- restoration

// A contact record read in place: each field a view into the bytes of the
// whole log, placed by the record's own layout table. Restoring a long log
// so copies nothing per record but the duplicate key.
class RecordView {
 public:
  using Member = std::string ContactRecord::*;

  explicit RecordView(std::string_view bytes) : bytes_(bytes) {}
  // The field without its trailing blanks.
  std::string_view Field(Member member) const { return Trimmed(Stored(member)); }
  // The field as stored, blanks included.
  std::string_view Stored(Member member) const {
    static const std::array<FieldPlace, 12> kPlaces = Places();
    for (const FieldPlace& place : kPlaces) {
      if (place.member == member) return bytes_.substr(place.offset, place.width);
    }
    return {};
  }

 private:
  struct FieldPlace {
    Member member;
    size_t offset, width;
  };
  static std::array<FieldPlace, 12> Places() {
    static constexpr Member kMembers[] = {&ContactRecord::dupe_key, &ContactRecord::call,
                                          &ContactRecord::date,     &ContactRecord::time,
                                          &ContactRecord::band,     &ContactRecord::mode,
                                          &ContactRecord::rcvd2,    &ContactRecord::rcvd3,
                                          &ContactRecord::sent2,    &ContactRecord::sent3,
                                          &ContactRecord::number,   &ContactRecord::spare};
    std::array<FieldPlace, 12> places{};
    ContactRecord probe;
    for (size_t i = 0; i < places.size(); ++i) {
      for (const auto& spec : kContactLayout) {
        if (&spec.field(probe) == &(probe.*kMembers[i])) {
          places[i] = {kMembers[i], static_cast<size_t>(spec.offset), static_cast<size_t>(spec.width)};
        }
      }
    }
    return places;
  }
  // Trailing blanks and the zero bytes of a record never written removed.
  static std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    return text;
  }
  std::string_view bytes_;
};

// A time-off record takes a record number but no key.
bool IsTimeOff(const RecordView& record) {
  return record.Field(&ContactRecord::call) == "TIME-OFF" && record.Field(&ContactRecord::dupe_key).empty();
}

// The band code of a stored text of the table, or 0.
int BandCodeOfText(std::string_view text) {
  for (int code = kFirstBand; code < kExtraBand; ++code) {
    if (text == StoredBandText(BandName(code))) return code;
  }
  return 0;
}

// The numeric value of the key's first two characters.
double BandPartOfKey(std::string_view key) {
  if (key.size() >= 2 && IsDigit(key[0]) && IsDigit(key[1])) return (key[0] - '0') * 10 + (key[1] - '0');
  return ReadNumber(key.substr(0, 2));
}

// Band and mode of a restored contact. The key's band part gives the band
// code; a key without one (duping rules "1" and "3") takes it from the band
// text, and a text outside the table is the extra band.
void TakeBandAndMode(LoggerState& state, const RecordView& record) {
  double from_key = BandPartOfKey(record.Field(&ContactRecord::dupe_key));
  std::string_view band_text = record.Field(&ContactRecord::band);
  if (from_key >= kFirstBand && from_key <= kExtraBand && from_key == std::floor(from_key)) {
    state.band_code = static_cast<int>(from_key);
  } else if (!band_text.empty()) {
    int code = BandCodeOfText(band_text);
    state.band_code = code != 0 ? code : kExtraBand;
  }
  std::string_view mode_text = record.Field(&ContactRecord::mode);
  if (!mode_text.empty()) state.mode_code = ModeCodeOf(mode_text);
}

// The band and mode names of the restored codes, the extra ones from the
// texts of the last contact.
void TakeNames(LoggerState& state, const std::optional<RecordView>& last) {
  if (last && state.band_code == kExtraBand && !last->Field(&ContactRecord::band).empty()) {
    state.extra_band_label = last->Field(&ContactRecord::band);
  }
  if (last && state.mode_code == kExtraMode && !last->Field(&ContactRecord::mode).empty()) {
    state.extra_mode_name = last->Field(&ContactRecord::mode);
  }
  state.band_name = state.band_code == kExtraBand ? state.extra_band_label : BandName(state.band_code);
  state.mode_name = state.mode_code == kExtraMode ? state.extra_mode_name : ModeName(state.mode_code);
}

void TakeHeader(Platform& platform, LoggerState& state) {
  ContestHeader header = ReadHeaderFile(HeaderPath(platform, state));
  state.own_call = TrimRight(header.own_call);
  state.contest = TrimRight(header.contest);
  state.exch2_name = TrimRight(header.exch2_name);
  state.exch3_name = TrimRight(header.exch3_name);
  // A never-written header reads as zero bytes: its duping rule is blank.
  state.duping_rule = header.duping_rule;
  for (char& c : state.duping_rule) c = c == '\0' ? ' ' : c;
  double multiplier = ReadNumber(header.slots[9]);
  state.fd_multiplier = multiplier >= 0 && multiplier <= 9999 ? static_cast<int64_t>(multiplier) : 1;
  state.printout = "N";
  state.generic = 1;
}

// Every record of the log, read in one go, replayed into the duplicate
// table and the chart counts. A time-off record takes a record number and
// an empty entry but leaves the sent information, band and mode alone.
void ReplayLog(Platform& platform, LoggerState& state) {
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> file = RecordFile::Open(ContactLogPath(platform, state), kContactLength, &outcome);
  int64_t count = file ? file->Count() : 0;
  const std::string bytes = count > 0 ? file->ReadRecords(1, count) : std::string();
  file.reset();
  std::optional<RecordView> last;
  for (int64_t k = 1; k <= count; ++k) {
    RecordView record(std::string_view(bytes).substr(static_cast<size_t>(k - 1) * kContactLength, kContactLength));
    state.dupes.Store(k - 1, record.Field(&ContactRecord::dupe_key));
    platform.screen.Print(12, 36, record.Stored(&ContactRecord::number));
    if (IsTimeOff(record)) continue;
    state.sent2 = record.Field(&ContactRecord::sent2);
    state.sent3 = record.Field(&ContactRecord::sent3);
    TakeBandAndMode(state, record);
    BandModeCounts(platform.screen, state, kCountOnly);
    last = record;
  }
  state.contact_count = count;
  TakeNames(state, last);
}

}  // namespace

// ---------------------------------------------------------------- screens

void TitleScreen(Platform& platform) {
  Screen& screen = platform.screen;
  screen.Clear();
  screen.SetColor(kGreen, 0);
  DrawBox(screen, kDoubleBox, "06,27", "12,51");
  DrawBox(screen, kDoubleBox, "07,29", "11,49");
  Yellow(screen);
  screen.Print(8, 37, "DORVA");
  screen.Print(9, 34, "CONTEST LOG");
  screen.Print(10, 34, std::string("Version ") + kVersionText);
  WaitKey(platform);
}

void ClockScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  while (true) {
    DrawClockScreen(platform, state);
    Key key = RunningClock(platform);
    if (key == "Y" || key == "y") return;
    screen.SetColor(kGreen, 0);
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
    if (outcome == FileOutcome::kOk || OfferToCreate(platform, state, outcome)) return;
  }
}

void AnswerFileError(Platform& platform, LoggerState& state, FileOutcome outcome) {
  while (true) {
    if (outcome == FileOutcome::kOk) outcome = OpenContactLog(platform, state);
    if (outcome != FileOutcome::kOk && !OfferToCreate(platform, state, outcome)) DirectoryScreen(platform, state);
    // The contacts go on in a directory made again or chosen anew, and a
    // header change may be what failed: the header is written where the log
    // now is, so that a restart from there finds the contest.
    outcome = WriteHeaderFile(HeaderPath(platform, state), HeaderOf(state, platform.clock));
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
  bool printable = key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
  state.printout = printable ? key : "N";
  if (state.printout != "Y") return;
  screen.SetColor(kCyan, 0);
  DrawBox(screen, kSingleBox, "14,18", "17,62");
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
  state.printout = "N";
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
      std::string call = EditLine(platform, 11, 34, kSetupField);
      if (call.empty() || call == kCancel) break;
      screen.Print(12, 30, Blanks(30));
      if (call.size() > 12) {
        TooLong(platform);
      } else if (call.size() < 4 || !(IsDigit(call[1]) || IsDigit(call[2]))) {
        WarnAt(platform, 12, 33, " BAD CALL SIGN ");
      } else {
        state.own_call = call;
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
    screen.SetColor(kGreen, 0);
    for (int row = 2; row <= 22; ++row) screen.PutChar(row, 39, 179);
    screen.PutChar(23, 39, 193);
    Yellow(screen);
    Key key = WaitKey(platform);
    if (key == "X") return false;
    if (const Contest* contest = key.size() == 1 ? ContestByKey(key[0]) : nullptr) {
      state.contest = contest->name;
      state.exch2_name = contest->exch2;
      state.exch3_name = contest->exch3;
      return true;
    }
    platform.speaker.Beep();
  }
}

void ContestNameScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  std::string remembered = state.contest;
  FramedScreen(screen, "NAME OF THE CONTEST");
  screen.Print(9, 13, "Enter the name of the contest you are going to operate.");
  while (true) {
    screen.ShowCursor(false);
    screen.Print(11, 26, "[" + Blanks(26) + "]" + Blanks(24));
    std::string name = EditLine(platform, 11, 27, kSetupField);
    if (name.size() > 26) {
      TooLong(platform);
      continue;
    }
    state.contest = name.empty() || name == kCancel ? remembered : name;
    break;
  }
  state.generic = 1;
}

void SecondExchangeScreen(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  TitledFrame(screen, "SECOND PIECE OF INFORMATION");
  Yellow(screen);
  screen.Print(8, 5, "Enter the name of the 2nd piece of information you are going to ask for.");
  screen.Print(9, 23, "(RST, GRID SQUARE, SECTION, etc.)");
  while (true) {
    screen.Print(11, 33, "[" + Blanks(12) + "]" + Blanks(28));
    state.exch2_name.clear();
    std::string name = EditLine(platform, 11, 34, kSetupField);
    if (name.empty() || name == kCancel) {
      platform.speaker.Beep();
    } else if (name.size() > 12) {
      TooLong(platform);
    } else {
      state.exch2_name = name;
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
    std::string name = EditLine(platform, 11, 34, kSetupField);
    if (name.size() > 12) {
      TooLong(platform);
      continue;
    }
    // An empty name means the contest has no 3rd exchange.
    state.exch3_name = name == kCancel ? "" : name;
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
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') {
      state.duping_rule = key;
      return;
    }
    platform.speaker.Beep();
  }
}

void RestoreContest(Platform& platform, LoggerState& state) {
  Screen& screen = platform.screen;
  state.print_continuation = true;
  FramedScreen(screen, "RESTORING MEMORY");
  screen.Print(10, CentredColumn(40, state.data_dir.size()), state.data_dir);
  screen.Print(12, 17, "must include files DORVA-1.DTA and DORVA-2.DTA");
  screen.Print(22, 3, "Press any key to continue ...");
  WaitKey(platform);

  screen.Clear();
  screen.Print(9, 30, "RESTORING MEMORY");
  screen.Print(10, 32, "PLEASE  WAIT");
  screen.ShowCursor(false);
  TakeHeader(platform, state);
  ReplayLog(platform, state);
  screen.Clear();
}

StartupResult RunStartup(Platform& platform, LoggerState& state) {
  TitleScreen(platform);
  ClockScreen(platform, state);
  DirectoryScreen(platform, state);

  Screen& screen = platform.screen;
  FramedScreen(screen, "DATA RESTORATION");
  screen.Print(10, 10, "Are you restoring data into memory from a power down (Y or N)?");
  screen.Print(12, 31, "Press ANY KEY for NO.");
  if (WaitKey(platform) == "Y") {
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
  WriteContestHeader(platform, state);
  return StartupResult::kNewContest;
}

}  // namespace dorva
