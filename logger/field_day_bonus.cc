// The bonus screen: the categories (A) to (L) with their points at column
// 35, the total and the multiplier beside them, and a question on row 21
// for the letter pressed. Every category but the relay count is answered
// with one key; after an answer the screen is written again inside the
// frame that stays.
#include "logger/field_day_bonus.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "common/text.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/number_input.h"

namespace dorva {

namespace {

constexpr int kQuestionRow = 21;

// How a category's answer becomes its points.
enum class AnswerKind { kYesNo, kEmergencyPower, kRelay, kQst };

struct Category {
  const char* label;
  const char* question;
  AnswerKind kind;
  bool holdover;  // a category kept from 1988, said so on row 22
};

constexpr std::array<Category, 12> kCategories = {{
    {"(A) Packet Radio", "Do you qualify for the Packet Bonus (Y or N) ?", AnswerKind::kYesNo, false},
    {"(B) Emergency Power", "How many transmitters are on emergency power ?",
     AnswerKind::kEmergencyPower, false},
    {"(C) Media Publicity", "Does your station qualify for a Media Publicity bonus (Y or N) ?",
     AnswerKind::kYesNo, false},
    {"(D) Message Origination", "Did your station originate a qualifying message (Y or N) ?",
     AnswerKind::kYesNo, false},
    {"(E) Message Relay", "How many messages did your station relay? (10 Maximum) ",
     AnswerKind::kRelay, false},
    {"(F) Satellite QSO", "Does your station qualify for the Satellite contact bonus (Y or N) ?",
     AnswerKind::kYesNo, false},
    {"(G) Natural Power", "Does your station qualify for the Natural Power bonus (Y or N) ?",
     AnswerKind::kYesNo, false},
    {"(H) W1AW Message", "Did your station copy the special W1AW message (Y or N) ?",
     AnswerKind::kYesNo, false},
    {"(I) MARS Contact", "Did your station contact a MARS station (Y or N) ?", AnswerKind::kYesNo,
     true},
    {"(J) QST Contacts", "How many QST Stations have you contacted ?", AnswerKind::kQst, true},
    {"(K) Physical Location", "Does your station qualify for the Physical Location bonus (Y or N) ?",
     AnswerKind::kYesNo, false},
    {"(L) Information Booth",
     "Does your station qualify for the INFORMATION BOOTH bonus (Y or N) ?", AnswerKind::kYesNo,
     false},
}};

// The digit a key stands for, 0 for any other key.
int64_t DigitOf(const Key& key) {
  return key.IsChar() && key.Character() >= '0' && key.Character() <= '9' ? key.Character() - '0' : 0;
}

// The points of a category's answer: a category of one key takes the key
// pressed, the relay count (E) a typed number.
int64_t YesNoPoints(const Key& key) { return key == Key::Letter('Y') ? 100 : 0; }

int64_t EmergencyPowerPoints(const Key& key) { return 100 * DigitOf(key); }

int64_t RelayPoints(int64_t messages) { return std::min<int64_t>(10 * messages, 100); }

int64_t QstPoints(const Key& key) {
  int64_t n = DigitOf(key);
  if (n < 1) return 0;
  return n <= 9 ? 10 * n + 90 : 200;
}

int64_t MultiplierOfKey(const Key& key) {
  if (key == Key::Char('5')) return 5;
  if (key == Key::Char('2')) return 2;
  return 1;
}

void DrawBonusScreen(Screen& screen, FieldDayBonus& bonus, int64_t multiplier) {
  screen.SetColor(kYellow, kBlack);
  for (size_t i = 0; i < kCategories.size(); ++i) {
    int row = 4 + static_cast<int>(i);
    screen.Print(row, 5, kCategories[i].label);
    screen.Print(row, 35, NumberText(bonus.points[i]) + " Points     ");
  }
  screen.Print(16, 5, "(M) Change the Multiplier");
  screen.Print(17, 5, "(N) Return to the contest");
  bonus.total = std::accumulate(bonus.points.begin(), bonus.points.end(), int64_t{0});
  screen.Print(14, 55, "Total Bonus Points:" + NumberPrint(bonus.total));
  screen.Print(15, 55, "Your Multiplier is:" + NumberPrint(multiplier));
  screen.SetColor(kGreen, kBlack);
  screen.Print(20, 1, "\xC3" + std::string(78, '\xC4') + "\xB4");
  screen.SetColor(kYellow, kBlack);
  DrawBox(screen, BoxLines::kDouble, {4, 55, 9, 76});
  screen.Print(5, 57, "The contact points");
  screen.Print(6, 57, " have been preset");
  screen.Print(7, 57, "     VOICE=1");
  screen.Print(8, 57, "  ALL OTHERS=2");
  screen.Print(19, 3, "Press the letter of the catagory you wish to change.");
}

int64_t CategoryPoints(Platform& platform, const Category& category) {
  Screen& screen = platform.screen;
  if (category.kind == AnswerKind::kRelay) {
    // A count of messages is never negative; a count beyond the maximum
    // earns the maximum.
    return RelayPoints(AskWholeNumber(platform, kQuestionRow, 3, category.question, 0, 999'999'999));
  }
  screen.Print(kQuestionRow, 3, category.question);
  if (category.holdover) screen.Print(kQuestionRow + 1, 3, "This is a holdover from 1988");
  Key key = WaitKey(platform);
  switch (category.kind) {
    case AnswerKind::kEmergencyPower: return EmergencyPowerPoints(key);
    case AnswerKind::kQst: return QstPoints(key);
    default: return YesNoPoints(key);
  }
}

}  // namespace

void FieldDayBonusScreen(Platform& platform, FieldDayBonus& bonus, int64_t& multiplier) {
  Screen& screen = platform.screen;
  screen.Clear();
  TitledFrame(screen, "FIELD DAY BONUS POINTS");
  DrawBonusScreen(screen, bonus, multiplier);
  while (true) {
    Key key = WaitKey(platform);
    if (key == Key::Letter('N')) return;
    bool holdover = false;
    if (key == Key::Letter('M')) {
      screen.Print(kQuestionRow, 3, "Check the rules, which multiplier do you qualify for? (5, 2, or 1)");
      multiplier = MultiplierOfKey(WaitKey(platform));
    } else if (key.IsChar() && key.Character() >= 'A' && key.Character() <= 'L') {
      const Category& category = kCategories[key.Character() - 'A'];
      bonus.points[key.Character() - 'A'] = CategoryPoints(platform, category);
      holdover = category.holdover;
    } else {
      platform.speaker.Beep();
      continue;
    }
    screen.Print(kQuestionRow, 2, Blanks(78));
    if (holdover) screen.Print(kQuestionRow + 1, 2, Blanks(78));
    DrawBonusScreen(screen, bonus, multiplier);
  }
}

}  // namespace dorva
