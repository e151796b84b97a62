// Duplicate detection: the key forms of the named contests and the duping
// rules, switching checking on and off, the search figure, and a table that
// keeps going past 5001 contacts.
#include "logger/dupes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/text.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

struct Cell {
  int band;
  int mode;
};

class DupesTest : public ::testing::Test {
 protected:
  // Builds the key of `call` on a band and mode and checks it; a contact
  // that is not a duplicate is stored and counted, as writing it would.
  bool Work(const std::string& call, Cell at) {
    state.chart.band_code = at.band;
    state.chart.mode_code = at.mode;
    dupe_key = BuildDupeKey(state.settings, state.chart, call, state.checking_dupes);
    bool dupe = WorkedBefore(h.platform, state.tallies, dupe_key, state.checking_dupes);
    if (dupe) {
      dupe_key.clear();
    } else {
      state.tallies.dupes.Store(state.tallies.contact_count, dupe_key);
      ++state.tallies.contact_count;
    }
    return dupe;
  }

  Harness h;
  LoggerState state;
  std::string dupe_key;
};

constexpr Cell k20Cw{13, 18};
constexpr Cell k20Voice{13, 12};
constexpr Cell k20Rtty{13, 24};
constexpr Cell k40Cw{15, 18};
constexpr Cell k40Voice{15, 12};

TEST_F(DupesTest, KeyFormsOfContestsAndRules) {
  struct {
    const char* name;
    const char* contest;
    DupingRule rule;
    Cell first, second;
    const char* second_key;
    bool dupe;
  } kCases[] = {
      {"Field Day: other mode is new", "FIELD DAY", DupingRule::kNone, k20Cw, k20Voice, "1312W1AW", false},
      {"Field Day: same band and mode", "FIELD DAY", DupingRule::kNone, k20Cw, k20Cw, "1318W1AW", true},
      {"Sweepstakes keys band and mode", "NOVEMBER SWEEPSTAKES", DupingRule::kNone, k20Cw, k20Voice, "1312W1AW", false},
      {"CQ WW: other mode is a dupe", "CQ WORLDWIDE DX CONTEST", DupingRule::kNone, k20Cw, k20Voice, "1300W1AW", true},
      {"CQ WW: other band is new", "CQ WORLDWIDE DX CONTEST", DupingRule::kNone, k20Cw, k40Cw, "1500W1AW", false},
      {"rule 1 dupes everything", "MY CONTEST", DupingRule::kEverything, k20Cw, k40Voice, "0000W1AW", true},
      {"rule 2: other mode is a dupe", "MY CONTEST", DupingRule::kBandOnly, k20Cw, k20Voice, "1300W1AW", true},
      {"rule 3: other band is a dupe", "MY CONTEST", DupingRule::kModeOnly, k20Cw, k40Cw, "0018W1AW", true},
      {"rule 3: other mode is new", "MY CONTEST", DupingRule::kModeOnly, k20Cw, k20Rtty, "0024W1AW", false},
      {"rule 4 dupes nothing", "MY CONTEST", DupingRule::kNothing, k20Cw, k20Cw, "1300W1AW", false},
      {"a generic contest named FIELD DAY keys as Field Day", "FIELD DAY", DupingRule::kEverything, k20Cw, k20Voice,
       "1312W1AW", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    h.speaker.sounds.clear();
    state = LoggerState();
    state.settings.contest = c.contest;
    state.settings.duping_rule = c.rule;
    EXPECT_FALSE(Work("W1AW", c.first));
    EXPECT_EQ(Work("W1AW", c.second), c.dupe);
    EXPECT_EQ(dupe_key, c.dupe ? "" : c.second_key);
    EXPECT_EQ(state.tallies.contact_count, c.dupe ? 1 : 2);
    EXPECT_EQ(h.ErrorTones(), c.dupe ? 1 : 0);
    if (c.dupe) {
      EXPECT_EQ(h.Text(12, 63, 17), "  WORKED BEFORE  ");
      EXPECT_EQ(h.Fg(12, 63), kBlinkRed);
    } else {
      EXPECT_EQ(state.tallies.dupes.Entry(1), c.second_key);
    }
    h.screen.Clear();
  }
}

TEST_F(DupesTest, RuleFourSwitchesCheckingOffAtEveryContact) {
  state.settings.contest = "MY CONTEST";
  state.settings.duping_rule = DupingRule::kNothing;
  EXPECT_FALSE(Work("W1AW", k20Cw));
  EXPECT_FALSE(state.checking_dupes);
  state.checking_dupes = true;  // F5 switches it on ...
  EXPECT_FALSE(Work("W1AW", k20Cw));  // ... until the next contact
  EXPECT_FALSE(state.checking_dupes);
  EXPECT_EQ(state.tallies.dupes.Entry(1), "1300W1AW");
}

TEST_F(DupesTest, CheckingOffLetsARepeatThroughButStoresItsKey) {
  state.settings.contest = "FIELD DAY";
  EXPECT_FALSE(Work("W1AW", k20Cw));
  state.checking_dupes = false;
  EXPECT_FALSE(Work("W1AW", k20Cw));
  EXPECT_EQ(state.tallies.dupes.Entry(1), "1318W1AW");
  state.checking_dupes = true;
  EXPECT_TRUE(Work("W1AW", k20Cw));
}

TEST_F(DupesTest, SearchFigureShowsTheLastEntryLookedAt) {
  state.settings.contest = "FIELD DAY";
  h.screen.Print(23, 75, "XXXXX");
  EXPECT_FALSE(Work("W1AW", k20Cw));
  // The first contact searches nothing; the key goes to entry 0.
  EXPECT_EQ(state.tallies.dupes.Entry(0), "1318W1AW");
  EXPECT_EQ(h.Text(23, 75, 5), "X    ");

  for (int i = 1; i < 125; ++i) ASSERT_FALSE(Work("K" + std::to_string(i), k20Cw));
  EXPECT_EQ(state.tallies.contact_count, 125);
  EXPECT_TRUE(Work("K57", k20Cw));
  EXPECT_EQ(h.Text(23, 75, 4), " 50 ");  // entry 57, in tens
  // A new station: " 120" for entry 124, then 4 blanks from column 76.
  EXPECT_FALSE(Work("N1NEW", k20Cw));
  EXPECT_EQ(h.Text(23, 75, 5), Blanks(5));
}

TEST_F(DupesTest, TableGrowsPastFiveThousandAndOneContacts) {
  state.settings.contest = "CQ WORLDWIDE DX CONTEST";
  for (int64_t i = 0; i < 5001; ++i) state.tallies.dupes.Store(i, "1300K" + std::to_string(i));
  state.tallies.contact_count = 5001;
  EXPECT_FALSE(Work("W1AW", k20Cw));
  EXPECT_EQ(state.tallies.dupes.Entry(5001), "1300W1AW");
  EXPECT_TRUE(Work("W1AW", k20Voice));
  EXPECT_EQ(h.Text(23, 75, 5), " 5000");
  EXPECT_TRUE(Work("K0", k20Cw));
}

TEST_F(DupesTest, TwelveCharacterCallIsStillFound) {
  state.settings.contest = "FIELD DAY";
  EXPECT_FALSE(Work("KB1ABCDEFGHI", k20Cw));
  EXPECT_EQ(state.tallies.dupes.Entry(0), "1318KB1ABCDEFGHI");
  EXPECT_TRUE(Work("KB1ABCDEFGHI", k20Cw));
  // A call differing only in its last character is another station.
  EXPECT_FALSE(Work("KB1ABCDEFGHJ", k20Cw));
}

TEST_F(DupesTest, AbandonedContactLeavesNoEntry) {
  state.settings.contest = "FIELD DAY";
  EXPECT_FALSE(Work("W1AW", k20Cw));
  // Checked, but the exchange was abandoned: nothing is stored or counted.
  std::string key = BuildDupeKey(state.settings, state.chart, "K1ABC", state.checking_dupes);
  EXPECT_FALSE(WorkedBefore(h.platform, state.tallies, key, state.checking_dupes));
  EXPECT_EQ(state.tallies.dupes.size(), 1);
  EXPECT_EQ(state.tallies.dupes.Entry(1), "");
  EXPECT_FALSE(Work("K1ABC", k20Cw));
  EXPECT_EQ(state.tallies.dupes.Entry(1), "1318K1ABC");
}

// The index must answer exactly as a scan of the entries would: the first
// entry below the count holding the key. Random appends, gaps, overwrites
// (an abandoned contact's entry taken by the next one) and few distinct keys,
// so chains grow long, heads move and buckets are freed and reused.
TEST(DupeTableTest, IndexAnswersAsAScanOfTheEntries) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    DupeTable table;
    std::vector<std::string> model;
    const int distinct = 1 + round * 7;
    auto key_of = [&](int n) { return n == 0 ? std::string() : "13" + std::to_string(n) + "K"; };
    for (int step = 0; step < 3000; ++step) {
      int64_t index = static_cast<int64_t>(model.size());
      int choice = static_cast<int>(random() % 10);
      if (choice < 3 && !model.empty()) index = static_cast<int64_t>(random() % model.size());
      if (choice == 9) index += static_cast<int64_t>(random() % 5);
      std::string key = key_of(static_cast<int>(random() % distinct));
      table.Store(index, key);
      if (index >= static_cast<int64_t>(model.size())) model.resize(static_cast<size_t>(index) + 1);
      model[static_cast<size_t>(index)] = key;
      ASSERT_EQ(table.size(), static_cast<int64_t>(model.size()));
      std::string probe = key_of(static_cast<int>(random() % (distinct + 1)));
      int64_t count = static_cast<int64_t>(random() % (model.size() + 2));
      int64_t expected = -1;
      for (int64_t i = 0; i < count && i < static_cast<int64_t>(model.size()); ++i) {
        if (model[static_cast<size_t>(i)] == probe) {
          expected = i;
          break;
        }
      }
      ASSERT_EQ(table.Find(probe, count), expected) << "key '" << probe << "' below " << count;
    }
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(table.Entry(static_cast<int64_t>(i)), model[i]);
  }
}

// A block appended tells for each key whether an earlier entry, of the
// table or of the block, holds it: what Find below the key's own entry
// answers afterwards.
TEST(DupeTableTest, AppendTellsWhichKeysEarlierEntriesHold) {
  DupeTable table;
  table.Store(0, "1318W1AW");
  table.Store(1, "");
  const std::vector<std::string_view> keys = {"1312W1AW", "1318W1AW", "1312W1AW", "", "1318K1ABC", "1318W1AW"};
  std::vector<bool> held_before;
  table.Append(keys, &held_before);
  EXPECT_EQ(held_before, (std::vector<bool>{false, true, true, true, false, true}));
  for (size_t i = 0; i < keys.size(); ++i) {
    const int64_t entry = 2 + static_cast<int64_t>(i);
    EXPECT_EQ(table.Find(keys[i], entry) >= 0, held_before[i]) << i;
  }
  table.Append({}, &held_before);
  EXPECT_TRUE(held_before.empty());
}

// An entry keeps every character of a key of any length up to the full
// width, and a key one character apart is another key.
TEST(DupeTableTest, KeysOfEveryLengthKeepEveryCharacter) {
  DupeTable table;
  const std::string full = "1318KA1ABCDEFGHIJK";
  ASSERT_EQ(full.size(), DupeTable::kKeyWidth);
  for (size_t n = 0; n <= full.size(); ++n) table.Store(static_cast<int64_t>(n), full.substr(0, n));
  for (size_t n = 0; n <= full.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string key = full.substr(0, n);
    EXPECT_EQ(table.Entry(static_cast<int64_t>(n)), key);
    EXPECT_EQ(table.Find(key, table.size()), static_cast<int64_t>(n));
    for (size_t at = 0; at < n; ++at) {
      std::string other = key;
      other[at] = '#';
      EXPECT_EQ(table.Find(other, table.size()), -1) << other;
    }
  }
}

}  // namespace
}  // namespace dorva
