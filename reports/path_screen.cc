// The PATH screen's texts and its answer.
#include "reports/path_screen.h"

#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// Asks for the data directory on a screen of its own and stores the answer in the session.
// ChangePath calls AskForPath, which draws the screen and reads a line until one is not empty, so
// the old PATH stands until a new one is typed.
void DrawPathScreen(Screen& screen) {
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  screen.Print(2, 3, "Enter the PATH for the data:");
  screen.Print(4, 3, "DORVA_1.DTA, DORVA_2.DTA and DORVACON.FIG must be present or");
  screen.Print(5, 3, "File not Found error will be shown");
  screen.Print(7, 3, "Examples: C:\\FIELDDAY");
  screen.Print(8, 13, "A:");
  screen.Print(9, 13, "D:\\CONTEST\\1990");
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kDouble, {18, 15, 22, 66});
  // The dividing row goes over the sides of the box and so must follow DrawBox; its 50 characters
  // fill columns 16 to 65.
  screen.PutChar(20, 15, 199);
  screen.Print(20, 16, std::string(50, static_cast<char>(196)));
  screen.PutChar(20, 66, 182);
  screen.SetColor(kYellow, kBlack);
  screen.Print(19, 16, " Please print out and read all the documentation. ");
  screen.Print(21, 16, "         Have you run the set-up program?         ");
  screen.Print(13, 7, "Which PATH?");
}

}  // namespace

std::string AskForPath(Platform& platform) {
  while (true) {
    // Redrawn on each pass, so the answer line starts clean after a beep.
    DrawPathScreen(platform.screen);
    std::string typed = EditLine(platform, 13, 19, kPathLine).text;
    if (!typed.empty()) return typed;
    platform.speaker.Beep();
  }
}

AfterEntry ChangePath(Platform& platform, ReportsSession& session) {
  session.path = AskForPath(platform);
  return AfterEntry::kSamePage;
}

}  // namespace dorva
