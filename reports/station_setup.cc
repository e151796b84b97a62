// The set-up's two screens. The name and address are read as whole lines
// and kept as typed; the codes are read as numbers. The value column beside
// the codes shows the bytes each code makes the printer receive.
#include "reports/station_setup.h"

#include <array>
#include <cmath>

#include "common/records.h"
#include "common/station_config.h"
#include "common/text.h"
#include "reports/file_notice.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

struct TextField {
  std::string StationConfig::*value;
  int row;
  int label_col;
  const char* label;
  int entry_col;
  size_t max_length;
};

constexpr std::array<TextField, 5> kTextFields = {{
    {&StationConfig::name, 9, 3, "   Name: [                                   ]     ", 13, 35},
    {&StationConfig::street, 11, 3, "Address: [                                   ]    ", 13, 35},
    {&StationConfig::city, 13, 3, "   City: [               ]      ", 13, 15},
    {&StationConfig::state, 13, 32, "State: [  ]", 40, 2},
    {&StationConfig::zip, 13, 45, "Zip: [          ]     ", 51, 10},
}};

struct CodePrompt {
  int64_t PrinterCodes::*code;
  int row;
  const char* prompt;  // 62 characters: the answer starts at column 65
};

constexpr std::array<CodePrompt, 8> kCodePrompts = {{
    {&PrinterCodes::escape, 6, "Enter the control code for the ESCAPE CONTROL                 "},
    {&PrinterCodes::init, 8, "Enter the control code to INITIALIZE THE PRINTER              "},
    {&PrinterCodes::condensed, 10, "Enter the control code for CONDENSED PRINTING (SI)            "},
    {&PrinterCodes::double_wide, 12, "Enter the control code for DOUBLE WIDE PRINTING (SO)          "},
    {&PrinterCodes::normal, 14, "Enter the control code for RETURN TO NORMAL PRINT MODE (DC2)  "},
    {&PrinterCodes::form_feed, 16, "Enter the control code for the FORM FEED (FF)                 "},
    {&PrinterCodes::underline, 18, "Enter the control code for UNDERLINING                        "},
    {&PrinterCodes::left_margin, 20, "Enter the control code for SETTING LEFT MARGIN                "},
}};

constexpr int kAnswerCol = 65;
constexpr int kValueCol = 69;
constexpr int kLastInnerCol = 79;  // column 80 is the frame's

void TooLongNotice(Platform& platform) {
  Screen& screen = platform.screen;
  screen.SetColor(kBlinkWhite, kBlack);
  platform.speaker.Beep();
  screen.Print(21, 1, "Entry Too Long......");
  screen.SetColor(kWhite, kBlack);
  screen.Print(23, 1, "Press any key to continue");
  platform.speaker.Beep();
  WaitKey(platform);
  screen.Print(21, 1, Blanks(70));
  screen.Print(23, 1, Blanks(70));
  screen.SetColor(kLightGrey, kBlack);
}

// A typed line may have run to the frame: the row is blanked from `col` and
// the frame's line put back.
void ClearToFrame(Screen& screen, int row, int col) {
  screen.Print(row, col, Blanks(kLastInnerCol - col + 1));
  int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(kGreen, kBlack);
  screen.PutChar(row, 80, 179);
  screen.SetColor(fg, bg);
}

// One field of the form, asked until its value fits and is not empty; an
// empty line takes the stored value.
std::string AskText(Platform& platform, const TextField& field, const std::string& stored,
                    bool first) {
  Screen& screen = platform.screen;
  while (true) {
    screen.SetColor(kYellow, kBlack);
    if (first) screen.Print(5, 3, "Enter your name and address here.");
    screen.Print(field.row, field.label_col, field.label);
    screen.Print(field.row, field.entry_col, stored);
    std::string typed = LineInput(platform, field.row, field.entry_col, "");
    screen.Print(field.row, field.entry_col, Blanks(field.max_length));
    std::string value = typed.empty() ? stored : typed;
    screen.Print(field.row, field.entry_col, value);
    if (value.size() > field.max_length) {
      TooLongNotice(platform);
      ClearToFrame(screen, field.row, field.entry_col);
      continue;
    }
    // Nothing typed over a field that was never set: a value must be typed.
    if (value.empty()) {
      platform.speaker.Beep();
      continue;
    }
    return value;
  }
}

void ShowValues(Screen& screen, const PrinterCodes& c) {
  const std::array<std::pair<int, std::string>, 8> kValues = {{
      {6, NumberPrint(c.escape)},
      {8, NumberText(c.escape) + "," + NumberText(c.init) + " "},
      {10, NumberPrint(c.condensed)},
      {12, NumberPrint(c.double_wide)},
      {14, NumberPrint(c.normal)},
      {16, NumberPrint(c.form_feed)},
      {18, NumberText(c.escape) + "," + NumberText(c.underline) + ", n"},
      {20, NumberText(c.escape) + "," + NumberText(c.left_margin) + ", n"},
  }};
  for (const auto& [row, text] : kValues) {
    screen.Print(row, kValueCol, Blanks(kLastInnerCol - kValueCol + 1));
    screen.Print(row, kValueCol, text);
  }
}

// One code: 0 or an empty answer keeps it; a text that is no number, or a
// number that cannot be sent as one byte, is asked again.
void AskCode(Platform& platform, const CodePrompt& prompt, PrinterCodes& codes) {
  Screen& screen = platform.screen;
  while (true) {
    screen.SetColor(kYellow, kBlack);
    screen.Print(prompt.row, kAnswerCol, Blanks(kLastInnerCol - kAnswerCol + 1));
    ShowValues(screen, codes);
    std::optional<int64_t> answer = CodeAnswer(LineInput(platform, prompt.row, 3, prompt.prompt));
    if (answer && *answer >= 0 && *answer <= 255) {
      if (*answer != 0) codes.*prompt.code = *answer;
      return;
    }
    // A number that cannot be sent as one byte is told with a beep; any
    // other answer is simply asked for again, as a whole number's is.
    if (answer) platform.speaker.Beep();
  }
}

// The green frame over rows 1-23 and its title bar, black on white.
void SetupFrame(Screen& screen, const std::string& title_bar) {
  screen.Clear();
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kSingle, {1, 1, 23, 80});
  screen.SetColor(kBlack, kWhite);
  screen.Print(1, 1, title_bar);
  screen.SetColor(kYellow, kBlack);
}

void DrawCodeScreen(Screen& screen) {
  SetupFrame(screen, Blanks(5) +
                         "This is where you will be entering the control codes for your printer" +
                         Blanks(6));
  screen.Print(3, 3, "Use Decimal Control Codes only.");
  screen.Print(3, 62, "Change   In");
  screen.Print(4, 62, "  to   memory");
}

// Whether the data directory can take the file; a notice says why not.
bool CanHoldConfig(Platform& platform, const std::string& path, const std::string& file) {
  std::string dir = platform.drives.Resolve(path);
  try {
    platform.drives.Prepare(path);
  } catch (const FatalError& e) {
    FileNotice(platform, dir, e.what());
    return false;
  }
  std::string why;
  switch (CheckDirectory(dir, &why)) {
    case FileOutcome::kOk:
      break;
    case FileOutcome::kMissingDirectory:
      FileNotice(platform, dir, "There is no such folder: the set-up needs one to save in.");
      return false;
    case FileOutcome::kNotADirectory:
      FileNotice(platform, dir, "This is a file, not a folder.");
      return false;
    default:
      FileNotice(platform, dir, "This folder cannot be used: " + why);
      return false;
  }
  if (Exists(file) && !IsRegularFile(file)) {
    FileNotice(platform, file, "This is not a file that the set-up can write.");
    return false;
  }
  return true;
}

}  // namespace

std::optional<int64_t> CodeAnswer(std::string_view typed) {
  std::string text = Trim(typed);
  if (text.empty()) return 0;
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  size_t digits = 0, dots = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (text[k] >= '0' && text[k] <= '9') {
      ++digits;
    } else if (text[k] == '.' && dots == 0) {
      ++dots;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  double value = ReadNumber(text);
  // Far beyond any code, and beyond what a whole number holds.
  if (std::fabs(value) > 1e15) value = std::copysign(1e15, value);
  return RoundHalfEven(value);
}

void RunStationSetup(Platform& platform, const std::string& path) {
  const std::string file = platform.drives.FileIn(path, kConfigName);
  if (!CanHoldConfig(platform, path, file)) return;
  const StationConfig stored = ReadConfigFile(file);
  Screen& screen = platform.screen;

  SetupFrame(screen, Blanks(37) + "SET UP" + Blanks(37));
  StationConfig typed;
  for (size_t i = 0; i < kTextFields.size(); ++i) {
    const TextField& field = kTextFields[i];
    typed.*field.value = AskText(platform, field, stored.*field.value, i == 0);
  }

  typed.codes = CodesInMemory(stored.codes);
  DrawCodeScreen(screen);
  ShowValues(screen, typed.codes);
  for (const CodePrompt& prompt : kCodePrompts) {
    AskCode(platform, prompt, typed.codes);
    ShowValues(screen, typed.codes);
  }

  if (WriteConfigFile(file, typed) != FileOutcome::kOk) {
    FileNotice(platform, file, "The set-up could not be saved in this file.");
  }
}

}  // namespace dorva
