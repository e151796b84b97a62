// The Field Day rule both programs score by: the points of each mode, a
// repeated key that scores nothing, and the score held at the limit of its
// integers.
#include "common/scores.h"

#include <gtest/gtest.h>

#include <functional>

#include <limits>
#include <string>
#include <vector>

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

// The points of a FieldDayTotal of a log of `records` records, every pass
// adding the same contacts: `add` adds them all, in the order of the log.
int64_t TotalOf(int64_t records, const std::function<std::string(int64_t)>& key_of,
                const std::function<void(FieldDayTotal&)>& add, int* passes = nullptr) {
  FieldDayTotal total(records, key_of);
  while (total.pass() < total.passes()) {
    add(total);
    total.EndPass();
  }
  if (passes != nullptr) *passes = total.passes();
  return total.points();
}

// The total of a whole log matches the tally contact by contact: the same
// steps as above, each record's key read back from its place in the log.
TEST(FieldDayRuleTest, TotalOfALogIsTheTallysSum) {
  const struct {
    const char* key;
    int mode;
  } kLog[] = {
      {"1318W1AW", 18}, {"1312W1AW", 12}, {"1318W1AW          ", 18}, {"1318W1AW", 18},
      {"1324W1AW", 24}, {"", 18},         {"", 18},                   {"0418W1AW", 18},
      {"1312W1AW", 12}, {"1312W1AW\0\0", 12},
  };
  const int64_t points = TotalOf(
      10, [&](int64_t r) { return std::string(kLog[r - 1].key); },
      [&](FieldDayTotal& total) {
        int64_t record = 0;
        for (const auto& contact : kLog) total.Add(++record, contact.key, contact.mode);
      });
  // 2 + 1 + 0 + 0 + 2 + 2 + 2 + 2 + 0 + 0
  EXPECT_EQ(points, 11);
}

// Two contacts whose hashes agree are told apart by the keys the log holds:
// a log whose second record was rewritten since it was added (as two keys
// that share a hash would read back) repeats nothing, and records left out
// of the total take no part in it.
TEST(FieldDayRuleTest, TotalComparesTheKeysTheLogHolds) {
  std::vector<int64_t> read;
  const int64_t points = TotalOf(
      9,
      [&](int64_t record) {
        read.push_back(record);
        return std::string(record == 7 ? "1318K1ABC" : "1318W1AW");
      },
      [](FieldDayTotal& total) {
        total.Add(3, "1318W1AW", 18);
        total.Add(7, "1318W1AW", 18);
        total.Add(9, "1312W1AW", 12);
      });
  EXPECT_EQ(points, 5);
  // Only the records of a hash that two contacts share are read, in the
  // order of the log.
  EXPECT_EQ(read, (std::vector<int64_t>{3, 7}));
}

// Long logs scored both ways, their repeats scattered and on either mode:
// the same points whether the total takes one pass or several, keeps words
// (up to the highest record number a word holds) or keys of a longer log,
// whether its words fill up with repeats of a few stations before the pass
// ends, and whether the keys it compares are read in one batch or several.
TEST(FieldDayRuleTest, TotalOfALongLogMatchesTheTally) {
  const struct {
    const char* what;
    int64_t records;   // the length of the log, which decides the passes
    int64_t last;      // the contacts are records last - contacts + 1 to last
    int64_t contacts;
    int64_t stations;  // the stations worked; 0 for a new one a record
    bool several_passes;
  } kCases[] = {
      {"several passes, up to the highest record number a word holds", FieldDayTotal::kMostRecords,
       FieldDayTotal::kMostRecords, 300'000, 0, true},
      {"a pass whose words fill with repeats of a few stations", 2'000, 100'000, 100'000, 500, false},
      {"a pass whose words fill with more stations than they hold", 1'000, 100'000, 100'000, 5'000, false},
      {"a pass of more repeats than one batch of keys settles", 100'000, 100'000, 100'000, 10'000, false},
      {"a log of more records than a word holds", FieldDayTotal::kMostRecords * 2, FieldDayTotal::kMostRecords * 2,
       50'000, 0, true},
  };
  for (const auto& c : kCases) {
    const int64_t first = c.last - c.contacts + 1;
    // One record in twenty works again the station of a record halfway back.
    auto key_of = [&](int64_t record) {
      const int64_t station = record % 20 == 19 ? first + (record - first) / 2 : record;
      return "1318W" + std::to_string(c.stations == 0 ? station : station % c.stations);
    };
    auto mode_of = [](int64_t record) { return record % 3 == 0 ? 12 : 18; };
    FieldDayTally tally;
    int64_t without_repeats = 0;
    for (int64_t record = first; record <= c.last; ++record) {
      tally.Add(key_of(record), mode_of(record));
      without_repeats += FieldDayContactPoints(mode_of(record), false);
    }
    int passes = 0;
    const int64_t points = TotalOf(
        c.records, key_of,
        [&](FieldDayTotal& total) {
          for (int64_t record = first; record <= c.last; ++record) total.Add(record, key_of(record), mode_of(record));
        },
        &passes);
    EXPECT_EQ(points, tally.points()) << c.what;
    EXPECT_EQ(passes > 1, c.several_passes) << c.what << ": " << passes << " passes";
    EXPECT_LT(points, without_repeats - c.contacts / 30) << c.what;
  }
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
