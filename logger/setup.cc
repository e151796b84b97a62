// The start-up sequence of the logger, from the title to the written
// contest header: the title and clock screens, the data restoration
// question, what to do with a log already in the chosen directory, and the
// order in which the directory, restoration and contest screens follow.
#include "logger/setup.h"

#include <optional>
#include <string>

#include "common/contact_log_reader.h"
#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/contest_setup.h"
#include "logger/data_directory.h"
#include "logger/restoration.h"
#include "logger/setup_frame.h"
#include "ui/date_line.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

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

HeldLog WhatTheLogHolds(Platform& platform, const std::string& data_dir) {
  HeldLog held;
  std::optional<RecordFile> file = RecordFile::OpenForReading(ContactLogPath(platform, data_dir), kContactLength);
  // A torn tail is no record, as for the restoration and the next append.
  held.records = file ? file->WholeCount() : 0;
  if (held.records == 0) return held;
  if (held.records > kMostContactRecords) {
    held.too_large = true;
    return held;
  }
  held.contacts = ContactsIn(*file);
  std::string header_path = HeaderPath(platform, data_dir);
  held.has_header = Exists(header_path);
  held.contest = TrimRight(ReadHeaderFile(header_path).contest);
  return held;
}

enum class HeldLogChoice { kRestore, kAnotherDirectory, kGoOn };

// Says what the log already holds and asks what to do with it; each answer
// keeps every record.
HeldLogChoice HeldLogScreen(Platform& platform, const std::string& data_dir, const HeldLog& held) {
  Screen& screen = platform.screen;
  FramedScreen(screen, "CONTACTS ALREADY LOGGED");
  PrintCentred(screen, 5, data_dir);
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
// and a failure, returned, is answered at the first contact.
FileOutcome ContinueAfterTheLog(Platform& platform, const std::string& data_dir, FileLock& log_lock,
                                Tallies& tallies) {
  const FileOutcome outcome = OpenContactLog(platform, data_dir, log_lock);
  std::optional<RecordFile> file = RecordFile::OpenForReading(ContactLogPath(platform, data_dir), kContactLength);
  tallies.contact_count = file ? ContactsIn(*file) : 0;
  if (tallies.contact_count > 0) tallies.dupes.Store(tallies.contact_count - 1, "");
  return outcome;
}

}  // namespace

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

StartupResult RunStartup(Platform& platform, LoggerState& state) {
  TitleScreen(platform);
  ClockScreen(platform);

  Screen& screen = platform.screen;
  while (true) {
    DirectoryScreen(platform, state.data_dir, state.log_lock);
    FramedScreen(screen, "DATA RESTORATION");
    screen.Print(10, 10, "Are you restoring data into memory from a power down (Y or N)?");
    screen.Print(12, 31, "Press ANY KEY for NO.");
    bool restore = WaitKey(platform) == Key::Letter('Y');
    // A new contest in a directory whose log is not empty: the operator
    // decides, knowing what is there.
    if (HeldLog held = restore ? HeldLog{} : WhatTheLogHolds(platform, state.data_dir); held.records > 0) {
      if (held.too_large) {
        CannotUse(platform, state.data_dir, std::string(kContactLogName) + " is too large to be a contact log.");
        continue;
      }
      HeldLogChoice choice = HeldLogScreen(platform, state.data_dir, held);
      if (choice == HeldLogChoice::kAnotherDirectory) continue;
      restore = choice == HeldLogChoice::kRestore;
    }
    if (!restore) break;
    RestoreContest(platform, state);
    return StartupResult::kRestored;
  }

  if (char drive = Drives::FloppyDrive(state.data_dir); drive != 0) {
    DataDiscScreens(platform, state.data_dir, drive);
  }
  PrintoutQuestion(platform, state.settings);
  CallSignScreen(platform, state.settings);
  if (!ContestChoiceScreen(platform, state.settings)) {
    ContestNameScreen(platform, state.settings, state.generic);
    FramedScreen(screen, "FIRST & SECOND PIECES OF INFORMATION");
    screen.Print(4, 6, "The first piece of information you will obtain will be the Call Sign.");
    screen.Print(6, 1, std::string(79, '\xCD'));
    SecondExchangeScreen(platform, state.settings);
    ThirdExchangeScreen(platform, state.settings);
    DupingRuleScreen(platform, state.settings);
  }
  if (FileOutcome outcome = ContinueAfterTheLog(platform, state.data_dir, state.log_lock, state.tallies);
      outcome != FileOutcome::kOk) {
    state.file_error = outcome;
  }
  if (FileOutcome outcome = WriteContestHeader(platform, state.data_dir, state.settings);
      outcome != FileOutcome::kOk) {
    state.file_error = outcome;
  }
  return StartupResult::kNewContest;
}

}  // namespace dorva
