// The "FIELD DAY BONUS POINTS" screen: the whole screen after a few
// answers, the points of every category's answers, the relay count's
// questions, the multiplier keys, the keys that only beep, and the
// multiplier kept in the contest header when the screen is left.
#include "logger/field_day_bonus.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/field_day.h"
#include "logger/options_menu.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

// Counts only the beeps among the recorded sounds: each comparison yields a bool that adds 0 or 1
// to n. Sounds of another kind do not disturb the tests that expect an exact number.
int Beeps(const Harness& h) {
  int n = 0;
  for (const auto& s : h.speaker.sounds) n += s.kind == RecordingSpeaker::Sound::kBeep;
  return n;
}

// Feeds one run of keys through the screen, then compares the drawn text, the stored points and a
// few colours. Because the text is compared as a whole, any change of wording or spacing in the
// screen has to be made in the expected picture too.
TEST(FieldDayBonusTest, ScreenAfterSomeAnswers) {
  Harness h;
  FieldDayBonus bonus;
  int64_t multiplier = 1;
  // The literals join into one string and are split only to show one choice each. A with y gives
  // 100, B with 4 gives 400, E with 15 is held to 100 and J with 3 gives 120, which makes 720. M
  // with 2 sets the multiplier and n leaves. Letters are mixed in case on purpose of coverage:
  // both cases must work.
  h.keys.Type("ay" "B4" "e15\r" "J3" "m2" "n");
  EXPECT_TRUE(h.Run([&] { FieldDayBonusScreen(h.platform, bonus, multiplier); }));
  testing::ExpectScreen(h, R"(
                            FIELD DAY BONUS POINTS
│                                                                              │
│                                                                              │
│   (A) Packet Radio               100 Points         ╔════════════════════╗   │
│   (B) Emergency Power            400 Points         ║ The contact points ║   │
│   (C) Media Publicity            0 Points           ║  have been preset  ║   │
│   (D) Message Origination        0 Points           ║      VOICE=1       ║   │
│   (E) Message Relay              100 Points         ║   ALL OTHERS=2     ║   │
│   (F) Satellite QSO              0 Points           ╚════════════════════╝   │
│   (G) Natural Power              0 Points                                    │
│   (H) W1AW Message               0 Points                                    │
│   (I) MARS Contact               0 Points                                    │
│   (J) QST Contacts               120 Points                                  │
│   (K) Physical Location          0 Points           Total Bonus Points: 720  │
│   (L) Information Booth          0 Points           Your Multiplier is: 2    │
│   (M) Change the Multiplier                                                  │
│   (N) Return to the contest                                                  │
│                                                                              │
│ Press the letter of the catagory you wish to change.                         │
├──────────────────────────────────────────────────────────────────────────────┤
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  // The slots follow the menu letters, A at 0 to L at 11, so the 120 for J sits at index 9. M and
  // N are commands and have no slot.
  EXPECT_EQ(bonus.points, (std::array<int64_t, 12>{100, 400, 0, 0, 100, 0, 0, 0, 0, 120, 0, 0}));
  EXPECT_EQ(bonus.total, 720);
  EXPECT_EQ(multiplier, 2);
  // Rows and columns count from 1. These three cells are the bracket of "(A)", the top left corner
  // of the box about contact points, and the left end of the line above the question area.
  EXPECT_EQ(h.Fg(4, 5), kYellow);
  EXPECT_EQ(h.Fg(4, 55), kYellow);
  EXPECT_EQ(h.Fg(20, 1), kGreen);
  EXPECT_EQ(Beeps(h), 0);
}

// Every category with its question and the points of a few answers.
TEST(FieldDayBonusTest, EachCategoryAsksAndScoresItsAnswer) {
  // Only the relay count in E ends with Enter; the other answers are a single key. The rows for B
  // agree with 100 points a transmitter, those for E with 10 a message up to 100, and those for J
  // with 100 for the first station and 10 for each further one, so 3 gives 120 and 9 gives 180.
  struct {
    char key;
    const char* question;
    bool holdover;
    const char* answer;
    int64_t points;
  } kCases[] = {
      {'A', "Do you qualify for the Packet Bonus (Y or N) ?", false, "Y", 100},
      {'A', "Do you qualify for the Packet Bonus (Y or N) ?", false, "N", 0},
      {'B', "How many transmitters are on emergency power ?", false, "4", 400},
      {'B', "How many transmitters are on emergency power ?", false, "9", 900},
      {'B', "How many transmitters are on emergency power ?", false, "X", 0},
      {'C', "Does your station qualify for a Media Publicity bonus (Y or N) ?", false, "y", 100},
      {'D', "Did your station originate a qualifying message (Y or N) ?", false, "Y", 100},
      {'D', "Did your station originate a qualifying message (Y or N) ?", false, "1", 0},
      {'E', "How many messages did your station relay? (10 Maximum) ", false, "7\r", 70},
      {'E', "How many messages did your station relay? (10 Maximum) ", false, "15\r", 100},
      {'E', "How many messages did your station relay? (10 Maximum) ", false, "0\r", 0},
      {'F', "Does your station qualify for the Satellite contact bonus (Y or N) ?", false, "Y", 100},
      {'G', "Does your station qualify for the Natural Power bonus (Y or N) ?", false, "Y", 100},
      {'H', "Did your station copy the special W1AW message (Y or N) ?", false, "Y", 100},
      {'I', "Did your station contact a MARS station (Y or N) ?", true, "Y", 100},
      {'J', "How many QST Stations have you contacted ?", true, "1", 100},
      {'J', "How many QST Stations have you contacted ?", true, "3", 120},
      {'J', "How many QST Stations have you contacted ?", true, "9", 180},
      {'J', "How many QST Stations have you contacted ?", true, "0", 0},
      {'K', "Does your station qualify for the Physical Location bonus (Y or N) ?", false, "Y", 100},
      {'L', "Does your station qualify for the INFORMATION BOOTH bonus (Y or N) ?", false, "Y", 100},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(1, c.key) + " " + c.answer);
    Harness h;
    FieldDayBonus bonus;
    int64_t multiplier = 1;
    std::string asked, holdover;
    // The question is on screen only while an answer is awaited, so it is copied between the two
    // keys and checked after the run. The strings are captured by reference and must outlive Run.
    h.keys.Press(c.key).Do([&] {
      asked = h.Text(21, 3, 77);
      holdover = h.Text(22, 3, 28);
    });
    // Once the answer is taken, both question rows must be blank between the borders, columns 2 to
    // 79.
    h.keys.Type(c.answer).Do([&] {
      EXPECT_EQ(h.Text(21, 2, 78), Blanks(78));
      EXPECT_EQ(h.Text(22, 2, 78), Blanks(78));
    });
    // When the answer itself is N, that first N goes to the question; this second one reaches the
    // menu and leaves the screen.
    h.keys.Press('N');
    EXPECT_TRUE(h.Run([&] { FieldDayBonusScreen(h.platform, bonus, multiplier); }));
    EXPECT_EQ(TrimRight(asked), TrimRight(c.question));
    EXPECT_EQ(holdover, c.holdover ? "This is a holdover from 1988" : Blanks(28));
    EXPECT_EQ(bonus.points[c.key - 'A'], c.points);
    // With the slot already checked, an equal sum over all twelve shows that the answer added no
    // points elsewhere. The int64_t{0} start keeps the sum in 64 bits.
    EXPECT_EQ(std::accumulate(bonus.points.begin(), bonus.points.end(), int64_t{0}), c.points);
    EXPECT_EQ(bonus.total, c.points);
    // Category A is on row 4 and each letter is one row lower, so E is read from row 8. Only as
    // many columns are read as the number has digits.
    EXPECT_EQ(h.Text(4 + c.key - 'A', 35, static_cast<int>(NumberText(c.points).size())),
              NumberText(c.points));
    EXPECT_EQ(multiplier, 1);
  }
}

// The relay count is typed: an answer that is no whole number, a negative
// count and a count too long to read are asked for again, the last two with
// a beep; a count beyond ten earns the hundred points of ten.
TEST(FieldDayBonusTest, RelayCountIsAskedAgainUntilItIsACount) {
  // The first row sends a word, then a bare Enter, then 7 for 70 points. In the last, twenty nines
  // exceed the largest int64_t, which has nineteen digits, and cost one beep; 1000 is then
  // accepted and held to 100.
  struct {
    const char* answers;
    int64_t points;
    int beeps;
  } kCases[] = {
      {"seven\r\r7\r", 70, 0},
      {"-3\r2\r", 20, 1},
      {"99999999999999999999\r1000\r", 100, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answers);
    Harness h;
    FieldDayBonus bonus;
    int64_t multiplier = 1;
    h.keys.Press('E').Type(c.answers).Press('N');
    EXPECT_TRUE(h.Run([&] { FieldDayBonusScreen(h.platform, bonus, multiplier); }));
    EXPECT_EQ(bonus.points[4], c.points);
    EXPECT_EQ(Beeps(h), c.beeps);
  }
}

// The multiplier starts at 2, so the rows for 3 and Y show that a key other than 5 or 2 sets it to
// 1 and does not leave the old value standing.
TEST(FieldDayBonusTest, MultiplierKeys) {
  struct {
    char key;
    int64_t multiplier;
  } kCases[] = {{'5', 5}, {'2', 2}, {'1', 1}, {'3', 1}, {'Y', 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    Harness h;
    FieldDayBonus bonus;
    int64_t multiplier = 2;
    std::string asked;
    h.keys.Press('M').Do([&] { asked = h.Text(21, 3, 66); }).Press(c.key).Press('N');
    EXPECT_TRUE(h.Run([&] { FieldDayBonusScreen(h.platform, bonus, multiplier); }));
    EXPECT_EQ(asked, "Check the rules, which multiplier do you qualify for? (5, 2, or 1)");
    EXPECT_EQ(multiplier, c.multiplier);
    // Column 74 is the blank before the digit: the number is printed with a space on either side,
    // as in " 5 ".
    EXPECT_EQ(h.Text(15, 74, 3), NumberPrint(c.multiplier));
  }
}

// Answers kept from an earlier visit are shown and summed again.
TEST(FieldDayBonusTest, TotalIsRecomputedWhenTheScreenIsDrawn) {
  Harness h;
  FieldDayBonus bonus;
  bonus.points[0] = 100;
  bonus.points[11] = 100;
  // A deliberately wrong total: the two kept answers, in the first and last slots, make 200, and
  // no category is answered, so drawing alone must replace the 5.
  bonus.total = 5;
  int64_t multiplier = 5;
  h.keys.Press('N');
  EXPECT_TRUE(h.Run([&] { FieldDayBonusScreen(h.platform, bonus, multiplier); }));
  EXPECT_EQ(bonus.total, 200);
  EXPECT_EQ(h.Text(14, 55, 24), "Total Bonus Points: 200 ");
  EXPECT_EQ(h.Text(15, 55, 22), "Your Multiplier is: 5 ");
}

TEST(FieldDayBonusTest, OtherKeysBeepAndWaitAgain) {
  Harness h;
  FieldDayBonus bonus;
  int64_t multiplier = 1;
  uint64_t generation = 0;
  // The generation is noted once the screen is drawn and waiting. O, 9, the space and F1 then give
  // the four beeps, and an unchanged generation afterwards shows that none of them touched the
  // screen.
  h.keys.Do([&] { generation = h.screen.generation(); }).Type("O9 ").Ext(scan::F(1));
  h.keys.Do([&] { EXPECT_EQ(h.screen.generation(), generation); }).Press('n');
  EXPECT_TRUE(h.Run([&] { FieldDayBonusScreen(h.platform, bonus, multiplier); }));
  EXPECT_EQ(Beeps(h), 4);
}

// P in the options menu of a Field Day contest opens the bonus screen; on
// leaving it the header holds the new multiplier in its slot.
TEST(FieldDayBonusTest, MultiplierIsKeptInTheContestHeader) {
  Harness h;
  LoggerState state;
  state.data_dir = h.DataDir();
  state.settings.own_call = "W1AW";
  state.settings.contest = "FIELD DAY";
  state.settings.exch2_name = "CLASS";
  state.settings.exch3_name = "SECTION";
  ASSERT_EQ(WriteContestHeader(h.platform, state.data_dir, state.settings), FileOutcome::kOk);
  std::string path = HeaderPath(h.platform, state.data_dir);
  // Checks the starting point: fd_multiplier was left at its default, and the header stores it as
  // text, padded with blanks to four characters at offset 102. Without this the later "5   " would
  // not prove a change.
  ASSERT_EQ(h.FileBytes(path).substr(102, 4), "1   ");

  std::string title;
  // The title is read as the bonus screen waits for its first key. A and Y earn 100, M and 5 set
  // the multiplier, N goes back to the options menu, and the space is left for that menu.
  h.keys.Press('p').Do([&] { title = h.Text(1, 29, 22); }).Type("AYM5N").Press(' ');
  EXPECT_TRUE(h.Run([&] { RunOptionsMenu(h.platform, state); }));
  EXPECT_EQ(title, "FIELD DAY BONUS POINTS");
  EXPECT_EQ(state.settings.fd_multiplier, 5);
  EXPECT_EQ(state.score.field_day.total, 100);
  std::string header = h.FileBytes(path);
  // The size is asserted before the slots are read, since substr throws when its start lies past
  // the end.
  ASSERT_EQ(header.size(), static_cast<size_t>(kHeaderLength));
  EXPECT_EQ(header.substr(102, 4), "5   ");
  // The contest name at offset 10 must survive, which shows that storing the multiplier left this
  // other field as it was.
  EXPECT_EQ(header.substr(10, 26), Fit("FIELD DAY", 26));
}

}  // namespace
}  // namespace dorva
