// The check-off tables: sizes, the shared positions and their texts, which
// table each contest uses, and the exactness of a match.
#include "logger/check_off_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dorva {
namespace {

// Walks each table once, checking its length, that no text is repeated, and that each text stays
// inside rows 3 to 21 and columns 3 to 80. For kNone the expected size is 0, so the inner loop has
// nothing to check.
TEST(CheckOffTablesTest, SizesAndEveryShownTextOnce) {
  struct {
    CheckOffKind kind;
    size_t size;
  } kCases[] = {{CheckOffKind::kStates, 63},
                {CheckOffKind::kSections, 77},
                {CheckOffKind::kItuZones, 75},
                {CheckOffKind::kCqZones, 40},
                {CheckOffKind::kNone, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto table = CheckOffTable(c.kind);
    EXPECT_EQ(table.size(), c.size);
    std::set<std::string_view> shown;
    for (const auto& p : table) {
      // The insert reports false for a text already in the set, so a repeat fails here and is
      // printed.
      EXPECT_TRUE(shown.insert(p.shown).second) << p.shown;
      EXPECT_GE(p.row, 3);
      EXPECT_LE(p.row, 21);
      EXPECT_GE(p.column, 3);
      // The start column plus the length may reach 80 but not pass it: NFLD/LAB starts at column
      // 72 and has 8 characters, which gives exactly 80.
      EXPECT_LE(p.column + static_cast<int>(p.shown.size()), 80);
    }
  }
}

// Two texts can lead to one position, as NFLD and LAB do, yet the joined label NFLD/LAB is itself
// no match. Lower case, a trailing blank, an empty text and a leading zero as in 08 all fail, so
// zones are matched as text and not as numbers.
TEST(CheckOffTablesTest, TextsFindTheirPositionExactly) {
  struct {
    CheckOffKind kind;
    const char* text;
    const char* shown;  // nullptr when nothing matches
  } kCases[] = {
      {CheckOffKind::kStates, "CT", "CT"},
      {CheckOffKind::kStates, "NFLD", "NFLD/LAB"},
      {CheckOffKind::kStates, "LAB", "NFLD/LAB"},
      {CheckOffKind::kStates, "NFLD/LAB", nullptr},
      {CheckOffKind::kStates, "YUK", "YUKON"},
      {CheckOffKind::kStates, "YUKON", "YUKON"},
      {CheckOffKind::kStates, "EMA", nullptr},
      {CheckOffKind::kSections, "NWT", "YU/NWT"},
      {CheckOffKind::kSections, "YU", "YU/NWT"},
      {CheckOffKind::kSections, "YU/NWT", nullptr},
      {CheckOffKind::kSections, "ct", nullptr},
      {CheckOffKind::kSections, "CT ", nullptr},
      {CheckOffKind::kSections, "", nullptr},
      {CheckOffKind::kItuZones, "8", "8"},
      {CheckOffKind::kItuZones, "08", nullptr},
      {CheckOffKind::kItuZones, "75", "75"},
      {CheckOffKind::kItuZones, "76", nullptr},
      {CheckOffKind::kCqZones, "40", "40"},
      {CheckOffKind::kCqZones, "41", nullptr},
      {CheckOffKind::kNone, "CT", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    int at = CheckOffPositionOf(c.kind, c.text);
    // The null case is split off first because a null pointer must not be compared as text.
    if (c.shown == nullptr) {
      EXPECT_EQ(at, -1);
    } else {
      // An assertion that ends the test is needed here, since the next line uses the position as
      // an index and -1 would lie outside the table.
      ASSERT_GE(at, 0);
      EXPECT_EQ(CheckOffTable(c.kind)[at].shown, c.shown);
    }
  }
}

// Pins the order as well as the places. Indices count from 0, so zone 10 is entry 9 and zone 75 is
// entry 74; adding or moving an entry shifts the later ones.
TEST(CheckOffTablesTest, TableOrderAndPagePlaces) {
  auto states = CheckOffTable(CheckOffKind::kStates);
  EXPECT_EQ(states[0].shown, "CT");
  EXPECT_EQ(states[51].shown, "NFLD/LAB");
  EXPECT_EQ(states[51].column, 72);
  EXPECT_EQ(states[62].shown, "YUKON");
  EXPECT_EQ(states[62].row, 16);
  auto sections = CheckOffTable(CheckOffKind::kSections);
  EXPECT_EQ(sections[25].shown, "PR");
  EXPECT_EQ(sections[25].area, 3);  // call area 4
  EXPECT_EQ(sections[76].shown, "YU/NWT");
  auto itu = CheckOffTable(CheckOffKind::kItuZones);
  EXPECT_EQ(itu[9].column, 11);  // zone 10 one column left of 1-9
  EXPECT_EQ(itu[74].row, 11);
  EXPECT_EQ(itu[74].column, 67);
  auto cq = CheckOffTable(CheckOffKind::kCqZones);
  EXPECT_EQ(cq[9].column, 18);
  EXPECT_EQ(cq[39].row, 15);
  EXPECT_EQ(cq[39].column, 66);
}

// The whole contest name decides, not its sponsor or band: ARRL 10-METER uses the states but ARRL
// 160-METER the sections, while CQ 160-METER uses the states. A name that is not known, such as MY
// OWN CONTEST, gives kNone.
TEST(CheckOffTablesTest, ContestsAndTheirTables) {
  struct {
    const char* contest;
    CheckOffKind kind;
  } kCases[] = {
      {"ARRL RTTY ROUNDUP", CheckOffKind::kStates},
      {"CQ 160-METER CONTEST", CheckOffKind::kStates},
      {"ARRL 10-METER CONTEST", CheckOffKind::kStates},
      {"NOVEMBER SWEEPSTAKES", CheckOffKind::kSections},
      {"ARRL 160-METER CONTEST", CheckOffKind::kSections},
      {"NOVICE ROUNDUP", CheckOffKind::kSections},
      {"FIELD DAY", CheckOffKind::kSections},
      {"IARU HF WORLD CHAMPIONSHIP", CheckOffKind::kItuZones},
      {"CQ WORLDWIDE DX CONTEST", CheckOffKind::kCqZones},
      {"CQ WORLDWIDE RTTY CONTEST", CheckOffKind::kCqZones},
      {"JUNE VHF QSO PARTY", CheckOffKind::kNone},
      {"CQ PREFIX CONTEST", CheckOffKind::kNone},
      {"MY OWN CONTEST", CheckOffKind::kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contest);
    EXPECT_EQ(CheckOffKindOf(c.contest), c.kind);
  }
}

}  // namespace
}  // namespace dorva
