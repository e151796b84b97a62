// The point schedule: eleven lettered lines, the value of each at column 50,
// and a question on row 21 for the letter pressed. The screen is drawn
// again after every answer.
#include "logger/point_schedule.h"

#include <array>
#include <string>

#include "common/text.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/number_input.h"

namespace dorva {

namespace {

constexpr int kQuestionRow = 21;

// The lines (B) to (I): the point value of a mode, by its place in
// OwnScoring's order VOICE, CW, RTTY, PACKET, SSTV, ASCII, AMTOR, extra.
struct ModeLine {
  char key;
  const char* label;
  // Index into OwnScoring's point_values, which differs from the line's place on the screen:
  // PACKET is line (H) but index 3, while SSTV is line (E) and index 4.
  size_t mode;
  const char* suffix;
  const char* question;
};

// The order here is the screen order: entry i is drawn on row 6 + i, so (B) stands on row 6 and
// (I) on row 13. A ninth entry would land on row 14, where (J) is drawn.
constexpr std::array<ModeLine, 8> kModeLines = {{
    {'B', "(B) Point Value of the VOICE Contacts", 0, " Points     ",
     "How much will each VOICE contact be worth ? "},
    {'C', "(C) Point Value of the CW Contacts", 1, " Points     ",
     "How much will each CODE contact be worth ? "},
    {'D', "(D) Point Value of the RTTY Contacts", 2, " Points     ",
     "How much will each RTTY contact be worth ? "},
    {'E', "(E) Point Value of the SSTV Contacts", 4, " Points      ",
     "How much will each SSTV contact be worth ? "},
    {'F', "(F) Point Value of the ASCII Contacts", 5, " Points       ",
     "How much will each ASCII contact be worth ? "},
    {'G', "(G) Point Value of the AMTOR Contacts", 6, " Points      ",
     "How much will each AMTOR contact be worth ? "},
    {'H', "(H) Point Value of the PACKET Contacts", 3, " Points      ",
     "How much will each PACKET contact be worth ? "},
    {'I', "(I) Point Value of the EXTRA Contacts", 7, " Points      ",
     "How much will each EXTRA contact be worth ? "},
}};

void DrawSchedule(Screen& screen, OwnScoring& own) {
  screen.Clear();
  // Drawing also changes the scoring: a multiplier of 0 is stored as 1, even when the operator
  // leaves without answering anything, since the screen is drawn once before the first key.
  if (own.multiplier == 0) own.multiplier = 1;
  TitledFrame(screen, "BONUS POINTS & MULTIPLIERS");
  // One tee, 78 line characters and one tee fill the 80 columns, so the rule joins both sides of
  // the frame.
  screen.Print(18, 1, "\xC3" + std::string(78, '\xC4') + "\xB4");
  screen.SetColor(kYellow, kBlack);
  screen.Print(5, 5, "(A) Total Bonus Points");
  screen.Print(5, 50, NumberText(own.bonus) + " Points     ");
  for (size_t i = 0; i < kModeLines.size(); ++i) {
    const ModeLine& line = kModeLines[i];
    int row = 6 + static_cast<int>(i);
    screen.Print(row, 5, line.label);
    screen.Print(row, 50, NumberText(own.point_values[line.mode]) + line.suffix);
  }
  screen.Print(14, 5, "(J) Reset the multiplier");
  screen.Print(14, 50, NumberPrint(own.multiplier));
  screen.Print(15, 5, "(K) Return to contest");
  screen.Print(19, 3, "Press the letter of the catagory you wish to change");
}

// Null for a key that is none of (B) to (I); Answer handles (A) before this lookup and (J) after
// it, and the caller's loop takes (K).
const ModeLine* ModeLineOf(const Key& key) {
  for (const ModeLine& line : kModeLines) {
    if (key == Key::Letter(line.key)) return &line;
  }
  return nullptr;
}

int64_t AskPoints(Platform& platform, const char* question) {
  // The limits are symmetric, so a negative bonus or point value is within range and can serve as
  // a penalty.
  return AskWholeNumber(platform, kQuestionRow, 3, question, -kMostSchedulePoints, kMostSchedulePoints);
}

// The answer to the letter pressed; false for a key that asks nothing.
bool Answer(Platform& platform, const ContestName& contest, OwnScoring& own, const Key& key) {
  if (key == Key::Letter('A')) {
    if (contest.Is(ContestId::kFieldDay)) {
      platform.speaker.Beep();
      platform.speaker.Beep();
      // False, since nothing was asked or changed, so the caller waits for the next key without
      // drawing the screen again.
      return false;
    }
    own.bonus = AskPoints(platform, "How many BONUS points are you entitled to ? ");
    return true;
  }
  if (const ModeLine* line = ModeLineOf(key)) {
    own.point_values[line->mode] = AskPoints(platform, line->question);
    return true;
  }
  if (key == Key::Letter('J')) {
    int64_t multiplier = AskPoints(platform, "What will the multiplier be ? ");
    // The shared question also admits 0 and negative numbers, which would wipe out or reverse a
    // score. An answer of 1 or less beeps and is stored as 1: -5 becomes 1, while 3 stays 3.
    if (multiplier <= 1) {
      platform.speaker.Beep();
      multiplier = 1;
    }
    own.multiplier = multiplier;
    return true;
  }
  platform.speaker.Beep();
  return false;
}

}  // namespace

// Each answer goes straight into `own`, so (K) only leaves the screen and there is no way to drop
// the changes made so far. Writing them to disk is left to the caller.
void PointScheduleScreen(Platform& platform, const ContestName& contest, OwnScoring& own) {
  Screen& screen = platform.screen;
  DrawSchedule(screen, own);
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('K')) return;
    if (!Answer(platform, contest, own, key)) continue;
    screen.Print(kQuestionRow, 1, Blanks(80));
    DrawSchedule(screen, own);
  }
}

}  // namespace dorva
