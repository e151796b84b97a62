// The "BONUS POINTS & MULTIPLIERS" screen of an operator's own contest: the
// whole screen after a few answers, each letter's question and the value it
// sets, answers that are no whole number or too large, the multiplier's
// lower bound, and the keys that only beep.
#include "logger/point_schedule.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

int Beeps(const Harness& h) {
  int n = 0;
  for (const auto& s : h.speaker.sounds) n += s.kind == RecordingSpeaker::Sound::kBeep;
  return n;
}

TEST(PointScheduleTest, ScreenAfterSomeAnswers) {
  Harness h;
  OwnScoring own;
  h.keys.Type("a250\rb2\rC3\rh-1\rj4\rk");
  EXPECT_TRUE(h.Run([&] { PointScheduleScreen(h.platform, "MY OWN TEST", own); }));
  testing::ExpectScreen(h, R"(
                          BONUS POINTS & MULTIPLIERS
│                                                                              │
│                                                                              │
│                                                                              │
│   (A) Total Bonus Points                        250 Points                   │
│   (B) Point Value of the VOICE Contacts         2 Points                     │
│   (C) Point Value of the CW Contacts            3 Points                     │
│   (D) Point Value of the RTTY Contacts          0 Points                     │
│   (E) Point Value of the SSTV Contacts          0 Points                     │
│   (F) Point Value of the ASCII Contacts         0 Points                     │
│   (G) Point Value of the AMTOR Contacts         0 Points                     │
│   (H) Point Value of the PACKET Contacts       -1 Points                     │
│   (I) Point Value of the EXTRA Contacts         0 Points                     │
│   (J) Reset the multiplier                      4                            │
│   (K) Return to contest                                                      │
│                                                                              │
│                                                                              │
├──────────────────────────────────────────────────────────────────────────────┤
│ Press the letter of the catagory you wish to change                          │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  EXPECT_EQ(own.bonus, 250);
  EXPECT_EQ(own.point_values, (std::array<int64_t, 8>{2, 3, 0, -1, 0, 0, 0, 0}));
  EXPECT_EQ(own.multiplier, 4);
  EXPECT_EQ(h.Fg(5, 5), kYellow);
  EXPECT_EQ(h.Fg(18, 1), kGreen);
  EXPECT_EQ(Beeps(h), 0);
}

// Each letter asks its question on row 21 and sets its own value, in the
// order VOICE, CW, RTTY, PACKET, SSTV, ASCII, AMTOR, extra of the score.
TEST(PointScheduleTest, EachLetterAsksItsQuestionAndSetsItsValue) {
  struct {
    char key;
    const char* question;
    int mode;  // -1: the bonus points
  } kCases[] = {
      {'A', "How many BONUS points are you entitled to ? ", -1},
      {'B', "How much will each VOICE contact be worth ? ", 0},
      {'C', "How much will each CODE contact be worth ? ", 1},
      {'D', "How much will each RTTY contact be worth ? ", 2},
      {'E', "How much will each SSTV contact be worth ? ", 4},
      {'F', "How much will each ASCII contact be worth ? ", 5},
      {'G', "How much will each AMTOR contact be worth ? ", 6},
      {'H', "How much will each PACKET contact be worth ? ", 3},
      {'I', "How much will each EXTRA contact be worth ? ", 7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    Harness h;
    OwnScoring own;
    std::string asked;
    h.keys.Press(c.key).Do([&] { asked = h.Text(21, 3, 77); }).Type("7\r");
    h.keys.Do([&] { EXPECT_EQ(h.Text(21, 2, 78), Blanks(78)); }).Press('K');
    EXPECT_TRUE(h.Run([&] { PointScheduleScreen(h.platform, "MY OWN TEST", own); }));
    EXPECT_EQ(TrimRight(asked), TrimRight(c.question));
    EXPECT_EQ(c.mode < 0 ? own.bonus : own.point_values[c.mode], 7);
    int64_t others = own.bonus + own.multiplier - 1;
    for (int64_t v : own.point_values) others += v;
    EXPECT_EQ(others, 7) << "only the one value changed";
    EXPECT_EQ(h.Text(19, 3, 51), "Press the letter of the catagory you wish to change");
  }
}

// An answer that is no whole number is asked for again; a whole number
// beyond the screen's range is refused with a beep, however many digits it
// has, and never wraps into another value.
TEST(PointScheduleTest, AnswerIsAskedAgainUntilItIsAWholeNumberInRange) {
  struct {
    const char* answers;
    int64_t value;
    int beeps;
  } kCases[] = {
      {"12.5\rabc\r\r 42 \r", 42, 0},
      {"4 2\r+9\r", 9, 0},
      {"1000000\r-1000000\r999999\r", 999999, 2},
      {"123456789012345678901234567890\r-999999\r", -999999, 1},
      {"0000000000005\r", 5, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answers);
    Harness h;
    OwnScoring own;
    h.keys.Press('B').Type(c.answers).Press('K');
    EXPECT_TRUE(h.Run([&] { PointScheduleScreen(h.platform, "MY OWN TEST", own); }));
    EXPECT_EQ(own.point_values[0], c.value);
    EXPECT_EQ(Beeps(h), c.beeps);
  }
}

TEST(PointScheduleTest, RefusedAnswerIsBlankedAndAskedInItsPlace) {
  Harness h;
  OwnScoring own;
  std::string asked_again;
  h.keys.Press('D').Type("twelve\r").Do([&] { asked_again = h.Text(21, 1, 80); });
  h.Run([&] { PointScheduleScreen(h.platform, "MY OWN TEST", own); });
  EXPECT_EQ(asked_again, "\xB3 " + Fit("How much will each RTTY contact be worth ? ", 77) + "\xB3");
}

TEST(PointScheduleTest, MultiplierOfOneOrLessBeepsAndBecomesOne) {
  struct {
    const char* answer;
    int64_t multiplier;
    int beeps;
  } kCases[] = {{"0\r", 1, 1}, {"-5\r", 1, 1}, {"1\r", 1, 1}, {"2\r", 2, 0}, {"3000\r", 3000, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    Harness h;
    OwnScoring own;
    own.multiplier = 7;
    h.keys.Press('J').Type(c.answer);
    const std::string shown = NumberPrint(c.multiplier);
    h.keys.Do([&] { EXPECT_EQ(h.Text(14, 50, static_cast<int>(shown.size())), shown); }).Press('K');
    EXPECT_TRUE(h.Run([&] { PointScheduleScreen(h.platform, "MY OWN TEST", own); }));
    EXPECT_EQ(own.multiplier, c.multiplier);
    EXPECT_EQ(Beeps(h), c.beeps);
  }
}

TEST(PointScheduleTest, MultiplierNeverSetStartsAtOne) {
  Harness h;
  OwnScoring own;
  h.keys.Press('K');
  EXPECT_TRUE(h.Run([&] { PointScheduleScreen(h.platform, "MY OWN TEST", own); }));
  EXPECT_EQ(own.multiplier, 1);
  EXPECT_EQ(h.Text(14, 50, 3), " 1 ");
}

// Field Day bonus points belong to the Field Day screen: A beeps twice and
// asks nothing. Any key without a line beeps once; neither draws again.
TEST(PointScheduleTest, KeysThatOnlyBeep) {
  struct {
    const char* contest;
    char key;
    int beeps;
  } kCases[] = {{"FIELD DAY", 'A', 2}, {"MY OWN TEST", 'Z', 1}, {"MY OWN TEST", '5', 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    Harness h;
    OwnScoring own;
    own.bonus = 30;
    uint64_t generation = 0;
    h.keys.Do([&] { generation = h.screen.generation(); }).Press(c.key);
    h.keys.Do([&] { EXPECT_EQ(h.screen.generation(), generation); }).Press('K');
    EXPECT_TRUE(h.Run([&] { PointScheduleScreen(h.platform, c.contest, own); }));
    EXPECT_EQ(Beeps(h), c.beeps);
    EXPECT_EQ(own.bonus, 30);
  }
}

}  // namespace
}  // namespace dorva
