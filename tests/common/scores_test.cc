// The Field Day rule both programs score by: the points of each mode, a
// repeated key that scores nothing, and the score held at the limit of its
// integers.
#include "common/scores.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/catalogue.h"

namespace dorva {
namespace {

TEST(FieldDayRuleTest, PointsOfEachModeAndOfARepeat) {
  const struct {
    int mode;
    int64_t points;
  } kCases[] = {
      {12, 1},  // VOICE
      {18, 2},  // CODE
      {24, 2},  // RTTY
      {30, 2},  // PACK
      {36, 2},  // SSTV
      {43, 2},  // ASCII
      {50, 2},  // AMTOR
      {57, 2},  // the extra mode
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(ModeName(c.mode));
    EXPECT_EQ(FieldDayContactPoints(c.mode, false), c.points);
    EXPECT_EQ(FieldDayContactPoints(c.mode, true), 0);
  }
}

// A key scores the first time only, whatever trails it in its field; the
// mode is part of the key, so the same station on another mode scores
// again; an empty key never repeats.
TEST(FieldDayRuleTest, TallyScoresAKeyOnce) {
  const struct {
    const char* key;
    int mode;
    int64_t points;
  } kSteps[] = {
      {"1318W1AW", 18, 2},
      {"1312W1AW", 12, 1},
      {"1318W1AW          ", 18, 0},
      {"1318W1AW", 18, 0},
      {"1324W1AW", 24, 2},
      {"", 18, 2},
      {"", 18, 2},
      {"0418W1AW", 18, 2},
  };
  FieldDayTally tally;
  int64_t total = 0;
  for (const auto& step : kSteps) {
    SCOPED_TRACE(std::string("'") + step.key + "'");
    EXPECT_EQ(tally.Add(step.key, step.mode), step.points);
    total += step.points;
    EXPECT_EQ(tally.points(), total);
  }
  EXPECT_EQ(total, 11);
}

// A long log's keys: every one of 300,000 stations scores once, and each
// again, or one that begins like it, is told apart however many keys came
// between, past the first growths of the table and the first chunks of
// keys.
TEST(FieldDayRuleTest, TallyOfALongLogScoresEachKeyOnce) {
  constexpr int kStations = 300'000;
  FieldDayTally tally;
  for (int i = 0; i < kStations; ++i) ASSERT_EQ(tally.Add("1318W" + std::to_string(i), 18), 2) << i;
  for (int i = kStations - 1; i >= 0; i -= 7) {
    ASSERT_EQ(tally.Add("1318W" + std::to_string(i), 18), 0) << i;
    ASSERT_EQ(tally.Add("1318W" + std::to_string(i) + "X", 12), 1) << i;
  }
  EXPECT_EQ(tally.points(), int64_t{kStations} * 2 + (kStations + 6) / 7);
}

// The score in plain figures, and held at the limit where the product or
// the sum would wrap.
TEST(FieldDayRuleTest, ScoreInPlainFiguresAndAtTheLimit) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  constexpr int64_t k30 = int64_t{1} << 30;
  const struct {
    int64_t points, multiplier, bonus, score;
  } kCases[] = {
      {0, 1, 0, 0},
      {5, 2, 100, 110},
      {5, -2, 0, -10},
      {2 * k30, 2, 0, 4 * k30},
      {k30, k30, k30, k30 * k30 + k30},
      {kMost, 1, 0, kMost},
      {kMost / 2 + 1, 2, 0, kMost},
      {kMost / 5, 5, 5, kMost},
      {kMost / 2, -5, 0, -kMost},
      {10, 1, kMost, kMost},
      {10, 1, -kMost, -kMost + 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.points) + " " + std::to_string(c.multiplier) + " " + std::to_string(c.bonus));
    EXPECT_EQ(FieldDayScore(c.points, c.multiplier, c.bonus), c.score);
  }
}

}  // namespace
}  // namespace dorva
