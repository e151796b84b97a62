// The options menu page, its keys that need no set-up screen, the timer and
// memory screens, the fixed-scoring notice and the extra band and mode
// prompts of the chart cursor.
#include "logger/options_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/live_aids.h"
#include "ui/colours.h"

#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// Counts only the sounds recorded as kBeep; each comparison adds 1 or 0. Error tones are checked
// apart through h.ErrorTones().
int Beeps(const Harness& h) {
  int n = 0;
  for (const auto& s : h.speaker.sounds) n += s.kind == RecordingSpeaker::Sound::kBeep;
  return n;
}

bool AtMenu(const Harness& h) {
  return h.Text(1, 34, 12) == "OPTIONS MENU" && h.Text(3, 3, 29) == "Press the appropriate key(s):";
}

TEST(OptionsMenuTest, PageShowsItsTextsBoxesAndMagentaKeys) {
  Harness h;
  LoggerState state;
  // No key is queued, so the run ends with the menu waiting for its first one and the page can be
  // read as drawn.
  h.Run([&] { RunOptionsMenu(h.platform, state); });

  struct {
    int row, col;
    const char* text;
    int fg;
  } kCells[] = {
      {1, 34, "OPTIONS MENU", 0},
      {3, 3, "Press the appropriate key(s):", kYellow},
      {5, 5, "\xC9", kGreen},
      {5, 6, "Change", kYellow},
      {5, 12, "\xCD", kGreen},
      {13, 24, "\xBC", kGreen},
      {6, 6, "  (T)ime  (D)ate  ", kYellow},
      {7, 6, "  Contest (N)ame  ", kYellow},
      {8, 6, " (P)oint schedule ", kYellow},
      {9, 6, "  (2)nd Exchange  ", kYellow},
      {10, 6, "  (3)rd Exchange  ", kYellow},
      {11, 6, " (Y)our call sign ", kYellow},
      {12, 6, "   (A)uto print   ", kYellow},
      {15, 3, "\xC9", kGreen},
      {15, 4, "Misc", kYellow},
      {21, 28, "\xBC", kGreen},
      {16, 4, "    (C)onfigure  CW", kYellow},
      {17, 4, "      D(O)S Shell", kYellow},
      {18, 4, "    (S)et the timer    ", kYellow},
      {19, 4, "     (Q)uit to DOS     ", kYellow},
      {20, 4, "  A(V)ailable  Memory  ", kYellow},
      {23, 3, " Press \"SPACEBAR or Esc\" to return to the program. ", kYellow},
      {5, 42, "\xC9", kGreen},
      {5, 43, "Frequency allocations", kYellow},
      {21, 69, "\xBC", kGreen},
      {6, 43, " Alt A ... 23 Centimeters ", kYellow},
      {9, 43, " Alt D ... 1\xAC Meters      ", kYellow},
      {15, 43, " Alt J ... 17 Meters      ", kYellow},
      {20, 43, " Alt O ... 160 Meters     ", kYellow},
  };
  for (const auto& c : kCells) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(h.Text(c.row, c.col, static_cast<int>(std::string_view(c.text).size())), c.text);
    // Looks only at the first cell of the text, which is why the magenta letters inside these
    // lines do not clash with kYellow; the table below checks them.
    EXPECT_EQ(h.Fg(c.row, c.col), c.fg);
  }

  // Runs of magenta cells inside the lines above. In row 6 the text starts at column 6 with two
  // blanks and a bracket, so the T is at 9 and the D, eight cells on, at 17.
  struct {
    int row, col, len;
  } kHighlighted[] = {{6, 9, 1},   {6, 17, 1},  {7, 17, 1},  {8, 8, 1},   {9, 9, 1},
                  {10, 9, 1},  {11, 8, 1},  {12, 10, 1}, {16, 9, 1},  {17, 12, 1},
                  {18, 9, 1},  {19, 10, 1}, {20, 8, 1},  {23, 11, 15}, {6, 44, 5},
                  {13, 44, 5}, {20, 44, 5}};
  for (const auto& m : kHighlighted) {
    SCOPED_TRACE(h.Text(m.row, m.col, m.len));
    for (int col = m.col; col < m.col + m.len; ++col) EXPECT_EQ(h.Fg(m.row, col), kMagenta);
    // The cells on both sides must be yellow, so the run is exactly len wide: for Alt H columns 44
    // to 48 are magenta, 43 and 49 not.
    EXPECT_EQ(h.Fg(m.row, m.col - 1), kYellow);
    EXPECT_EQ(h.Fg(m.row, m.col + m.len), kYellow);
  }
  EXPECT_EQ(h.Text(13, 44, 5), "Alt H");
  // The drawing colour has to be back at yellow after the last highlight, or later text would come
  // out magenta.
  EXPECT_EQ(h.screen.foreground(), kYellow);
}

// The free row under the boxes names the aids page only while an aid of the
// command line is in use; without one the menu is as it always was.
TEST(OptionsMenuTest, AidsLineOnlyWithACallDatabase) {
  const std::string line = " On the main screen Alt-A shows the live aids: rate, check partial.";
  for (bool with_database : {false, true}) {
    SCOPED_TRACE(with_database);
    Harness h;
    LoggerState state;
    LiveAids aids;
    if (with_database) aids.database = ReadCallDatabase("K1AR\nW1AW\n").calls;
    // Set in both rounds, so it is the filled database, not the pointer, that brings the line up.
    state.aids = &aids;
    h.Run([&] { RunOptionsMenu(h.platform, state); });
    EXPECT_EQ(h.Text(22, 3, static_cast<int>(line.size())), with_database ? line : Blanks(line.size()));
    if (with_database) EXPECT_EQ(h.Fg(22, 20), kYellow);
    EXPECT_EQ(h.Text(23, 3, 20), " Press \"SPACEBAR or ");
  }
}

TEST(OptionsMenuTest, KeysThatLeaveOrComeBackToTheMenu) {
  struct {
    const char* name;
    std::vector<Key> keys;
    bool resumes;
    int beeps;
    int shell_runs;
  } kCases[] = {
      {"space", {Key::Char(' ')}, true, 0, 0},
      {"esc", {Key::kEsc}, true, 0, 0},
      {"ctrl-a", {Key::Char(1)}, true, 0, 0},
      {"unknown letter", {Key::Char('z')}, false, 1, 0},
      {"unknown extended key", {Key::F(1)}, false, 1, 0},
      {"alt-p is no frequency key", {Key::Alt('P')}, false, 1, 0},
      {"frequency pages, each left with a key",
       {Key::Alt('A'), Key::Char('x'), Key::Alt('J'), Key::Char(' '),
        Key::Alt('O'), Key::kEsc},
       false, 0, 0},
      {"configure CW notice", {Key::Char('C'), Key::Char('K')}, false, 0, 0},
      {"command shell", {Key::Char('o')}, false, 0, 1},
      {"unknown key, then leave", {Key::Char('#'), Key::Char(' ')}, true, 1, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    LoggerState state;
    // Keys pressed while a page is open belong to that page: in the frequency case the x closes
    // the Alt A page, though at the menu x quits.
    for (const Key& k : c.keys) h.keys.Press(k);
    // Preset to the other outcome, so a kResume seen below was returned by the menu.
    MenuOutcome outcome = MenuOutcome::kQuit;
    EXPECT_EQ(h.Run([&] { outcome = RunOptionsMenu(h.platform, state); }), c.resumes);
    if (c.resumes) {
      EXPECT_EQ(outcome, MenuOutcome::kResume);
    } else {
      EXPECT_TRUE(AtMenu(h));
    }
    EXPECT_EQ(Beeps(h), c.beeps);
    EXPECT_EQ(h.ErrorTones(), 0);
    EXPECT_EQ(h.shell.runs, c.shell_runs);
  }
}

TEST(OptionsMenuTest, ConfigureNoticeWaitsForAKeyOnAClearedScreen) {
  Harness h;
  LoggerState state;
  std::string seen;
  // The Do step runs between the two keys, so the dump shows the notice still waiting; after K the
  // menu has covered it.
  h.keys.Press('C').Do([&] { seen = h.Dump(); }).Press('K');
  h.Run([&] { RunOptionsMenu(h.platform, state); });
  // The dump ends each of the 25 rows with a newline and has no trailing blanks: nine newlines and
  // 21 blanks put the notice at row 10, column 22, and 16 more end rows 10 to 25. Anything left
  // over from the menu would break the match.
  EXPECT_EQ(seen, std::string(9, '\n') + std::string(21, ' ') +
                      "Sorry, this option is not finished." + std::string(16, '\n'));
  EXPECT_TRUE(AtMenu(h));
}

TEST(OptionsMenuTest, QuitKeysEndWithTheClosingScreen) {
  for (char key : {'Q', 'x'}) {
    SCOPED_TRACE(key);
    Harness h;
    LoggerState state;
    state.data_dir = h.DataDir();
    h.keys.Press(key).Press('N');
    MenuOutcome outcome = MenuOutcome::kResume;
    EXPECT_TRUE(h.Run([&] { outcome = RunOptionsMenu(h.platform, state); }));
    EXPECT_EQ(outcome, MenuOutcome::kQuit);
    EXPECT_EQ(h.Text(9, 10, 41), "Please send any constructive comments to:");
    EXPECT_EQ(h.Text(17, 3, 9), "Thank you");
  }
}

TEST(SetTheTimerTest, NewValueZeroTooLongAndEmptyLine) {
  struct {
    const char* typed;
    // Value of timer.alarm expected afterwards. 0 and 90000 both end at 86400, a full day in
    // seconds, while 86400 itself is accepted as typed.
    double alarm;
    const char* shown;  // row 3 after the answer, "" when back at the menu
  } kCases[] = {
      {"600", 600, "The Elapsed time indicator has been set for 600 seconds"},
      {"0", 86400, "The Elapsed time indicator has been set for 86400 seconds"},
      {"90000", 86400, "The Elapsed time indicator has been set for 86400 seconds"},
      {"  86400", 86400, "The Elapsed time indicator has been set for 86400 seconds"},
      {"", 1234, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    Harness h;
    LoggerState state;
    // A start value that no typed answer leads to, so the empty line is seen to leave the alarm
    // alone.
    state.timer.alarm = 1234;
    h.keys.Press('S').Type(c.typed).Enter();
    h.Run([&] { RunOptionsMenu(h.platform, state); });
    EXPECT_EQ(state.timer.alarm, c.alarm);
    if (*c.shown == '\0') {
      EXPECT_TRUE(AtMenu(h));
    } else {
      // The whole 80-column row is compared: border and blank take 2, the text n, the filler 77 -
      // n and the right border 1. For 600 seconds the text is 55 long and 22 blanks follow.
      EXPECT_EQ(h.screen.Row(3), std::string("\xB3 ") + c.shown + std::string(80 - 3 - std::string_view(c.shown).size(), ' ') + "\xB3");
      // The prompt is still up, so after a new value the screen waits for another answer instead
      // of going back to the menu.
      EXPECT_EQ(h.Text(11, 3, 27), "Set the new time delay at: ");
    }
  }
}

TEST(SetTheTimerTest, ScreenShowsTheBoxOfRules) {
  Harness h;
  LoggerState state;
  h.keys.Press('S');
  h.Run([&] { RunOptionsMenu(h.platform, state); });
  std::string rule(40, '\xCD');
  EXPECT_EQ(h.Text(1, 34, 13), "SET THE TIMER");
  EXPECT_EQ(h.Text(5, 19, 42), "\xC9" + rule + "\xBB");
  EXPECT_EQ(h.Text(6, 19, 42), "\xBA All entries must be entered as SECONDS \xBA");
  EXPECT_EQ(h.Text(7, 19, 42), "\xBA        86400 seconds = 24 Hours.       \xBA");
  EXPECT_EQ(h.Text(8, 19, 42), "\xBA        Zero turns the timer off        \xBA");
  EXPECT_EQ(h.Text(9, 19, 42), "\xC8" + rule + "\xBC");
  EXPECT_EQ(h.Text(22, 3, 35), "Press ENTER to return or no changes");
  EXPECT_EQ(h.Fg(6, 20), kYellow);
}

// A figure in the number-printing form without its trailing blank: a blank
// or a minus, then digits.
bool IsFigure(std::string_view text) {
  // One digit at least must follow the sign place: " 0" and "-12" pass, "5" and a lone blank do
  // not.
  if (text.size() < 2 || (text[0] != ' ' && text[0] != '-')) return false;
  for (char c : text.substr(1)) {
    // isdigit is undefined for negative values other than EOF, and a char above 127 may be
    // negative here, hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

TEST(AvailableMemoryTest, ShowsFourFiguresWithTheirLabels) {
  Harness h;
  LoggerState state;
  h.keys.Press('V');
  h.Run([&] { RunOptionsMenu(h.platform, state); });
  EXPECT_EQ(h.Text(1, 32, 16), "AVAILABLE MEMORY");
  const char* kLabels[] = {
      "Bytes of free string storage available",
      "Bytes available in the next free block of string storage",
      "Size of the largest nonstring array that could be dimensioned",
      "Size of the unused stack space available",
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kLabels[i]);
    int row = 5 + 2 * i;
    std::string text = h.screen.Row(row).substr(2);  // from column 3
    size_t label = text.find(kLabels[i]);
    // Has to stop the test here: with npos the substr and column sums below would mean nothing.
    ASSERT_NE(label, std::string::npos);
    // Index 0 of text is column 3. A figure of up to 8 characters leaves the label at column 12,
    // since 3 + 8 + 1 = 12; one of 10 characters moves it to 14.
    std::string figure = TrimRight(text.substr(0, label));
    EXPECT_TRUE(IsFigure(figure)) << text;
    // At column 12, or one blank after a figure too wide for that.
    EXPECT_EQ(label + 3, std::max<size_t>(12, 3 + figure.size() + 1));
    EXPECT_EQ(h.Fg(row, 3), kYellow);
  }
}

TEST(FixedScoringNoticeTest, BoxAndThreeLines) {
  Harness h;
  h.keys.Press('K');
  EXPECT_TRUE(h.Run([&] { FixedScoringNotice(h.platform); }));
  EXPECT_EQ(h.Text(9, 17, 1), "\xC9");
  EXPECT_EQ(h.Text(15, 63, 1), "\xBC");
  EXPECT_EQ(h.Text(10, 19, 43), "All the scoring parameters for this contest");
  EXPECT_EQ(h.Text(12, 19, 41), "   are already determined by the program.");
  EXPECT_EQ(h.Text(14, 19, 38), "      Please refer to the Users Guide.");
}

// P opens the screen that sets the contest's scoring: the bonus screen for
// Field Day, the point schedule for a contest the catalogue does not name
// (restored or not), and for every built-in contest the fixed-scoring
// notice, which writes no header. The menu comes back after each.
TEST(OptionsMenuTest, PointScheduleKeyByContest) {
  struct {
    const char* contest;
    // Goes into state.generic; the paired rows show that for FIELD DAY and NOVEMBER SWEEPSTAKES it
    // makes no difference to the screen P opens.
    bool generic;
    const char* seen;  // a text of the screen P opens
    int row, col;
    bool header_written;
  } kCases[] = {
      {"FIELD DAY", false, "FIELD DAY BONUS POINTS", 1, 29, true},
      {"FIELD DAY", true, "FIELD DAY BONUS POINTS", 1, 29, true},
      {"MY OWN TEST", true, "BONUS POINTS & MULTIPLIERS", 1, 27, true},
      {"NOVEMBER SWEEPSTAKES", false, "are already determined by the program.", 12, 22, false},
      {"NOVEMBER SWEEPSTAKES", true, "are already determined by the program.", 12, 22, false},
      {"JUNE VHF QSO PARTY", true, "are already determined by the program.", 12, 22, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.contest) + (c.generic ? " restored" : ""));
    Harness h;
    LoggerState state;
    state.data_dir = h.DataDir();
    state.settings.contest = c.contest;
    state.generic = c.generic;
    const std::string seen_text = c.seen;
    // Filled while the opened screen is up; by the end of the run the menu has replaced it.
    std::string seen;
    // N leaves the bonus screen and K the two others.
    h.keys.Press('P').Do([&] { seen = h.Text(c.row, c.col, static_cast<int>(seen_text.size())); });
    h.keys.Press(std::string_view(c.contest) == "FIELD DAY" ? 'N' : 'K');
    EXPECT_FALSE(h.Run([&] { RunOptionsMenu(h.platform, state); }));
    EXPECT_EQ(seen, seen_text);
    EXPECT_TRUE(AtMenu(h));
    // Either a complete header of kHeaderLength bytes or nothing: the size alone shows whether the
    // screen wrote one.
    EXPECT_EQ(h.FileBytes(HeaderPath(h.platform, state.data_dir)).size(),
              c.header_written ? static_cast<size_t>(kHeaderLength) : 0u);
    EXPECT_EQ(Beeps(h), 0);
  }
}

TEST(ExtraBandPromptTest, AnswersAndRefusals) {
  struct {
    const char* name;
    const char* typed;
    // Keys pressed after the number is entered. In QG the Q is refused with one beep and the G
    // then completes the label.
    const char* unit_keys;
    bool returns;
    const char* band;     // band name and extra label afterwards
    int beeps;
    const char* message;  // row 7 from column 47
  } kCases[] = {
      {"centimetres keep a trailing blank", "902", "C", true, "902 Cm ", 0, ""},
      {"gigahertz after a wrong unit key", "3.4", "QG", true, "3.4 GHz", 1, ""},
      {"metres", "17", "m", true, "17 Mtr", 0, ""},
      {"too long", "1296", "", false, "", 1, "TOO LONG     "},
      {"letters refused", "23A", "", false, "", 1, "NUMBERS ONLY"},
      {"empty answer beeps", "", "", false, "", 1, ""},
      {"x returns with nothing changed", "x", "", true, "", 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    LoggerState state;
    state.chart.band_code = kExtraBand;
    state.chart.band_name = "15 Mtr";
    h.keys.Type(c.typed).Enter().Type(c.unit_keys);
    EXPECT_EQ(h.Run([&] { ExtraBandPrompt(h.platform, state.chart, state); }), c.returns);
    // Empty stands for no change: the name stays 15 Mtr and the label keeps
    // kInitialExtraBandLabel.
    std::string band = *c.band == '\0' ? "15 Mtr" : c.band;
    EXPECT_EQ(state.chart.band_name, band);
    EXPECT_EQ(state.chart.extra_band_label, *c.band == '\0' ? kInitialExtraBandLabel : c.band);
    EXPECT_EQ(Beeps(h), c.beeps);
    if (c.returns) {
      // Fit makes the label 10 wide, "17 Mtr" followed by four blanks, so leftovers of a longer
      // label would be noticed.
      EXPECT_EQ(h.Text(18, 3, 10), Fit(state.chart.extra_band_label, 10));  // the chart's row 18
    } else {
      // After a refusal the prompt stays up and waits for another number; the run ends there only
      // because the keys are used up.
      EXPECT_EQ(h.Text(1, 35, 10), "EXTRA BAND");
      EXPECT_EQ(h.Text(5, 3, 32), "Which band do you plan to use ? ");
      EXPECT_EQ(h.Text(22, 3, 36), "Enter an X to return to the contest.");
      EXPECT_EQ(h.Text(7, 3, 37), "3 characters maximum. (Numbers Only) ");
      // The comparison covers 13 columns, so the empty answer has to leave the message place blank
      // and NUMBERS ONLY must be followed by a blank.
      EXPECT_EQ(h.Text(7, 47, 13), Fit(c.message, 13));
    }
  }
}

TEST(ExtraModePromptTest, AnswersAndRefusals) {
  struct {
    const char* name;
    const char* typed;
    bool returns;
    const char* mode;  // mode name and extra mode name afterwards
    int beeps;
    const char* message;  // row 7 from column 36
  } kCases[] = {
      {"new mode in upper case", "fm", true, "FM", 0, ""},
      {"five characters fit", "hell5", true, "HELL5", 0, ""},
      {"six are too long", "sstvxx", false, "", 1, "TOO LONG"},
      {"empty answer beeps", "", false, "", 1, ""},
      {"x returns with nothing changed", "X", true, "", 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    LoggerState state;
    state.chart.mode_code = kExtraMode;
    state.chart.mode_name = "SSTV";
    h.keys.Type(c.typed).Enter();
    EXPECT_EQ(h.Run([&] { ExtraModePrompt(h.platform, state.chart, state); }), c.returns);
    // An accepted mode goes into both the current name and the extra mode name; x or a refusal
    // leaves SSTV and kInitialExtraModeName.
    EXPECT_EQ(state.chart.mode_name, *c.mode == '\0' ? "SSTV" : c.mode);
    std::string extra = *c.mode == '\0' ? kInitialExtraModeName : c.mode;
    EXPECT_EQ(state.chart.extra_mode_name, extra);
    EXPECT_EQ(Beeps(h), c.beeps);
    if (c.returns) {
      // Five columns take the longest name allowed, HELL5, in full; FM is followed by three
      // blanks.
      EXPECT_EQ(h.Text(3, 56, 5), Fit(extra, 5));  // the chart heading ends with it
    } else {
      EXPECT_EQ(h.Text(1, 34, 11), "OTHER MODES");
      EXPECT_EQ(h.Text(5, 3, 32), "Which mode do you plan to use ? ");
      EXPECT_EQ(h.Text(22, 4, 36), "Enter an X to return to the contest.");
      EXPECT_EQ(h.Text(7, 3, 22), "5 characters maximum. ");
      // TOO LONG fills the 8 columns exactly; for an empty answer they stay blank and the beep is
      // the only reply.
      EXPECT_EQ(h.Text(7, 36, 8), Fit(c.message, 8));
    }
  }
}

}  // namespace
}  // namespace dorva
