// The start-up sequence of the logger: every screen's texts, places and
// colours, whole set-up runs ending in the header's bytes, and the clock
// screen.
#include "logger/setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "common/text.h"
#include "logger/contest_setup.h"
#include "logger/data_directory.h"
#include "logger/restoration.h"
#include "platform/core/files.h"
#include "tests/logger/header_slots.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;
using testing::Slots;

// Stands for "colour not checked" and is the default of Expect's fg. It has to lie outside the
// colours, since 0 is itself a colour that the cases compare.
constexpr int kAnyColour = -1;

// Title, clock accepted, the directory typed: the restoration question is next.
void KeysToRestorationQuestion(Harness& h, const std::string& dir) {
  // Space ends the title, y accepts the clock, and Enter hands over the path. The directory must
  // already exist: for an unknown one the SORRY dialog comes up next and would take the first key
  // meant for the restoration question.
  h.keys.Press(' ').Press('y').Type(dir).Enter();
}

// ... and on to the call-sign screen of a directory on a hard disc.
void KeysToCallSign(Harness& h, const std::string& dir) {
  KeysToRestorationQuestion(h, dir);
  // The first n declines the restoration, the second the printout. A diskette drive would not fit
  // here, because its FORMATTED DISC and FILES ON DISK screens come right after the first n and
  // would take the second.
  h.keys.Press('n').Press('n');
}

// The boxes of the title laid out by hand.
TEST(StartupScreensTest, TitleScreenGolden) {
  Harness h;
  // The key lets TitleScreen return. What it drew stays on the screen, so the picture can be
  // compared after the run.
  h.keys.Press(' ');
  h.Run([&] { TitleScreen(h.platform); });
  testing::ExpectScreen(h, R"(





                          ╔═══════════════════════╗
                          ║ ╔═══════════════════╗ ║
                          ║ ║       DORVA       ║ ║
                          ║ ║    CONTEST LOG    ║ ║
                          ║ ║    Version E.8    ║ ║
                          ║ ╚═══════════════════╝ ║
                          ╚═══════════════════════╝
)");
}

// Each case queues too few keys for its screen to finish, so the run stops at the question under
// test and the screen is read as it stands there. Cases that call a screen function directly show
// that screen alone; those that go through RunStartup also prove that the screen comes up at that
// point of the sequence.
TEST(StartupScreensTest, TextsPlacesAndColours) {
  struct Expect {
    int row, col;
    std::string text;
    // Left out where only the text matters, as in {7, 38, "SORRY"}; the colour check is then
    // skipped.
    int fg = kAnyColour;
  };
  // An empty entry field as drawn: twelve blanks between brackets, 14 characters in all. The call
  // sign and the names of the 2nd and 3rd exchange share it.
  const std::string blank_call = "[" + std::string(12, ' ') + "]";
  struct {
    const char* name;
    // Gets a harness and a state made new for the case, and queues its keys before it starts the
    // screen, which reads them from there.
    std::function<void(Harness&, LoggerState&)> run;
    std::vector<Expect> expects;
  } kCases[] = {
      {"title",
       [](Harness& h, LoggerState&) { TitleScreen(h.platform); },
       {{8, 37, "DORVA", kYellow},
        {9, 34, "CONTEST LOG", kYellow},
        {10, 34, "Version E.8", kYellow},
        {6, 27, "\xC9\xCD", kGreen},
        {12, 51, "\xBC", kGreen},
        {7, 29, "\xC9", kGreen},
        {11, 49, "\xBC", kGreen},
        {9, 27, "\xBA \xBA", kGreen}}},
      {"clock",
       [](Harness& h, LoggerState&) { ClockScreen(h.platform); },
       {{1, 28, "SET THE CLOCK TO UTC TIME", 0},
        {3, 3, "       The TIME is:", kGreen},
        {5, 3, "       The DATE is:", kGreen},
        {7, 3, "DAY of the week is:", kGreen},
        {3, 24, "14:23:05", kMagenta},
        {5, 24, "17 Sep 1991", kMagenta},
        {7, 24, "TUESDAY", kMagenta},
        {21, 1, "\xC3\xC4", kGreen},
        {21, 79, "\xC4\xB4", kGreen},
        {22, 13, "Please note that only a 24 hour clock is used for UTC.", kYellow},
        {9, 3, "Are these correct (Y or N) ?", kYellow}}},
      {"clock not correct",
       [](Harness& h, LoggerState&) {
         // Refusing the clock leads to the change question on the same screen. The green rule
         // tells the two stages apart: it stands in row 21 for the first question and in row 19
         // for this one.
         h.keys.Press('n');
         ClockScreen(h.platform);
       },
       {{19, 1, "\xC3\xC4", kGreen},
        {19, 80, "\xB4", kGreen},
        {20, 11, "Enter the new DATE and TIME exactly as you would under DOS  ", kYellow},
        {11, 3, "Would you like to change the (D)ate, (T)ime or (N)one ?", kYellow}}},
      {"clock date prompt",
       [](Harness& h, LoggerState&) {
         // Two digits without Enter leave the prompt half filled: 12 has replaced MM, while DD/YY
         // still shows what is to be typed.
         h.keys.Press('n').Press('d').Type("12");
         ClockScreen(h.platform);
       },
       {{13, 3, "Enter the new DATE here: 12/DD/YY"}}},
      {"clock time prompt",
       [](Harness& h, LoggerState&) {
         h.keys.Press('n').Press('t');
         ClockScreen(h.platform);
       },
       {{13, 3, "Enter the new TIME here: HH:MM"}}},
      {"directory",
       [](Harness& h, LoggerState& s) { DirectoryScreen(h.platform, s.data_dir, s.log_lock); },
       {{1, 30, "SELECT THE DIRECTORY", 0},
        {3, 3, "Enter the DIRECTORY or DISC for the data", kYellow},
        {5, 3, "Examples: C:\\FIELDDAY", kYellow},
        {6, 13, "A:", kYellow},
        {7, 13, "D:\\CONTEST", kYellow},
        {15, 7, "Which PATH?", kYellow}}},
      {"sorry dialog",
       [](Harness& h, LoggerState& s) {
         // No case directory is made under this name, so the path is unknown and the dialog asks
         // whether to create it.
         h.keys.Type("C:\\NEWDIR").Enter();
         DirectoryScreen(h.platform, s.data_dir, s.log_lock);
       },
       {{7, 38, "SORRY"},
        {9, 36, "C:\\NEWDIR"},
        {11, 24, "Doesn't exist. Shall I create it?"},
        {13, 34, "(Y)es or (N)o"}}},
      {"restoration question",
       [](Harness& h, LoggerState& s) {
         KeysToRestorationQuestion(h, "C:\\");
         RunStartup(h.platform, s);
       },
       {{1, 32, "DATA RESTORATION", 0},
        {10, 10, "Are you restoring data into memory from a power down (Y or N)?", kYellow},
        {12, 31, "Press ANY KEY for NO.", kYellow}}},
      {"formatted disc",
       [](Harness& h, LoggerState& s) {
         // Typed in lower case on purpose: the screen has to name the drive as B:.
         KeysToRestorationQuestion(h, "b:");
         h.keys.Press('n');
         RunStartup(h.platform, s);
       },
       {{1, 33, "FORMATTED DISC", 0},
        {8, 17, "Insert a blank formatted DSDD disk in drive B:", kYellow},
        {22, 3, "Press ANY KEY when done.", kYellow}}},
      {"files on disk",
       [](Harness& h, LoggerState& s) {
         KeysToRestorationQuestion(h, "A:");
         // n declines the restoration, and the space answers the "Press ANY KEY when done." of the
         // FORMATTED DISC screen, which stands between the two.
         h.keys.Press('n').Press(' ');
         RunStartup(h.platform, s);
       },
       {{1, 34, "FILES ON DISK", 0},
        {3, 3, "There are these files on the disk. The DORVA.DTA files were just created.", kYellow},
        {5, 4, "DORVA-1.DTA    DORVA-2.DTA    "},
        {21, 4, " 2 File(s)"},
        {22, 3, "Do you want to erase them all (Y or N) ?", kYellow}}},
      {"are you sure",
       [](Harness& h, LoggerState& s) {
         KeysToRestorationQuestion(h, "A:");
         // The y asks for the erasing, which has to be confirmed first. The blanks expected at row
         // 5, column 4 are where the file list began in the case before, so the list must be gone
         // when the question shows.
         h.keys.Press('n').Press(' ').Press('y');
         RunStartup(h.platform, s);
       },
       {{10, 35, "ARE YOU SURE?"}, {5, 4, "    "}}},
      {"printout",
       [](Harness& h, LoggerState& s) { PrintoutQuestion(h.platform, s.settings); },
       {{1, 36, "PRINTOUT", 0},
        {10, 13, "Do you wish a printout while making contacts (Y or N) ?", kYellow},
        {12, 31, "Press ANY KEY for NO.", kYellow}}},
      {"printout yes",
       [](Harness& h, LoggerState& s) {
         h.keys.Press('y');
         PrintoutQuestion(h.platform, s.settings);
       },
       {{14, 18, "\xDA\xC4", kCyan},
        {17, 62, "\xD9", kCyan},
        {15, 18, "\xB3", kCyan},
        {15, 21, "Turn on the printer and align the paper.", kYellow},
        {16, 29, "Press ANY KEY when done.", kYellow}}},
      {"call sign",
       [](Harness& h, LoggerState& s) { CallSignScreen(h.platform, s.settings); },
       {{1, 36, "CALL SIGN", 0},
        {9, 27, "Enter your call sign here: ", kYellow},
        {11, 33, blank_call + "    ", kYellow}}},
      {"contest choice",
       [](Harness& h, LoggerState& s) { ContestChoiceScreen(h.platform, s.settings); },
       {{1, 32, "SELECT A CONTEST", 0},
        {4, 5, "(A) FIELD DAY" + std::string(21, ' ') + "\xB3 (J) September VHF QSO Party", kYellow},
        {6, 5, "(B) VHF / UHF Spring Sprints", kYellow},
        {6, 41, "(K) June VHF QSO Party", kYellow},
        {12, 5, "(E) ARRL UHF Contest", kYellow},
        {12, 41, "(N) ARRL 160-Meter Contest", kYellow},
        {18, 5, "(H) November Sweepstakes", kYellow},
        {18, 41, "(Q) CQ 160-Meter DX Contest", kYellow},
        {20, 5, "(I) January VHF Sweepstakes", kYellow},
        {20, 41, "(X) Generic", kYellow},
        {2, 39, "\xB3", kGreen},
        {22, 39, "\xB3", kGreen},
        {23, 38, "\xC4\xC1\xC4", kGreen}}},
      {"contest name",
       [](Harness& h, LoggerState& s) { ContestNameScreen(h.platform, s.settings, s.generic); },
       {{1, 30, "NAME OF THE CONTEST", 0},
        {9, 13, "Enter the name of the contest you are going to operate.", kYellow},
        {11, 26, "[" + std::string(26, ' ') + "]", kYellow}}},
      {"first and second pieces",
       [](Harness& h, LoggerState& s) {
         KeysToCallSign(h, "C:\\");
         // The x picks the generic contest, which is what brings up the questions for a name and
         // for the exchanges; a contest from the list, such as November Sweepstakes, brings its
         // exchange names with it.
         h.keys.Type("W1AW").Enter().Press('x').Type("SPRINT").Enter();
         RunStartup(h.platform, s);
       },
       {{1, 26, "SECOND PIECE OF INFORMATION", 0},
        {4, 6, "The first piece of information you will obtain will be the Call Sign.", kYellow},
        {6, 1, "\xB3" + std::string(78, '\xCD') + "\xB3"},
        {8, 5, "Enter the name of the 2nd piece of information you are going to ask for.", kYellow},
        {9, 23, "(RST, GRID SQUARE, SECTION, etc.)", kYellow},
        {11, 33, blank_call, kYellow}}},
      {"third piece",
       [](Harness& h, LoggerState& s) { ThirdExchangeScreen(h.platform, s.settings); },
       {{1, 27, "THIRD PIECE OF INFORMATION", 0},
        {8, 5, "Enter the name of the 3rd piece of information you are going to ask for.", kYellow},
        {9, 26, "(Press enter if not needed)", kYellow},
        {11, 33, blank_call, kYellow}}},
      {"duping rule",
       [](Harness& h, LoggerState& s) { DupingRuleScreen(h.platform, s.settings); },
       {{1, 30, "DUPING INSTRUCTIONS", 0},
        {5, 4, "Should the program:", kYellow},
        {9, 7, "(1) Dupe everything? (Contact station only once during the contest)", kYellow},
        {10, 7, "(2) Dupe Band only? (Contact station on any Mode but only once per Band)", kYellow},
        {11, 7, "(3) Dupe Mode only? (Contact station on any Band but only once per Mode)", kYellow},
        {12, 7, "(4) Dupe nothing? (Contact any station any number of times)", kYellow},
        {14, 7, "Choose one", kYellow},
        {20, 6, "NOTE: Once entered, this cannot be changed", kYellow}}},
      {"restoring memory",
       [](Harness& h, LoggerState& s) {
         // Set by hand because RestoreContest is called without the directory screen, which would
         // otherwise have filled it in.
         s.data_dir = "C:\\CONTEST";
         RestoreContest(h.platform, s);
       },
       {{1, 32, "RESTORING MEMORY", 0},
        {10, 35, "C:\\CONTEST", kYellow},
        {12, 17, "must include files DORVA-1.DTA and DORVA-2.DTA", kYellow},
        {22, 3, "Press any key to continue ...", kYellow}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    LoggerState state;
    // Run gives false when the keys are used up while the screen still waits for one. True would
    // mean that the screen had returned, and the texts below would no longer be those of a waiting
    // question.
    EXPECT_FALSE(h.Run([&] { c.run(h, state); })) << "the screen should wait for a key";
    for (const Expect& e : c.expects) {
      SCOPED_TRACE(e.text);
      // Reads just as many characters as the expected text has, so whatever follows on the row
      // goes unchecked. Where blanks must follow, the text carries them, as the call sign field
      // does with its four.
      EXPECT_EQ(h.Text(e.row, e.col, static_cast<int>(e.text.size())), e.text)
          << "at row " << e.row << " column " << e.col;
      if (e.fg != kAnyColour) {
        EXPECT_EQ(h.Fg(e.row, e.col), e.fg);
      }
      // Colour 0 is used in the table for the headings in row 1 alone, and these are dark on
      // white, so the background is checked along with it.
      if (e.fg == 0) {
        EXPECT_EQ(h.Bg(e.row, e.col), kWhite);
      }
    }
  }
}

TEST(RunStartupTest, NamedContestWritesItsHeaderWithoutDupingQuestions) {
  Harness h;
  // Makes the directory beforehand, so that the path is accepted without the SORRY dialog.
  h.DataDir("CONTEST");
  LoggerState state;
  KeysToCallSign(h, "C:\\CONTEST");
  // Both answers are in lower case: the call must reach the header as KA1ABC, and h must choose
  // (H) as H would.
  h.keys.Type("ka1abc").Enter().Press('h');
  // Starts at the other outcome, so that kNewContest below can come only from RunStartup.
  StartupResult result = StartupResult::kRestored;
  ASSERT_TRUE(h.Run([&] { result = RunStartup(h.platform, state); }));
  EXPECT_EQ(result, StartupResult::kNewContest);
  EXPECT_EQ(state.data_dir, "C:\\CONTEST");
  EXPECT_FALSE(state.generic);
  EXPECT_EQ(state.settings.duping_rule, DupingRule::kNone);
  EXPECT_EQ(state.settings.exch2_name, "NR-PREC");
  EXPECT_EQ(state.settings.exch3_name, "CK-SECTION");
  // The header by its widths: call 10, contest 26, the two exchange names 12 each, year 4,
  // printout answer 1 and duping rule 1, which makes 66. The slots fill the remaining 76 of the
  // 142. The rule is a blank here because a named contest has none.
  std::string expected = std::string("KA1ABC    ") + "NOVEMBER SWEEPSTAKES      " + "NR-PREC     " +
                         "CK-SECTION  " + "1991" + "N" + " " + Slots();
  // Checks the hand-made text itself, so that a miscounted blank in it shows up here and not as a
  // difference in the file.
  ASSERT_EQ(expected.size(), 142u);
  EXPECT_EQ(h.FileBytes(h.home.path() + "/CONTEST/DORVA-2.DTA"), expected);
  // The directory screen created the contact log, empty.
  EXPECT_TRUE(Exists(h.home.path() + "/CONTEST/DORVA-1.DTA"));
  EXPECT_EQ(h.FileBytes(h.home.path() + "/CONTEST/DORVA-1.DTA"), "");
  EXPECT_TRUE(h.printed.bytes().empty());
}

TEST(RunStartupTest, GenericContestAsksNameExchangesAndDupingRule) {
  Harness h;
  h.DataDir("CONTEST");
  LoggerState state;
  // Stops one step earlier than KeysToCallSign, because this run answers the printout question
  // with y.
  KeysToRestorationQuestion(h, "C:\\CONTEST");
  h.keys.Press('n');                                       // no restoration
  h.keys.Press('y').Press(' ');                            // printout, printer ready
  h.keys.Type("w1aw").Enter();                             // call sign
  h.keys.Press('z').Press('x');                            // a wrong key beeps, then generic
  // One letter more than the 26 the name field holds. The screen must ask again, so the name typed
  // next is the one that counts.
  h.keys.Type(std::string(27, 'A')).Enter();               // too long
  h.keys.Type("my contest").Enter();                       // contest name
  // Three refusals in a row before a name is taken: nothing at all, 13 letters for a field of 12,
  // then rst, which is stored as RST. The refusals differ in sound: the empty answer beeps, the
  // long one gives the error tone.
  h.keys.Enter().Type("ABCDEFGHIJKLM").Enter().Type("rst").Enter();  // empty, too long, taken
  h.keys.Enter();                                          // no 3rd exchange
  h.keys.Press('9').Press('3');                            // a wrong rule beeps, then rule 3
  ASSERT_TRUE(h.Run([&] { RunStartup(h.platform, state); }));
  EXPECT_EQ(state.settings.contest, "MY CONTEST");
  EXPECT_TRUE(state.generic);
  EXPECT_EQ(state.settings.exch2_name, "RST");
  EXPECT_EQ(state.settings.exch3_name, "");
  EXPECT_EQ(state.settings.duping_rule, DupingRule::kModeOnly);
  EXPECT_EQ(state.settings.printout, PrintoutAnswer::kYes);
  // ESC @, the reset command of ESC/P printers. It is all that a set-up with a printout sends; the
  // run above, which declined the printout, sends nothing.
  EXPECT_EQ(h.printed.bytes(), "\x1b\x40");
  EXPECT_EQ(h.ErrorTones(), 2);  // the two TOO LONG answers
  int beeps = 0;
  // Plain beeps are counted by their kind, apart from the error tones checked above.
  for (const auto& s : h.speaker.sounds) beeps += s.kind == RecordingSpeaker::Sound::kBeep;
  EXPECT_EQ(beeps, 3);  // wrong contest key, empty 2nd exchange, wrong rule
  // Same layout as for a named contest. The unused 3rd exchange still takes its 12 blanks, so the
  // year stays in its place, and Y and 3 are the printout answer and the duping rule.
  std::string expected = std::string("W1AW      ") + "MY CONTEST                " + "RST         " +
                         std::string(12, ' ') + "1991" + "Y" + "3" + Slots();
  EXPECT_EQ(h.FileBytes(h.home.path() + "/CONTEST/DORVA-2.DTA"), expected);
}

TEST(ClockScreenTest, ClockRunsUntilLowerCaseYes) {
  Harness h;
  // The clock starts at 14:23:05. After 2.5 seconds it stands at 07.5, shown as 07, so the time
  // must have been drawn anew while the screen waited for the key.
  h.keys.Wait(2.5).Press('y');
  ASSERT_TRUE(h.Run([&] { ClockScreen(h.platform); }));
  EXPECT_EQ(h.Text(3, 24, 8), "14:23:07");
  EXPECT_EQ(h.Text(5, 24, 11), "17 Sep 1991");
}

// Left on screen across midnight, the clock's date and day turn over with
// its time, and the shorter day name leaves no letter of the longer one.
TEST(ClockScreenTest, DateAndDayTurnOverAtMidnight) {
  Harness h(1798675198.0);  // 2026-12-30 23:59:58 UTC, a Wednesday
  std::string date_before, day_before;
  // One second on it is 23:59:59, still Wednesday. The texts have to be taken from within the run,
  // because afterwards the screen holds just the last state.
  h.keys.Wait(1).Do([&] {
    date_before = h.Text(5, 24, 11);
    day_before = h.Text(7, 24, 9);
  });
  // 2.5 seconds after 23:59:58 it is half a second past midnight, hence 00:00:00 below. The day is
  // read nine characters wide, the length of WEDNESDAY, so that a leftover Y would show behind
  // THURSDAY.
  h.keys.Wait(1.5).Press('y');
  ASSERT_TRUE(h.Run([&] { ClockScreen(h.platform); }));
  EXPECT_EQ(date_before, "30 Dec 2026");
  EXPECT_EQ(day_before, "WEDNESDAY");
  EXPECT_EQ(h.Text(3, 24, 8), "00:00:00");
  EXPECT_EQ(h.Text(5, 24, 11), "31 Dec 2026");
  EXPECT_EQ(h.Text(7, 24, 9), "THURSDAY ");
  EXPECT_EQ(h.Fg(7, 24), kMagenta);
}

// date and time_prefix are what the clock itself must hold afterwards, date_text and day what the
// screen must show. An invalid entry leaves the clock as it was, and the screen is drawn again all
// the same.
TEST(ClockScreenTest, DateAndTimeAreSetAndTheScreenDrawnAgain) {
  struct {
    const char* name;
    char key;
    const char* typed;
    const char* date;
    const char* time_prefix;
    const char* date_text;
    const char* day;
    int beeps;
  } kCases[] = {
      {"valid date", 'd', "12/25/91", "12-25-1991", "14:23", "25 Dec 1991", "WEDNESDAY", 0},
      {"invalid date", 'd', "13/45/91", "09-17-1991", "14:23", "17 Sep 1991", "TUESDAY", 1},
      {"valid time", 't', "08:15", "09-17-1991", "08:15", "17 Sep 1991", "TUESDAY", 0},
      {"invalid time", 't', "25:99", "09-17-1991", "14:23", "17 Sep 1991", "TUESDAY", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, since a valid entry changes the clock and the next case counts
    // on the starting date and time.
    Harness h;
    // n refuses the clock, q is no answer to the change question and beeps, then the case's key
    // opens the date or time prompt. The last Y accepts the clock on the screen drawn again;
    // without that redrawing it would find no such question and the run would not end.
    h.keys.Press('n').Press('q').Press(c.key).Type(c.typed).Enter().Press('Y');
    ASSERT_TRUE(h.Run([&] { ClockScreen(h.platform); }));
    EXPECT_EQ(h.clock.DateText(), c.date);
    // Hours and minutes are enough to tell a set time from a kept one, so the seconds are left
    // out.
    EXPECT_EQ(h.clock.TimeText().substr(0, 5), c.time_prefix);
    EXPECT_EQ(h.Text(5, 24, 11), c.date_text);
    EXPECT_EQ(h.Text(7, 24, 9), Fit(c.day, 9));
    // Drawn again from the start: the change question is gone.
    EXPECT_EQ(h.Text(11, 3, 10), std::string(10, ' '));
    int beeps = 0;
    for (const auto& s : h.speaker.sounds) beeps += s.kind == RecordingSpeaker::Sound::kBeep;
    EXPECT_EQ(beeps, 1 + c.beeps);  // the wrong key q, then the refused setting
  }
}

TEST(ClockScreenTest, NoneEndsTheScreen) {
  Harness h;
  // The x counts as a no to the first question, as it is not Y, and n then chooses (N)one. If x
  // were passed over, n would answer the first question and the run would stop waiting at the
  // second.
  h.keys.Press('x').Press('n');
  EXPECT_TRUE(h.Run([&] { ClockScreen(h.platform); }));
  EXPECT_EQ(h.clock.DateText(), "09-17-1991");
}

}  // namespace
}  // namespace dorva
