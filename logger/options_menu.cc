// The options menu of key F10: its page of lettered choices, the keys that
// reopen the set-up screens, the elapsed-time alarm, the memory figures, the
// command shell and quitting; and the two prompts of the chart cursor that
// name the extra mode and the extra band.
#include "logger/options_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/contest_setup.h"
#include "logger/frequency_pages.h"
#include "logger/live_aids.h"
#include "logger/field_day_bonus.h"
#include "logger/main_screen.h"
#include "logger/point_schedule.h"
#include "logger/printout.h"
#include "logger/setup.h"
#include "platform/core/system_info.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"
#include "ui/shell_entry.h"

namespace dorva {

namespace {

constexpr double kFullDay = 86400;

struct Placed {
  int row;
  int col;
  const char* text;
};

constexpr Placed kChangeTexts[] = {
    {5, 6, "Change"},
    {6, 6, "  (T)ime  (D)ate  "},
    {7, 6, "  Contest (N)ame  "},
    {8, 6, " (P)oint schedule "},
    {9, 6, "  (2)nd Exchange  "},
    {10, 6, "  (3)rd Exchange  "},
    {11, 6, " (Y)our call sign "},
    {12, 6, "   (A)uto print   "},
};

constexpr Placed kMiscTexts[] = {
    {15, 4, "Misc"},
    {16, 4, "    (C)onfigure  CW"},
    {17, 4, "      D(O)S Shell"},
    {18, 4, "    (S)et the timer    "},
    {19, 4, "     (Q)uit to DOS     "},
    {20, 4, "  A(V)ailable  Memory  "},
};

constexpr Placed kFrequencyTexts[] = {
    {5, 43, "Frequency allocations"},
    {6, 43, " Alt A ... 23 Centimeters "},
    {7, 43, " Alt B ... 33 Centimeters "},
    {8, 43, " Alt C ... 70 Centimeters "},
    {9, 43, " Alt D ... 1\xAC Meters      "},
    {10, 43, " Alt E ... 2 Meters       "},
    {11, 43, " Alt F ... 6 Meters       "},
    {12, 43, " Alt G ... 10 Meters      "},
    {13, 43, " Alt H ... 12 Meters      "},
    {14, 43, " Alt I ... 15 Meters      "},
    {15, 43, " Alt J ... 17 Meters      "},
    {16, 43, " Alt K ... 20 Meters      "},
    {17, 43, " Alt L ... 30 Meters      "},
    {18, 43, " Alt M ... 40 Meters      "},
    {19, 43, " Alt N ... 80 Meters      "},
    {20, 43, " Alt O ... 160 Meters     "},
};

// The key letters printed again in magenta over the yellow texts.
constexpr Placed kHighlights[] = {
    {6, 9, "T"},  {6, 17, "D"},  {7, 17, "N"},  {8, 8, "P"},  {9, 9, "2"},
    {10, 9, "3"}, {11, 8, "Y"},  {12, 10, "A"}, {16, 9, "C"}, {17, 12, "O"},
    {18, 9, "S"}, {19, 10, "Q"}, {20, 8, "V"},  {23, 11, "SPACEBAR or Esc"},
};

void PrintAll(Screen& screen, std::span<const Placed> texts) {
  for (const Placed& t : texts) screen.Print(t.row, t.col, t.text);
}

void GreenBox(Screen& screen, Rect box) {
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kDouble, box);
  screen.SetColor(kYellow, kBlack);
}

// Alt-A on the main screen, named on the menu's free row while an aid of
// the command line is in use (the call database or the radio), so that the
// menu without them stays as it is.
constexpr Placed kAidsHelp = {22, 3, " On the main screen Alt-A shows the live aids: rate, check partial."};

bool AidsInUse(const LiveAids* aids, const RadioLinks& radio) {
  return (aids != nullptr && aids->database.has_value()) || radio.rig != nullptr;
}

void DrawMenu(Screen& screen, bool aids_in_use) {
  screen.Clear();
  TitledFrame(screen, "OPTIONS MENU");
  screen.SetColor(kYellow, kBlack);
  screen.Print(3, 3, "Press the appropriate key(s):");
  GreenBox(screen, {5, 5, 13, 24});
  PrintAll(screen, kChangeTexts);
  GreenBox(screen, {15, 3, 21, 28});
  PrintAll(screen, kMiscTexts);
  screen.Print(23, 3, " Press \"SPACEBAR or Esc\" to return to the program. ");
  GreenBox(screen, {5, 42, 21, 69});
  PrintAll(screen, kFrequencyTexts);
  if (aids_in_use) screen.Print(kAidsHelp.row, kAidsHelp.col, kAidsHelp.text);
  screen.SetColor(kMagenta, kBlack);
  PrintAll(screen, kHighlights);
  for (int row = 6; row <= 20; ++row) screen.Print(row, 44, "Alt " + std::string(1, 'A' + row - 6));
  screen.SetColor(kYellow, kBlack);
}

// Alt-A to Alt-O open the frequency pages of their bands; true for those
// keys, after the pages.
bool FrequencyAllocations(Platform& platform, const Key& key) {
  std::optional<std::string_view> band = FrequencyBandOfKey(key);
  if (band) FrequencyPages(platform, *band);
  return band.has_value();
}

void NotFinishedNotice(Platform& platform) {
  platform.screen.Clear();
  platform.screen.Print(10, 22, "Sorry, this option is not finished.");
  WaitKey(platform);
}

// The number-printing form of the alarm, which a typed line may make
// fractional or very large.
std::string AlarmText(double alarm) {
  if (alarm == std::floor(alarm) && std::fabs(alarm) < 1e15) {
    return NumberPrint(static_cast<int64_t>(alarm));
  }
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", std::fabs(alarm));
  return (alarm < 0 ? "-" : " ") + std::string(digits) + " ";
}

void DrawTimerScreen(Screen& screen, double alarm) {
  screen.Clear();
  TitledFrame(screen, "SET THE TIMER");
  screen.SetColor(kYellow, kBlack);
  screen.Print(3, 3, "The Elapsed time indicator has been set for" + AlarmText(alarm) + "seconds");
  const std::string rule(40, '\xCD');
  screen.Print(5, 19, "\xC9" + rule + "\xBB");
  screen.Print(6, 19, "\xBA All entries must be entered as SECONDS \xBA");
  screen.Print(7, 19, "\xBA        86400 seconds = 24 Hours.       \xBA");
  screen.Print(8, 19, "\xBA        Zero turns the timer off        \xBA");
  screen.Print(9, 19, "\xC8" + rule + "\xBC");
  screen.Print(22, 3, "Press ENTER to return or no changes");
}

// The alarm sounds when the time since the last contact equals it; a day
// is never reached, so 0 and anything longer mean "off".
void SetTheTimer(Platform& platform, ElapsedTimer& timer) {
  while (true) {
    DrawTimerScreen(platform.screen, timer.alarm);
    std::string line = LineInput(platform, 11, 3, "Set the new time delay at: ");
    if (line.empty()) return;
    double alarm = ReadNumber(line);
    timer.alarm = (alarm > kFullDay || alarm == 0) ? kFullDay : alarm;
  }
}

void AvailableMemory(Platform& platform) {
  static constexpr const char* kLabels[] = {
      "Bytes of free string storage available",
      "Bytes available in the next free block of string storage",
      "Size of the largest nonstring array that could be dimensioned",
      "Size of the unused stack space available",
  };
  Screen& screen = platform.screen;
  screen.Clear();
  TitledFrame(screen, "AVAILABLE MEMORY");
  screen.SetColor(kYellow, kBlack);
  MemoryFigures m = ReadMemoryFigures();
  const int64_t figures[] = {m.free_store, m.next_free_block, m.largest_array, m.unused_stack};
  for (int i = 0; i < 4; ++i) {
    int row = 5 + 2 * i;
    std::string figure = NumberPrint(figures[i]);
    screen.Print(row, 3, figure);
    // A figure of more than seven digits would lose its tail under the
    // label, so the label moves right of it.
    int label_col = std::max(12, 3 + static_cast<int>(figure.size()));
    screen.Print(row, label_col, kLabels[i]);
  }
  WaitKey(platform);
}

// The contest's settings with where their header is written: the data
// directory, and the run's file error, which keeps a failed write until the
// next contact that is logged answers it.
struct HeaderOnDisk {
  ContestSettings& settings;
  const std::string& data_dir;
  FileOutcome& file_error;
};

HeaderOnDisk HeaderOf(LoggerState& state) { return {state.settings, state.data_dir, state.file_error}; }

// Writes the header of the changed settings.
void SaveHeader(Platform& platform, const HeaderOnDisk& header) {
  FileOutcome outcome = WriteContestHeader(platform, header.data_dir, header.settings);
  if (outcome != FileOutcome::kOk) header.file_error = outcome;
}

// A set-up screen reused from the menu, with the header written after it.
void ChangeSetting(Platform& platform, const HeaderOnDisk& header,
                   void (*screen_fn)(Platform&, ContestSettings&)) {
  platform.screen.Clear();
  screen_fn(platform, header.settings);
  SaveHeader(platform, header);
}

// The point schedule of the contest: the Field Day bonus screen, the
// operator's own schedule for a contest the catalogue does not name (the
// only contests scored from it), or the notice that the scoring is fixed.
void PointSchedule(Platform& platform, const HeaderOnDisk& header, ScoreState& score) {
  const ContestName& contest = header.settings.contest;
  if (contest.Is(ContestId::kFieldDay)) {
    FieldDayBonusScreen(platform, score.field_day, header.settings.fd_multiplier);
    SaveHeader(platform, header);
  } else if (contest.named() == nullptr) {
    PointScheduleScreen(platform, contest, score.own);
    SaveHeader(platform, header);
  } else {
    FixedScoringNotice(platform);
  }
}

}  // namespace

void FixedScoringNotice(Platform& platform) {
  Screen& screen = platform.screen;
  screen.Clear();
  DrawBox(screen, BoxLines::kDouble, {9, 17, 15, 63});
  screen.Print(10, 19, "All the scoring parameters for this contest");
  screen.Print(12, 19, "   are already determined by the program.");
  screen.Print(14, 19, "      Please refer to the Users Guide.");
  WaitKey(platform);
}

MenuOutcome RunOptionsMenu(Platform& platform, LoggerState& state) {
  while (true) {
    DrawMenu(platform.screen, AidsInUse(state.aids, state.radio));
    Key key = WaitKey(platform);
    if (key == Key::kSpace || key == Key::kEsc || key == Key::Ctrl('A')) return MenuOutcome::kResume;
    if (FrequencyAllocations(platform, key)) continue;
    if (key == Key::Letter('P')) {
      PointSchedule(platform, HeaderOf(state), state.score);
    } else if (key == Key::Letter('T') || key == Key::Letter('D')) {
      ClockScreen(platform);
    } else if (key == Key::Letter('N')) {
      bool named = ContestChoiceScreen(platform, state.settings);
      SaveHeader(platform, HeaderOf(state));
      if (named) return MenuOutcome::kResume;
    } else if (key == Key::Char('2')) {
      ChangeSetting(platform, HeaderOf(state), SecondExchangeScreen);
    } else if (key == Key::Char('3')) {
      ChangeSetting(platform, HeaderOf(state), ThirdExchangeScreen);
    } else if (key == Key::Letter('Y')) {
      ChangeSetting(platform, HeaderOf(state), CallSignScreen);
    } else if (key == Key::Letter('A')) {
      PrintoutQuestion(platform, state.settings);
    } else if (key == Key::Letter('C')) {
      NotFinishedNotice(platform);
    } else if (key == Key::Letter('O')) {
      EnterCommandShell(platform);
    } else if (key == Key::Letter('S')) {
      SetTheTimer(platform, state.timer);
    } else if (key == Key::Letter('V')) {
      AvailableMemory(platform);
    } else if (key == Key::Letter('Q') || key == Key::Letter('X')) {
      platform.screen.Clear();
      state.backup_failed = QuitProgram(platform, state.data_dir);
      return MenuOutcome::kQuit;
    } else {
      platform.speaker.Beep();
    }
  }
}

namespace {

// The prompt's answer, or an empty text after Enter alone.
std::string AskLine(Platform& platform, int blanks, int x_col, const char* question,
                    const char* prompt, const std::string& complaint, int complaint_col) {
  Screen& screen = platform.screen;
  screen.Print(7, 3, Blanks(blanks));
  // The complaint about the last answer comes after the blanks, which would
  // otherwise cut its first letters.
  if (!complaint.empty()) screen.Print(7, complaint_col, complaint);
  screen.Print(5, 3, question);
  screen.Print(22, x_col, "Enter an X to return to the contest.");
  return LineInput(platform, 7, 3, prompt);
}

void OpenPrompt(Screen& screen, const char* title) {
  screen.Clear();
  TitledFrame(screen, title);
  screen.SetColor(kYellow, kBlack);
}

// The answer holds only digits, "." and "/".
bool NumbersOnly(std::string_view text) {
  for (char c : text) {
    if (c < 46 || c > 57) return false;
  }
  return true;
}

std::string AskBandUnit(Platform& platform) {
  platform.screen.Print(9, 3, "Is this (M)eters, (C)entimeters or (G)egaHertz ?");
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('M')) return "Mtr";
    if (key == Key::Letter('C')) return "Cm ";
    if (key == Key::Letter('G')) return "GHz";
    platform.speaker.Beep();
  }
}

}  // namespace

bool ExtraModePrompt(Platform& platform, ChartPosition& chart, const MainScreenView& shown) {
  OpenPrompt(platform.screen, "OTHER MODES");
  std::string complaint;
  bool named = false;
  while (true) {
    std::string answer = Upper(AskLine(platform, 35, 4, "Which mode do you plan to use ? ",
                                       "5 characters maximum. ", complaint, 36));
    complaint.clear();
    if (answer == "X") break;
    if (answer.empty()) {
      platform.speaker.Beep();
      continue;
    }
    platform.screen.Print(7, 23, answer);
    if (answer.size() > 5) {
      platform.speaker.Beep();
      complaint = "TOO LONG";
      continue;
    }
    chart.extra_mode_name = answer;
    chart.mode_name = answer;
    named = true;
    break;
  }
  RedrawMainScreen(platform, shown);
  return named;
}

bool ExtraBandPrompt(Platform& platform, ChartPosition& chart, const MainScreenView& shown) {
  OpenPrompt(platform.screen, "EXTRA BAND");
  std::string complaint;
  bool named = false;
  while (true) {
    std::string answer =
        Upper(AskLine(platform, 44, 3, "Which band do you plan to use ? ",
                      "3 characters maximum. (Numbers Only) ", complaint, 47));
    complaint.clear();
    if (answer == "X") break;
    if (answer.empty() || answer.size() > 3 || !NumbersOnly(answer)) {
      platform.speaker.Beep();
      if (!answer.empty()) complaint = answer.size() > 3 ? "TOO LONG     " : "NUMBERS ONLY";
      continue;
    }
    std::string label = answer + " " + AskBandUnit(platform);
    chart.extra_band_label = label;
    chart.band_name = label;
    named = true;
    break;
  }
  RedrawMainScreen(platform, shown);
  return named;
}

}  // namespace dorva
