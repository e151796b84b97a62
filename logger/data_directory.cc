// The data directory of the logger: the directory screen, the contact log
// opened there under its lock, the "SORRY" dialogs of a directory that is
// missing, unusable or on a full disk, which also answer a failed append,
// and the data-disc screens that may erase a floppy's files.
#include "logger/data_directory.h"

#include <optional>
#include <vector>

#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/fields.h"
#include "logger/setup_frame.h"
#include "ui/date_line.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

// Opens (creating when missing, with its drive's folder) the contact log of
// the data directory and takes its lock, so that no second program logs into
// the same file.
FileOutcome OpenContactLog(Platform& platform, const std::string& data_dir, FileLock& log_lock) {
  FileOutcome outcome = FileOutcome::kOk;
  platform.drives.Prepare(data_dir);
  std::string path = ContactLogPath(platform, data_dir);
  if (!ContactLog::Open(path, &outcome)) return outcome;
  return log_lock.Take(path);
}

// Why the data directory cannot be used, in the manner of the "SORRY"
// dialog; any key goes back to the directory screen.
void CannotUse(Platform& platform, const std::string& data_dir, std::string_view why) {
  Screen& screen = platform.screen;
  Yellow(screen);
  screen.Clear();
  screen.Print(7, 38, "SORRY");
  PrintCentred(screen, 9, data_dir);
  PrintCentred(screen, 11, why);
  PrintCentred(screen, 13, "Press ANY KEY to choose again.");
  WaitKey(platform);
}

namespace {

// The typed directory, not empty.
void AskForDirectory(Platform& platform, std::string& data_dir) {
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
      data_dir = typed;
      return;
    }
  }
}

std::string NotADirectory(const std::string& dir) {
  return Exists(dir) ? "is a file, not a directory" : "is inside a file, not a directory";
}

std::string HolderText(const LockHolder& holder) {
  if (holder.pid <= 0 || holder.program.empty()) return "another program";
  return holder.program + " (process " + std::to_string(holder.pid) + ")";
}

// The dialog of a contact log that opened in no way but a missing directory.
void ExplainRefusal(Platform& platform, const std::string& data_dir, const FileLock& log_lock,
                    FileOutcome outcome) {
  if (outcome == FileOutcome::kInUse) {
    CannotUse(platform, data_dir, "is in use by " + HolderText(log_lock.holder()));
    return;
  }
  std::string dir = platform.drives.Resolve(data_dir);
  std::string why;
  switch (CheckDirectory(dir, &why)) {
    case FileOutcome::kNotADirectory: CannotUse(platform, data_dir, NotADirectory(dir)); break;
    case FileOutcome::kOk: CannotUse(platform, data_dir, "its DORVA-1.DTA cannot be written"); break;
    default: CannotUse(platform, data_dir, "cannot be used: " + why); break;
  }
}

// The "SORRY" dialog while the directory is missing: Y creates it with every
// missing level above it. True once the contact log opens; false for any key
// but Y, for a directory that cannot be made (the dialog says why) and for
// any other error.
bool OfferToCreate(Platform& platform, const std::string& data_dir, FileLock& log_lock, FileOutcome outcome) {
  Screen& screen = platform.screen;
  bool opened_here = false;
  while (outcome == FileOutcome::kMissingDirectory) {
    std::string dir = platform.drives.Resolve(data_dir);
    std::string why;
    if (CheckDirectory(dir, &why) == FileOutcome::kNotADirectory) {
      CannotUse(platform, data_dir, NotADirectory(dir));
      return false;
    }
    // The log itself cannot be opened: a folder, a pipe or a device by that
    // name, which no creating would mend.
    if (const std::string log = ContactLogPath(platform, data_dir); Exists(log) && !IsRegularFile(log)) {
      CannotUse(platform, data_dir, "its DORVA-1.DTA is not a regular file");
      return false;
    }
    Yellow(screen);
    screen.Clear();
    screen.Print(7, 38, "SORRY");
    PrintCentred(screen, 9, data_dir);
    screen.Print(11, 24, "Doesn't exist. Shall I create it?");
    screen.Print(13, 34, "(Y)es or (N)o");
    if (WaitKey(platform) != Key::Letter('Y')) return false;
    if (MakeDirectories(dir, &why) != FileOutcome::kOk) {
      CannotUse(platform, data_dir, "cannot be created: " + why);
      return false;
    }
    outcome = OpenContactLog(platform, data_dir, log_lock);
    opened_here = true;
  }
  if (opened_here && outcome != FileOutcome::kOk) ExplainRefusal(platform, data_dir, log_lock, outcome);
  return outcome == FileOutcome::kOk;
}

// The dialog of a full disk, in the style of the "SORRY" dialog: the
// contact or header in hand is kept while the operator makes room. True to
// try the same directory again, false to choose another one.
bool AskToFreeSpace(Platform& platform, const std::string& data_dir) {
  Screen& screen = platform.screen;
  constexpr std::string_view kFull = "The disk of this directory is full.";
  constexpr std::string_view kChoice = "(T)ry again once space is freed, or (C)hoose another directory";
  Yellow(screen);
  screen.Clear();
  screen.Print(7, 38, "SORRY");
  screen.Print(9, CentredColumn(40, data_dir.size()), data_dir);
  screen.Print(11, CentredColumn(40, kFull.size()), kFull);
  screen.Print(13, CentredColumn(40, kChoice.size()), kChoice);
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('T') || key == Key::Letter('C')) return key == Key::Letter('T');
    // A key typed ahead of the dialog must not send the operator away.
    platform.speaker.Beep();
  }
}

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

}  // namespace

// "FORMATTED DISC" and "FILES ON DISK" with the erase of the drive's files.
void DataDiscScreens(Platform& platform, const std::string& data_dir, char drive) {
  Screen& screen = platform.screen;
  FramedScreen(screen, "FORMATTED DISC");
  screen.Print(8, 17, std::string("Insert a blank formatted DSDD disk in drive ") + drive + ":");
  screen.Print(22, 3, "Press ANY KEY when done.");
  WaitKey(platform);

  FramedScreen(screen, "FILES ON DISK");
  std::string root = platform.drives.EnsureRoot(drive);
  FileOutcome outcome = FileOutcome::kOk;
  std::optional<RecordFile> log = RecordFile::Open(ContactLogPath(platform, data_dir), kContactLength, &outcome);
  std::optional<RecordFile> header = RecordFile::Open(HeaderPath(platform, data_dir), kHeaderLength, &outcome);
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

void DirectoryScreen(Platform& platform, std::string& data_dir, FileLock& log_lock) {
  while (true) {
    AskForDirectory(platform, data_dir);
    FileOutcome outcome = OpenContactLog(platform, data_dir, log_lock);
    if (outcome == FileOutcome::kOk) return;
    if (outcome != FileOutcome::kMissingDirectory) {
      ExplainRefusal(platform, data_dir, log_lock, outcome);
    } else if (OfferToCreate(platform, data_dir, log_lock, outcome)) {
      return;
    }
  }
}

void AnswerFileError(Platform& platform, std::string& data_dir, FileLock& log_lock, const ContestSettings& settings,
                     FileOutcome outcome) {
  while (true) {
    if (outcome == FileOutcome::kOk) outcome = OpenContactLog(platform, data_dir, log_lock);
    if (outcome != FileOutcome::kOk) {
      bool settled = outcome == FileOutcome::kDiskFull ? AskToFreeSpace(platform, data_dir)
                                                       : OfferToCreate(platform, data_dir, log_lock, outcome);
      if (!settled) DirectoryScreen(platform, data_dir, log_lock);
    }
    // The contacts go on in a directory made again or chosen anew, and a
    // header change may be what failed: the header is written where the log
    // now is, so that a restart from there finds the contest.
    outcome = WriteContestHeader(platform, data_dir, settings);
    if (outcome == FileOutcome::kOk) return;
  }
}

}  // namespace dorva
