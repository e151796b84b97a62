// The set-up screens of a new contest: the printout question with the
// printer's reset, the operator's call sign, the contest choice and, for the
// generic contest, its name, exchange names and duping rule. The options
// menu reaches them one by one.
#include "logger/contest_setup.h"

#include <string>

#include "common/text.h"
#include "logger/fields.h"
#include "logger/setup_frame.h"
#include "ui/key_wait.h"
#include "ui/line_editor.h"

namespace dorva {

namespace {

// A plain comparison takes a character of any value, also a negative one, which the standard
// isdigit does not allow.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The answer is stored before the printer is touched, and only a refused reset takes it back. The
// caller gets no result: the flag left in the settings tells how the screen ended.
void PrintoutQuestion(Platform& platform, ContestSettings& settings) {
  Screen& screen = platform.screen;
  FramedScreen(screen, "PRINTOUT");
  screen.Print(10, 13, "Do you wish a printout while making contacts (Y or N) ?");
  screen.Print(12, 31, "Press ANY KEY for NO.");
  Key key = WaitKey(platform);
  // The flag goes into a text field of the header: a key that is no
  // printable character is kept as a plain no.
  bool printable = key.IsChar() && static_cast<unsigned char>(key.Character()) >= 32;
  settings.printout = printable ? PrintoutAnswer{key.Character()} : PrintoutAnswer::kNo;
  // The character pressed is kept as it came, and printing() alone decides whether it counts as a
  // yes.
  if (!settings.printing()) return;
  screen.SetColor(kCyan, kBlack);
  DrawBox(screen, BoxLines::kSingle, {14, 18, 17, 62});
  Yellow(screen);
  screen.Print(15, 21, "Turn on the printer and align the paper.");
  screen.Print(16, 29, "Press ANY KEY when done.");
  WaitKey(platform);
  // The printer's reset is the first thing it gets, so a printer file that
  // cannot be opened, or a command that cannot be started, is found here.
  Printer& printer = platform.printer;
  // An old fault is cleared first, so that ok() below answers for this reset and not for earlier
  // printing.
  printer.ClearFault();
  printer.Raw("\x1b\x40");
  if (printer.ok()) return;
  settings.printout = PrintoutAnswer::kNo;
  WarnAt(platform, 19, 3, "The printer cannot be used: printout stays off.");
  // The fault's words have to be read here, ahead of the ClearFault below.
  screen.Print(20, 3, Fit(printer.fault(), 78));
  screen.Print(22, 3, "Press ANY KEY to continue.");
  printer.ClearFault();
  WaitKey(platform);
}

// The inner loop asks again under a standing warning; an empty or cancelled entry leaves it, and
// the outer loop draws the whole screen afresh. The only way out is an accepted call, and own_call
// stays untouched until then.
void CallSignScreen(Platform& platform, ContestSettings& settings) {
  Screen& screen = platform.screen;
  while (true) {
    FramedScreen(screen, "CALL SIGN");
    screen.Print(9, 27, "Enter your call sign here: ");
    while (true) {
      screen.Print(11, 33, "[" + Blanks(12) + "]" + Blanks(4));
      std::string call = FieldText(EditLine(platform, 11, 34, kSetupField));
      if (call.empty() || call == kCancel) break;
      // Wiped only after the next entry is in, so that the warning stays readable while the
      // operator types. Columns 30 to 59 cover the fifteen characters written from column 33.
      screen.Print(12, 30, Blanks(30));
      // The length tests run before the digit test, which makes call[1] and call[2] safe to read.
      // W1AW passes on its second character and KH6XY on its third, while 4XAB fails because its
      // only digit stands first.
      if (call.size() > 12) {
        TooLong(platform);
      } else if (call.size() < 4 || !(IsDigit(call[1]) || IsDigit(call[2]))) {
        WarnAt(platform, 12, 33, " BAD CALL SIGN ");
      } else {
        settings.own_call = call;
        return;
      }
    }
  }
}

// On false the settings are left as they were, so the caller still has to obtain the contest's
// name and exchange names.
bool ContestChoiceScreen(Platform& platform, ContestSettings& settings) {
  Screen& screen = platform.screen;
  while (true) {
    FramedScreen(screen, "SELECT A CONTEST");
    for (int line = 0; line < 9; ++line) {
      // Row by row the left half shows entry `line` and the right half entry `line + 9`. With
      // seventeen contests the last row asks for index 17, which is past the end, and shows the
      // generic text instead. The left half has no such check and needs at least nine entries.
      std::string right = line + 9 < static_cast<int>(kContests.size()) ? kContests[line + 9].menu_text
                                                                        : kGenericMenuText;
      screen.Print(4 + 2 * line, 5, Fit(kContests[line].menu_text, 36) + right);
    }
    screen.SetColor(kGreen, kBlack);
    // The left text's 36 columns run from 5 to 40 and so cross column 39; the divider must be
    // drawn after the menu or it would be overwritten.
    for (int row = 2; row <= 22; ++row) screen.PutChar(row, 39, 179);
    screen.PutChar(23, 39, 193);
    Yellow(screen);
    Key key = WaitKey(platform);
    if (key == Key::Letter('X')) return false;
    if (const Contest* contest = key.IsChar() ? ContestByKey(key.Character()) : nullptr) {
      settings.contest = contest->name;
      settings.exch2_name = contest->exch2;
      settings.exch3_name = contest->exch3;
      return true;
    }
    platform.speaker.Beep();
  }
}

// An empty or cancelled entry keeps the name the settings already hold, and `generic` is set in
// that case too.
void ContestNameScreen(Platform& platform, ContestSettings& settings, bool& generic) {
  Screen& screen = platform.screen;
  std::string remembered = settings.contest;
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
    settings.contest = name.empty() || name == kCancel ? remembered : name;
    break;
  }
  generic = true;
}

// A name is compulsory here: empty and cancelled entries only beep and ask again, so exch2_name is
// filled on return.
void SecondExchangeScreen(Platform& platform, ContestSettings& settings) {
  Screen& screen = platform.screen;
  TitledFrame(screen, "SECOND PIECE OF INFORMATION");
  Yellow(screen);
  screen.Print(8, 5, "Enter the name of the 2nd piece of information you are going to ask for.");
  screen.Print(9, 23, "(RST, GRID SQUARE, SECTION, etc.)");
  while (true) {
    screen.Print(11, 33, "[" + Blanks(12) + "]" + Blanks(28));
    settings.exch2_name.clear();
    std::string name = FieldText(EditLine(platform, 11, 34, kSetupField));
    if (name.empty() || name == kCancel) {
      platform.speaker.Beep();
    } else if (name.size() > 12) {
      TooLong(platform);
    } else {
      settings.exch2_name = name;
      return;
    }
  }
}

// Unlike the second name, this one may be left out. Enter or cancel also removes a name set
// earlier; only a too long entry asks again.
void ThirdExchangeScreen(Platform& platform, ContestSettings& settings) {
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
    settings.exch3_name = name == kCancel ? "" : name;
    return;
  }
}

// There is no way to cancel: any key that matches no rule beeps and the question is drawn again.
void DupingRuleScreen(Platform& platform, ContestSettings& settings) {
  Screen& screen = platform.screen;
  screen.Clear();
  while (true) {
    TitledFrame(screen, "DUPING INSTRUCTIONS");
    Yellow(screen);
    screen.Print(5, 4, "Should the program:");
    for (size_t i = 0; i < kDupingRules.size(); ++i) {
      // The rules take one row each from row 9, so five fit before "Choose one" on row 14.
      screen.Print(9 + static_cast<int>(i), 7, kDupingRules[i].screen_text);
    }
    screen.Print(14, 7, "Choose one");
    screen.Print(20, 6, "NOTE: Once entered, this cannot be changed");
    screen.ShowCursor(false);
    Key key = WaitKey(platform);
    for (const DupingRuleChoice& choice : kDupingRules) {
      // Each rule's enum value is the very character that selects it, so changing a value changes
      // its key as well.
      if (key.IsChar() && key.Character() == static_cast<char>(choice.rule)) {
        settings.duping_rule = choice.rule;
        return;
      }
    }
    platform.speaker.Beep();
  }
}

}  // namespace dorva
