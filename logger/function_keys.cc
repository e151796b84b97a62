// The F1, F6 and F8 screens. The time off is measured on the seconds counter
// since midnight; a break across midnight finds the counter smaller than at
// its start and is a day longer than the plain difference.
#include "logger/function_keys.h"

#include <cmath>
#include <iterator>

#include "common/log_files.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/fields.h"
#include "logger/main_screen_layout.h"
#include "logger/message_area.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

constexpr const char* kHelpTitle = "MAIN SCREEN SELECTIONS - Available from the main screens only";

constexpr const char* kFirstHelpPage[] = {
    "F1 - Produces this screen",
    "F2 - Toggles to fix errors screen",
    "F3 - Toggles between Band/Mode chart and last 14 contacts listing",
    "F4 - Not used",
    "F5 - Toggles the duping feature ON & OFF",
    "F6 - Toggles Screen Saver or Time OFF feature",
    "F7 - Displays Score Sheet Summary (Some Contests)",
    "F8 - Change Sent Information",
    "F9 - Shows listing of Multipliers, Sections, Grid Squares, etc.",
    "F10- Displays the options menu",
};

struct PlacedText {
  int row, col;
  const char* text;
};
constexpr PlacedText kSecondHelpPage[] = {
    {3, 3, "/  - Entered as the last character in any exchange, will delete the item"},
    {4, 8, "in that exchange"},
    {6, 3, "// - Entered as the last two characters in any exchange, will delete the"},
    {7, 8, "entire entry line"},
    {9, 3, "BackSpace - Moves the cursor back one space"},
    {11, 3, "Del - Deletes the exchange, same as (/)"},
    {13, 3, "Del - From a blank exchange, goes back one exchange"},
    {15, 3, "Left Arrow - Moves the cursor back one space, same as BackSpace"},
    {21, 4, "Use the arrow keys to change the BAND or MODE. This feature only works when"},
    {22, 4, "the chart is in view so you know where you are."},
};

void HelpFrame(Screen& screen) {
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  TitledFrame(screen, kHelpTitle);
}

// --- Time off ---------------------------------------------------------------

constexpr double kSecondsPerDay = 86400;
constexpr double kBoxSeconds = 10;

// The box of the time-off screen, top to bottom; the middle of row 5 holds
// the time.
constexpr const char* kBoxRows[] = {
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA    DORVA    \xBA",
    "\xBA CONTEST LOG \xBA",
    "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6",
    "\xBA  Time  off  \xBA",
    "\xBA             \xBA",
    "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6",
    "\xBA  Press  F6  \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};

// Where the box stands and the colour of the next one.
struct BoxPlace {
  int colour = kLightBlue;
  int row = 2;
  int col = 0;
};

// Clears the screen and draws the box one step further on, in the next
// colour: 21 columns to the right, and two rows down when it would pass
// column 65.
void PlaceBox(Screen& screen, BoxPlace& box) {
  screen.Clear();
  screen.SetForeground(box.colour);
  box.colour = box.colour == kWhite ? kBlue : box.colour + 1;
  box.col += 21;
  if (box.col > 65) {
    box.col = 2;
    box.row += 2;
  }
  if (box.row > 15) box.row = 2;
  for (int i = 0; i < static_cast<int>(std::size(kBoxRows)); ++i) screen.Print(box.row + i, box.col, kBoxRows[i]);
}

// Seconds of the counter since midnight from `from` to `to`.
double SecondsBetween(double from, double to) {
  double elapsed = to - from;
  return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

// --- Sent information -------------------------------------------------------

constexpr int kSent2Frame = 56;
constexpr int kSent3Frame = 68;

// The serial template of a sent item: "XX" and five characters of the item
// when it begins with "#", exactly "XX" for "#" alone, else none.
std::string SentTemplate(const std::string& item, bool first_five) {
  if (!item.starts_with("#")) return "";
  if (item == "#") return "XX";
  return "XX" + (first_five || item.size() <= 5 ? item.substr(0, 5) : item.substr(item.size() - 5));
}

// One sent item read in its blinking frame at `frame` until something is
// typed; then the frame stops blinking.
std::string ReadSentItem(Platform& platform, int frame) {
  Screen& screen = platform.screen;
  while (true) {
    screen.SetColor(kYellow, kBlack);
    screen.Print(layout::kLabelRow, layout::kCallLabelCol, "CALL SIGN:");
    screen.SetColor(kBlinkMagenta, kBlack);
    screen.Print(layout::kInputRow, frame, "[      ]");
    screen.SetColor(kYellow, kBlack);
    EditResult edit = EditLine(platform, layout::kInputRow, frame + 1, kSentField);
    screen.SetColor(kGreen, kBlack);
    if (edit.end == EditEnd::kTooLong) ShowMessage(platform, "    TOO  LONG    ");
    // A cancelled or refused entry is no item either.
    std::string item = edit.end == EditEnd::kEnter ? TrimRight(edit.text) : "";
    if (!item.empty()) {
      screen.Print(layout::kInputRow, frame, "[");
      screen.Print(layout::kInputRow, frame + 7, "]");
      return item;
    }
    screen.Print(layout::kInputRow, frame + 1, Blanks(6) + "]");
  }
}

}  // namespace

void MainKeysHelp(Platform& platform) {
  Screen& screen = platform.screen;
  HelpFrame(screen);
  screen.SetColor(kYellow, kBlack);
  int row = 3;
  for (const char* line : kFirstHelpPage) {
    screen.Print(row, 3, line);
    row += 2;
  }
  WaitKey(platform);
  HelpFrame(screen);
  screen.Print(20, 1, "\xC3" + std::string(78, '\xC4') + "\xB4");
  screen.SetColor(kYellow, kBlack);
  for (const PlacedText& text : kSecondHelpPage) screen.Print(text.row, text.col, text.text);
  WaitKey(platform);
}

std::string TimeOffText(int64_t minutes, int64_t seconds) {
  std::string text = std::to_string(minutes) + ":" + ZeroPadded(seconds, 2);
  return text.size() < 5 ? "0" + text : text;
}

ContactRecord TimeOffRecordOf(const std::string& end, const std::string& start, int64_t minutes,
                              int64_t seconds) {
  ContactRecord record;
  record.call = kTimeOffCall;
  record.date = end;
  record.time = "FOR";
  record.band = start;
  record.mode = "TO";
  record.rcvd2 = std::to_string(minutes) + " M";
  record.rcvd3 = ZeroPadded(seconds, 2) + " S";
  return record;
}

void TimeOff(Platform& platform, const std::string& data_dir, FileOutcome& file_error) {
  Screen& screen = platform.screen;
  Clock& clock = platform.clock;
  std::string start_time = clock.TimeText().substr(0, 5);
  double start = clock.Timer();
  BoxPlace box;
  PlaceBox(screen, box);
  double placed = start;
  screen.ShowCursor(false);
  // The time off so far, shown in the box; the text in the box when F6
  // ends it is the one the record keeps.
  auto show_time = [&](double now) {
    auto elapsed = static_cast<int64_t>(std::floor(SecondsBetween(start, now)));
    screen.Print(box.row + 5, box.col + 5, TimeOffText(elapsed / 60, elapsed % 60));
    return elapsed;
  };
  while (true) {
    double now = clock.Timer();
    show_time(now);
    if (SecondsBetween(placed, now) > kBoxSeconds) {
      PlaceBox(screen, box);
      placed = now;
      continue;
    }
    if (platform.keys.Poll() == Key::F(6)) break;
  }
  std::string end_time = clock.TimeText().substr(0, 5);
  int64_t elapsed = show_time(clock.Timer());
  screen.SetColor(kYellow, kBlack);
  FileOutcome outcome = AppendContact(ContactLogPath(platform, data_dir),
                                      TimeOffRecordOf(end_time, start_time, elapsed / 60, elapsed % 60));
  if (outcome != FileOutcome::kOk) file_error = outcome;
}

std::string TemplateOfSerialSent(std::string_view sent, double number) {
  size_t digits = 0;
  while (digits < sent.size() && sent[digits] >= '0' && sent[digits] <= '9') ++digits;
  // Any sent text that merely starts with digits (a power of 1500, a
  // year) is no serial number unless they are the contact's own number.
  if (digits < 4 || number < 1 || ReadNumber(sent.substr(0, digits)) != number) return "";
  return "XX" + std::string(sent.substr(digits));
}

void ChangeSentInfo(Platform& platform, ContactInEntry& entry) {
  entry.sent2 = ReadSentItem(platform, kSent2Frame);
  entry.template2 = SentTemplate(entry.sent2, true);
  entry.sent3 = ReadSentItem(platform, kSent3Frame);
  entry.template3 = SentTemplate(entry.sent3, false);
}

}  // namespace dorva
