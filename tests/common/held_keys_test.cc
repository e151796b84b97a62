// The other positions' records and keys as a late position holds them: the
// first record of a key names the position, an older version changes
// nothing, a correction moves a record to its new key, and a long run of
// takes agrees with a plain model of maps and lists while the tables grow
// and keys come and go; a million records cost at most 64 bytes each.
#include "common/held_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace dorva {
namespace {

TEST(HeldKeysTest, TakesAndWhereAKeyWasWorked) {
  struct Take {
    const char* station;
    int64_t record;
    const char* key;
    int64_t version;
    bool taken;
  };
  struct Case {
    const char* name;
    std::vector<Take> takes;
    const char* key;
    const char* worked_at;
  };
  const std::vector<Case> cases = {
      {"one record", {{"B", 1, "1318K1ABC", 1, true}}, "1318K1ABC", "B"},
      {"another band's key", {{"B", 1, "1318K1ABC", 1, true}}, "1418K1ABC", ""},
      {"the first of two positions", {{"C", 4, "1318K1ABC", 1, true}, {"B", 1, "1318K1ABC", 1, true}}, "1318K1ABC", "C"},
      {"the first corrected away",
       {{"C", 4, "1318K1ABC", 1, true}, {"B", 1, "1318K1ABC", 1, true}, {"C", 4, "1318K2XYZ", 2, true}},
       "1318K1ABC", "B"},
      {"a correction's new key", {{"B", 1, "1318K1ABC", 1, true}, {"B", 1, "1318K2XYZ", 2, true}}, "1318K2XYZ", "B"},
      {"a correction's old key", {{"B", 1, "1318K1ABC", 1, true}, {"B", 1, "1318K2XYZ", 2, true}}, "1318K1ABC", ""},
      {"an older form arriving late", {{"B", 1, "1318K2XYZ", 3, true}, {"B", 1, "1318K1ABC", 2, false}}, "1318K1ABC", ""},
      {"one version, the later entry", {{"B", 1, "1318K2XYZ", 3, true}, {"B", 1, "1318K1ABC", 3, true}}, "1318K1ABC", "B"},
      {"a repeat keeps its place",
       {{"C", 4, "1318K1ABC", 1, true}, {"B", 1, "1318K1ABC", 1, true}, {"C", 4, "1318K1ABC", 1, true}},
       "1318K1ABC", "C"},
      {"a record turned time-off", {{"B", 1, "1318K1ABC", 1, true}, {"B", 1, "", 2, true}}, "1318K1ABC", ""},
      {"a time-off record made a contact", {{"B", 1, "", 1, true}, {"B", 1, "1318K1ABC", 2, true}}, "1318K1ABC", "B"},
      {"a key of the field's whole width", {{"B", 1, "1318VE3ABC/VE9XYZ", 1, true}}, "1318VE3ABC/VE9XYZ", "B"},
      {"a key longer than the field is none", {{"B", 1, "1318VE3ABC/VE9XYZ", 1, true}}, "1318VE3ABC/VE9XYZQ", ""},
      {"the last record number", {{"B", 999999, "1318K1ABC", 1, true}}, "1318K1ABC", "B"},
      {"the highest version", {{"B", 1, "1318K1ABC", 999999999, true}, {"B", 1, "1318K2XYZ", 999999998, false}},
       "1318K1ABC", "B"},
  };
  for (const Case& c : cases) {
    HeldKeys held;
    for (const Take& take : c.takes) {
      EXPECT_EQ(held.Take(take.station, take.record, take.key, take.version), take.taken) << c.name;
    }
    EXPECT_EQ(held.WorkedAt(c.key), c.worked_at) << c.name;
  }
}

TEST(HeldKeysTest, RecordsAreCountedOnceAndPositionsBeyondTheMostAreNotHeld) {
  HeldKeys held;
  held.Take("B", 1, "1318K1ABC", 1);
  held.Take("B", 1, "1318K2XYZ", 2);
  held.Take("B", 2, "", 1);
  EXPECT_EQ(held.size(), 2);
  for (size_t k = 0; k < HeldKeys::kMostPositions - 1; ++k) {
    EXPECT_TRUE(held.Take("P" + std::to_string(k), 1, "1318K1ABC", 1));
  }
  EXPECT_FALSE(held.Take("ONEMORE", 1, "1318W9ONE", 1));
  EXPECT_EQ(held.WorkedAt("1318W9ONE"), "");
  EXPECT_EQ(held.WorkedAt("1318K1ABC"), "P0");
}

// A model of what is held: each record's key and version, and each key's
// records in the order they came to hold it.
struct Model {
  std::map<std::pair<std::string, int64_t>, std::pair<std::string, int64_t>> records;
  std::map<std::string, std::vector<std::pair<std::string, int64_t>>> keys;

  bool Take(const std::string& station, int64_t record, const std::string& key, int64_t version) {
    auto origin = std::make_pair(station, record);
    auto held = records.find(origin);
    if (held != records.end()) {
      if (version < held->second.second) return false;
      held->second.second = version;
      if (held->second.first == key) return true;
      auto& old = keys[held->second.first];
      std::erase(old, origin);
      if (old.empty()) keys.erase(held->second.first);
    }
    records[origin] = {key, version};
    if (!key.empty()) keys[key].push_back(origin);
    return true;
  }
  std::string WorkedAt(const std::string& key) const {
    auto found = keys.find(key);
    return found == keys.end() ? "" : found->second.front().first;
  }
};

// Few keys and records, so that keys are shared, moved and freed often; and
// many, so that every part of the tables grows several times while keys
// move and are freed.
TEST(HeldKeysTest, ALongRunOfTakesAgreesWithTheModel) {
  struct Case {
    int records, keys;
  };
  for (const Case c : {Case{3000, 2500}, Case{40000, 120000}}) {
    SCOPED_TRACE(c.keys);
    std::mt19937 random(2027);
    const std::vector<std::string> stations = {"A", "B", "C", "POS4", "Z9"};
    auto key_of = [](int k) { return k == 0 ? std::string() : "1318K" + std::to_string(k) + "X"; };
    HeldKeys held;
    Model model;
    const int probe_step = std::max(1, c.keys / 200);
    for (int step = 0; step < 200000; ++step) {
      const std::string& station = stations[random() % stations.size()];
      const int64_t record = 1 + static_cast<int64_t>(random() % static_cast<unsigned>(c.records));
      const std::string key = key_of(static_cast<int>(random() % static_cast<unsigned>(c.keys)));
      const int64_t version = static_cast<int64_t>(random() % 6);
      ASSERT_EQ(held.Take(station, record, key, version), model.Take(station, record, key, version)) << step;
      if (step % 97 == 0) {
        for (int k = 1; k < c.keys; k += probe_step) {
          ASSERT_EQ(held.WorkedAt(key_of(k)), model.WorkedAt(key_of(k))) << step;
        }
      }
    }
    EXPECT_EQ(held.size(), static_cast<int64_t>(model.records.size()));
    for (int k = 1; k < c.keys; ++k) ASSERT_EQ(held.WorkedAt(key_of(k)), model.WorkedAt(key_of(k))) << k;
  }
}

TEST(HeldKeysTest, AMillionRecordsCostAtMost64BytesEach) {
  HeldKeys held;
  const std::vector<std::string> stations = {"A", "B", "C", "D", "E"};
  for (int64_t k = 0; k < 1'000'000; ++k) {
    held.Take(stations[k % 5], k / 5 + 1, "1318N" + std::to_string(k) + "P", 1);
  }
  EXPECT_EQ(held.size(), 1'000'000);
  EXPECT_LE(held.MemoryBytes(), 64u * 1'000'000);
  EXPECT_EQ(held.WorkedAt("1318N999999P"), "E");
  EXPECT_EQ(held.WorkedAt("1318N1000000P"), "");
}

}  // namespace
}  // namespace dorva
