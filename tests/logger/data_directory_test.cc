// The data directory a new user meets: the directory screen and its
// "SORRY" dialogs, those that say why a directory cannot be used, the same
// dialogs answering a failed write, the lock that keeps a second logger off
// a log in use, the data-disc erase, and the screen of a directory whose
// log already holds contacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/data_directory.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "logger/setup.h"
#include "platform/core/file_lock.h"
#include "platform/core/files.h"
#include "tests/logger/header_slots.h"
#include "tests/support/contact_builder.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;
using testing::Slots;

constexpr const char* kDirectoryTitle = "SELECT THE DIRECTORY";

bool OnDirectoryScreen(const Harness& h) { return h.Dump().find(kDirectoryTitle) != std::string::npos; }

TEST(DirectoryRefusalTest, SaysWhyAndGoesBackToTheDirectoryScreen) {
  const std::string long_name(260, 'X');
  struct {
    const char* name;
    std::string typed;
    std::string answer;  // keys before the reason is shown
    const char* why;
  } kCases[] = {
      {"a file", "C:\\NOTES.TXT", "", "is a file, not a directory"},
      {"under a file", "C:\\NOTES.TXT\\FD", "", "is inside a file, not a directory"},
      {"cannot be made", "C:\\" + long_name + "\\FD", "y", "cannot be created: the name is too long"},
      {"a folder for a log", "C:\\ODD", "", "its DORVA-1.DTA is not a regular file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    WriteText(h.home.path() + "/NOTES.TXT", "not a directory");
    h.DataDir("GOOD");
    h.DataDir("ODD/DORVA-1.DTA");
    LoggerState state;
    h.keys.Type(c.typed).Enter().Type(c.answer);
    h.keys.Do([&] {
      EXPECT_EQ(h.Text(7, 38, 5), "SORRY");
      EXPECT_EQ(Trim(h.Text(11, 1, 80)), c.why);
      EXPECT_EQ(Trim(h.Text(13, 1, 80)), "Press ANY KEY to choose again.");
      EXPECT_EQ(h.Dump().find("Doesn't exist"), std::string::npos);
    });
    h.keys.Press(' ');
    h.keys.Do([&] { EXPECT_TRUE(OnDirectoryScreen(h)); });
    h.keys.Type("C:\\GOOD").Enter();
    ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
    EXPECT_EQ(state.data_dir, "C:\\GOOD");
    EXPECT_EQ(ReadLines(h.home.path() + "/NOTES.TXT"), std::vector<std::string>{"not a directory"});
  }
}

// A drive folder is made the first time the drive is chosen, so a bare
// drive is never "missing"; a directory below it still is, and is offered.
TEST(DriveFolderTest, ChosenDriveHasItsFolderMade) {
  Harness h;
  LoggerState state;
  h.keys.Type("D:\\FD").Enter();
  h.keys.Do([&] {
    EXPECT_EQ(h.Text(7, 38, 5), "SORRY");
    EXPECT_EQ(h.Text(11, 24, 33), "Doesn't exist. Shall I create it?");
    EXPECT_TRUE(IsDirectory(h.home.path() + "/drive-d"));
    EXPECT_FALSE(Exists(h.home.path() + "/drive-d/FD"));
  });
  h.keys.Press('N').Type("e:").Enter();
  ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
  EXPECT_EQ(state.data_dir, "e:");
  EXPECT_TRUE(IsRegularFile(h.home.path() + "/drive-e/DORVA-1.DTA"));
}

// This test program, as the lock's holder is told: its pid and its name.
std::string ThisProgram() {
  std::string name;
  std::ifstream comm("/proc/self/comm");
  std::getline(comm, name);
  return name + " (process " + std::filesystem::read_symlink("/proc/self").string() + ")";
}

TEST(LogLockTest, SecondLoggerIsToldWhoHoldsTheLog) {
  Harness h;
  std::string dir = h.DataDir("CONTEST");
  h.DataDir("OTHER");
  WriteText(dir + "/DORVA-1.DTA", "");
  FileLock first_logger;
  ASSERT_EQ(first_logger.Take(dir + "/DORVA-1.DTA"), FileOutcome::kOk);

  LoggerState state;
  h.keys.Type("C:\\CONTEST").Enter();
  h.keys.Do([&] {
    EXPECT_EQ(h.Text(7, 38, 5), "SORRY");
    EXPECT_EQ(Trim(h.Text(9, 1, 80)), "C:\\CONTEST");
    EXPECT_EQ(Trim(h.Text(11, 1, 80)), "is in use by " + ThisProgram());
  });
  h.keys.Press(' ');
  h.keys.Do([&] { EXPECT_TRUE(OnDirectoryScreen(h)); });
  h.keys.Type("C:\\OTHER").Enter();
  ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
  EXPECT_EQ(state.data_dir, "C:\\OTHER");

  FileLock third_logger;
  EXPECT_EQ(third_logger.Take(h.home.path() + "/OTHER/DORVA-1.DTA"), FileOutcome::kInUse);
}

// A file error in the middle of a contest can move the log to another
// directory: the lock goes with it, and the old log is free again.
TEST(LogLockTest, LockMovesWithTheDirectory) {
  Harness h;
  h.DataDir("CONTEST");
  h.DataDir("OTHER");
  LoggerState state;
  h.keys.Type("C:\\CONTEST").Enter();
  ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
  h.keys.Type("C:\\OTHER").Enter();
  ASSERT_TRUE(h.Run(
      [&] { AnswerFileError(h.platform, state.data_dir, state.log_lock, state.settings, FileOutcome::kChooseAgain); }));

  FileLock other_program;
  EXPECT_EQ(other_program.Take(h.home.path() + "/OTHER/DORVA-1.DTA"), FileOutcome::kInUse);
  EXPECT_EQ(other_program.Take(h.home.path() + "/CONTEST/DORVA-1.DTA"), FileOutcome::kOk);
}

// Erasing the data disc deletes the locked log; the log of the new contest
// is another file, and it is locked in its turn.
TEST(LogLockTest, LogOfAnErasedDataDiscIsLockedAgain) {
  Harness h;
  LoggerState state;
  h.keys.Press(' ').Press('y').Type("A:").Enter().Press('n');
  h.keys.Press(' ').Press('y').Press('y');  // the disc's files erased
  h.keys.Press('n').Type("W1AW").Enter().Press('p');
  StartupResult result = StartupResult::kRestored;
  ASSERT_TRUE(h.Run([&] { result = RunStartup(h.platform, state); }));
  EXPECT_EQ(result, StartupResult::kNewContest);
  FileLock other_program;
  EXPECT_EQ(other_program.Take(h.platform.drives.Root('A') + "/DORVA-1.DTA"), FileOutcome::kInUse);
}

// A directory whose log holds two contacts and a time-off record of a
// Field Day, met by a new start that answers N to the restoration question.
struct HeldLogFixture {
  Harness h;
  std::string dir = h.DataDir("CONTEST");
  std::string log = dir + "/DORVA-1.DTA";
  std::string log_bytes;
  LoggerState state;

  HeldLogFixture() {
    ContestHeader header;
    header.own_call = "W1AW";
    header.contest = "FIELD DAY";
    header.slots.fill("0");
    EXPECT_EQ(WriteHeaderFile(dir + "/DORVA-2.DTA", header), FileOutcome::kOk);
    Append("1318W1AW", 1);
    ContactRecord time_off;
    time_off.call = "TIME-OFF";
    EXPECT_EQ(AppendContact(log, time_off), FileOutcome::kOk);
    Append("1318K1ABC", 3);
    log_bytes = h.FileBytes(log);
  }
  void Append(const std::string& key, int number) {
    ContactRecord r = testing::ContactBuilder().Key(key).Call(key.substr(4)).Number(number).record();
    EXPECT_EQ(AppendContact(log, r), FileOutcome::kOk);
  }
  // Title, clock, the directory, N to the restoration question.
  void KeysToTheHeldLog() { h.keys.Press(' ').Press('y').Type("C:\\CONTEST").Enter().Press('n'); }
  bool Run(StartupResult* result) {
    return h.Run([&] { *result = RunStartup(h.platform, state); });
  }
  // After the set-up of a CQ contest: logs W1AW through the entry loop and
  // gives the contact number of its record, the fourth whole one.
  std::string LogTheNextContact() {
    RedrawMainScreen(h.platform, state);
    h.keys.Type("W1AW\r\r5\r");
    h.Run([&] { RunEntryLoop(h.platform, state); });
    std::string bytes = h.FileBytes(log);
    EXPECT_EQ(bytes.size(), 4u * kContactLength);
    if (bytes.size() < 4u * kContactLength) return "";
    return Trim(DecodeContact(bytes.substr(3 * kContactLength, kContactLength)).number);
  }
};

TEST(HeldLogTest, ScreenSaysWhatTheLogHolds) {
  struct {
    const char* name;
    bool header;
    const char* line;
  } kCases[] = {
      {"with its header", true, "of FIELD DAY."},
      {"without a header", false, "and no contest header."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    HeldLogFixture f;
    if (!c.header) std::filesystem::remove(f.dir + "/DORVA-2.DTA");
    f.KeysToTheHeldLog();
    StartupResult result;
    EXPECT_FALSE(f.Run(&result));
    EXPECT_NE(f.h.Text(1, 1, 80).find("CONTACTS ALREADY LOGGED"), std::string::npos);
    EXPECT_EQ(Trim(f.h.Text(5, 2, 78)), "C:\\CONTEST");
    EXPECT_EQ(Trim(f.h.Text(7, 2, 78)), "This directory already holds 2 contacts");
    EXPECT_EQ(Trim(f.h.Text(8, 2, 78)), c.line);
    EXPECT_EQ(f.h.Text(13, 19, 42), "(R)estore them and go on with that contest");
    EXPECT_EQ(f.h.Text(15, 19, 19), "(A)nother directory");
    EXPECT_EQ(f.h.Text(17, 19, 40), "(G)o on: a new contest logged after them");
    EXPECT_EQ(f.h.Fg(7, 20), kYellow);
    EXPECT_EQ(f.h.FileBytes(f.log), f.log_bytes);
  }
}

TEST(HeldLogTest, RestoreRunsTheRestoration) {
  HeldLogFixture f;
  f.KeysToTheHeldLog();
  // A key for the restoration's notice and one for the check-off page.
  f.h.keys.Press('r').Press(' ').Press(' ');
  StartupResult result = StartupResult::kNewContest;
  ASSERT_TRUE(f.Run(&result));
  EXPECT_EQ(result, StartupResult::kRestored);
  EXPECT_EQ(f.state.settings.contest, "FIELD DAY");
  EXPECT_EQ(f.state.tallies.contact_count, 2);
  EXPECT_EQ(f.state.tallies.dupes.Find("1318K1ABC", 2), 1);
}

TEST(HeldLogTest, AnotherDirectoryAsksForTheDirectoryAndTheRestorationAgain) {
  HeldLogFixture f;
  f.h.DataDir("NEW");
  f.KeysToTheHeldLog();
  f.h.keys.Press('a');
  f.h.keys.Do([&] { EXPECT_TRUE(OnDirectoryScreen(f.h)); });
  f.h.keys.Type("C:\\NEW").Enter();
  f.h.keys.Do([&] { EXPECT_EQ(f.h.Text(1, 32, 16), "DATA RESTORATION"); });
  // The new directory's log is empty: no word about it, on to the printout.
  f.h.keys.Press('n');
  StartupResult result;
  EXPECT_FALSE(f.Run(&result));
  EXPECT_EQ(f.h.Text(1, 36, 8), "PRINTOUT");
  EXPECT_EQ(f.state.data_dir, "C:\\NEW");
  EXPECT_EQ(f.h.FileBytes(f.log), f.log_bytes);
}

// The new contest's contacts number on from the old contacts (the time-off
// record among them is none), and the old contest's stations are no
// duplicates in it.
TEST(HeldLogTest, GoingOnNumbersAfterTheOldRecords) {
  HeldLogFixture f;
  f.KeysToTheHeldLog();
  f.h.keys.Press('x').Press('g').Press('n').Type("K2XYZ").Enter().Press('p');
  StartupResult result = StartupResult::kRestored;
  ASSERT_TRUE(f.Run(&result));
  EXPECT_EQ(result, StartupResult::kNewContest);
  EXPECT_EQ(f.h.speaker.sounds.size(), 1u);  // the beep of the unknown key
  EXPECT_EQ(f.state.tallies.contact_count, 2);
  EXPECT_EQ(f.state.tallies.dupes.Find("1318W1AW", f.state.tallies.contact_count), -1);
  EXPECT_EQ(f.state.tallies.dupes.Find("1318K1ABC", f.state.tallies.contact_count), -1);
  EXPECT_EQ(f.h.FileBytes(f.log), f.log_bytes);
  EXPECT_EQ(TrimRight(ReadHeaderFile(f.dir + "/DORVA-2.DTA").own_call), "K2XYZ");
  // The next contact, an old station, is record 4 and contact number 3.
  EXPECT_EQ(f.LogTheNextContact(), "3");
  EXPECT_EQ(f.h.FileBytes(f.log).substr(0, f.log_bytes.size()), f.log_bytes);
}

// A torn tail left by an older crash is no record: going on numbers after
// the contacts of the whole records, and the next append writes over it.
TEST(HeldLogTest, TornTailIsNoRecordWhenGoingOn) {
  HeldLogFixture f;
  { std::ofstream(f.log, std::ios::binary | std::ios::app) << std::string(49, 'T'); }
  f.KeysToTheHeldLog();
  f.h.keys.Press('g').Press('n').Type("K2XYZ").Enter().Press('p');
  StartupResult result;
  ASSERT_TRUE(f.Run(&result));
  EXPECT_EQ(f.state.tallies.contact_count, 2);
  EXPECT_EQ(f.LogTheNextContact(), "3");
}

// A log far larger than any contest is refused before it is read, with the
// reason, and the directory screen comes back; the file stays as it is.
TEST(HeldLogTest, LogTooLargeIsRefusedWithoutReadingIt) {
  HeldLogFixture f;
  const auto length = static_cast<std::uintmax_t>(kMostContactRecords + 1) * kContactLength;
  std::filesystem::resize_file(f.log, length);
  f.KeysToTheHeldLog();
  std::string dialog;
  f.h.keys.Do([&] { dialog = f.h.Dump(); }).Press(' ');
  f.h.keys.Do([&] { EXPECT_TRUE(OnDirectoryScreen(f.h)); });
  StartupResult result;
  EXPECT_FALSE(f.Run(&result));
  EXPECT_NE(dialog.find("DORVA-1.DTA is too large to be a contact log."), std::string::npos) << dialog;
  EXPECT_EQ(std::filesystem::file_size(f.log), length);
}

// Title, clock accepted, the directory typed: the restoration question is next.
void KeysToRestorationQuestion(Harness& h, const std::string& dir) {
  h.keys.Press(' ').Press('y').Type(dir).Enter();
}

TEST(DirectoryScreenTest, EmptyOrCancelledAnswerAsksAgain) {
  Harness h;
  h.DataDir("CONTEST");
  LoggerState state;
  h.keys.Enter().Press(Key::kBackspace).Type("C:\\CONTEST").Enter();
  ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
  EXPECT_EQ(state.data_dir, "C:\\CONTEST");
  EXPECT_TRUE(Exists(h.home.path() + "/CONTEST/DORVA-1.DTA"));
}

TEST(DirectoryScreenTest, SorryDialogCreatesTheDirectory) {
  Harness h;
  LoggerState state;
  h.keys.Type("C:\\NEWDIR\\").Enter().Press('y');
  ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
  EXPECT_TRUE(IsDirectory(h.home.path() + "/NEWDIR"));
  EXPECT_TRUE(Exists(h.home.path() + "/NEWDIR/DORVA-1.DTA"));
}

TEST(DirectoryScreenTest, NoToTheSorryDialogAsksForTheDirectoryAgain) {
  Harness h;
  h.DataDir("CONTEST");
  LoggerState state;
  h.keys.Type("C:\\NEWDIR").Enter().Press('n').Type("C:\\CONTEST").Enter();
  ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
  EXPECT_FALSE(Exists(h.home.path() + "/NEWDIR"));
  EXPECT_EQ(state.data_dir, "C:\\CONTEST");
}

TEST(DirectoryScreenTest, YesToTheSorryDialogCreatesEveryMissingLevel) {
  Harness h;
  LoggerState state;
  h.keys.Type("C:\\NO\\SUCH\\PLACE").Enter().Press('y');
  ASSERT_TRUE(h.Run([&] { DirectoryScreen(h.platform, state.data_dir, state.log_lock); }));
  EXPECT_EQ(state.data_dir, "C:\\NO\\SUCH\\PLACE");
  EXPECT_TRUE(Exists(h.home.path() + "/NO/SUCH/PLACE/DORVA-1.DTA"));
}

// The settings of a contest under way, and the header record they make.
LoggerState ContestUnderWay() {
  LoggerState state;
  state.settings.own_call = "W1AW";
  state.settings.contest = "FIELD DAY";
  state.settings.exch2_name = "CLASS";
  state.settings.exch3_name = "SECTION";
  state.settings.printout = PrintoutAnswer::kNo;
  return state;
}
const std::string kUnderWayHeader = std::string("W1AW      ") + "FIELD DAY                 " + "CLASS       " +
                                    "SECTION     " + "1991" + "N" + " " + Slots();

// The contacts go on in a directory made again or chosen anew, so the
// contest's header is written there too: a restart from that directory
// would otherwise find no call sign and no contest.
TEST(AnswerFileErrorTest, MissingDirectoryIsCreatedAgainWithTheHeader) {
  Harness h;
  std::string dir = h.DataDir("CONTEST");
  LoggerState state = ContestUnderWay();
  state.data_dir = "C:\\CONTEST";
  std::filesystem::remove_all(dir);
  h.keys.Press('Y');
  ASSERT_TRUE(h.Run([&] {
    AnswerFileError(h.platform, state.data_dir, state.log_lock, state.settings, FileOutcome::kMissingDirectory);
  }));
  EXPECT_EQ(h.Text(9, 35, 10), "C:\\CONTEST");
  EXPECT_TRUE(Exists(dir + "/DORVA-1.DTA"));
  EXPECT_EQ(h.FileBytes(dir + "/DORVA-2.DTA"), kUnderWayHeader);
}

TEST(AnswerFileErrorTest, ChooseAgainOrNoGoesToTheDirectoryScreen) {
  for (bool sorry_first : {false, true}) {
    SCOPED_TRACE(sorry_first);
    Harness h;
    h.DataDir("OTHER");
    LoggerState state = ContestUnderWay();
    state.data_dir = "C:\\GONE";
    if (sorry_first) h.keys.Press('n');
    h.keys.Do([&] { EXPECT_EQ(h.Text(1, 30, 20), "SELECT THE DIRECTORY"); });
    h.keys.Type("C:\\OTHER").Enter();
    FileOutcome outcome = sorry_first ? FileOutcome::kMissingDirectory : FileOutcome::kChooseAgain;
    ASSERT_TRUE(h.Run([&] { AnswerFileError(h.platform, state.data_dir, state.log_lock, state.settings, outcome); }));
    EXPECT_EQ(state.data_dir, "C:\\OTHER");
    EXPECT_TRUE(Exists(h.home.path() + "/OTHER/DORVA-1.DTA"));
    EXPECT_EQ(h.FileBytes(h.home.path() + "/OTHER/DORVA-2.DTA"), kUnderWayHeader);
  }
}

TEST(AnswerFileErrorTest, DirectoryWhoseHeaderCannotBeWrittenIsChosenAgain) {
  Harness h;
  std::string bad = h.DataDir("BAD");
  MakeDirectories(bad + "/DORVA-2.DTA");  // the log opens there, the header cannot be written
  h.DataDir("OTHER");
  LoggerState state = ContestUnderWay();
  state.data_dir = "C:\\BAD";
  // The header's failure is answered like the log's: the dialog of the
  // refused name, then the directory screen.
  h.keys.Do([&] { EXPECT_EQ(h.Text(1, 30, 20), "SELECT THE DIRECTORY"); });
  h.keys.Type("C:\\BAD").Enter();
  h.keys.Do([&] { EXPECT_EQ(h.Text(7, 38, 5), "SORRY"); }).Press('N');
  h.keys.Do([&] { EXPECT_EQ(h.Text(1, 30, 20), "SELECT THE DIRECTORY"); });
  h.keys.Type("C:\\OTHER").Enter();
  ASSERT_TRUE(h.Run(
      [&] { AnswerFileError(h.platform, state.data_dir, state.log_lock, state.settings, FileOutcome::kChooseAgain); }));
  EXPECT_EQ(state.data_dir, "C:\\OTHER");
  EXPECT_EQ(h.FileBytes(h.home.path() + "/OTHER/DORVA-2.DTA"), kUnderWayHeader);
}

TEST(DataDiscTest, EraseTakesEveryFileOnAButOnlyTheDataFilesOnB) {
  struct {
    const char* dir;
    char sure;
    std::vector<std::string> left;
  } kCases[] = {
      {"A:", 'y', {}},
      {"B:", 'y', {"LOG.DAT", "NOTES.TXT"}},
      {"A:", 'n', {"DORVA-1.BAK", "DORVA-1.DTA", "DORVA-2.DTA", "LOG.DAT", "NOTES.TXT"}},
      {"B:\\SUB", 'y', {"LOG.DAT", "NOTES.TXT", "SUB"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.dir) + " " + c.sure);
    Harness h;
    char drive = c.dir[0];
    std::string root = h.platform.drives.EnsureRoot(drive);
    for (const char* name : {"NOTES.TXT", "DORVA-1.BAK", "LOG.DAT"}) WriteText(root + "/" + name, "x");
    if (std::string(c.dir).size() > 2) MakeDirectories(root + "/SUB");
    LoggerState state;
    KeysToRestorationQuestion(h, c.dir);
    h.keys.Press('n').Press(' ').Press('y').Press(c.sure);
    h.keys.Do([&] { EXPECT_EQ(h.Text(1, 36, 8), "PRINTOUT"); });
    EXPECT_FALSE(h.Run([&] { RunStartup(h.platform, state); }));
    std::vector<std::string> left = ListDirectory(root);
    if (IsDirectory(root + "/SUB")) left.push_back("SUB");
    EXPECT_EQ(left, c.left);
  }
}

TEST(DataDiscTest, FileListStaysAboveRow22) {
  Harness h;
  std::string root = h.platform.drives.EnsureRoot('A');
  for (int i = 0; i < 120; ++i) WriteText(root + "/F" + ZeroPadded(i, 3) + ".TXT", "x");
  LoggerState state;
  KeysToRestorationQuestion(h, "A:");
  h.keys.Press('n').Press(' ');
  EXPECT_FALSE(h.Run([&] { RunStartup(h.platform, state); }));
  EXPECT_EQ(h.Text(5, 4, 14), "DORVA-1.DTA   ");
  EXPECT_EQ(h.Text(20, 64, 3), "...");
  EXPECT_EQ(h.Text(21, 4, 12), " 122 File(s)");
  EXPECT_EQ(h.Text(22, 3, 40), "Do you want to erase them all (Y or N) ?");
}

TEST(DataDiscTest, HardDiscDirectorySkipsTheDataDiscScreens) {
  Harness h;
  LoggerState state;
  KeysToRestorationQuestion(h, "C:\\");
  h.keys.Press('n');
  EXPECT_FALSE(h.Run([&] { RunStartup(h.platform, state); }));
  EXPECT_EQ(h.Text(1, 36, 8), "PRINTOUT");
}

}  // namespace
}  // namespace dorva
