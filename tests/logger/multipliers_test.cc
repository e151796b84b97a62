// The multiplier list and the texts contests offer it: new and repeated
// texts, the flag, duping switched off, taking back a refused add, a list
// far past its old limit of 1001, and the section and prefix rules.
#include "logger/multipliers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorva {
namespace {

TEST(MultipliersTest, AddCountsEachTextOnceAndSetsTheFlag) {
  Multipliers m;
  struct {
    std::string text;
    bool duping;
    int prefix_band;
    bool added;
    int flag;
    int64_t count;
  } kCases[] = {
      {"CT", true, 0, true, 0, 1},
      {"CT", true, 0, false, 0, 1},
      {"EMA", false, 0, false, 0, 1},  // duping off adds nothing
      {"EMA", true, 0, true, 0, 2},
      {"08", true, 0, true, 8, 3},  // a zone's own number
      {GridMultiplierText(8, "FN31"), true, 0, true, 8, 4},
      {GridMultiplierText(9, "FN31"), true, 0, true, 9, 5},  // the same grid on another band
      {GridMultiplierText(8, "FN31"), true, 0, false, 0, 5},
      {"W1", true, 13, true, 13, 6},  // a prefix: the band it was first worked on
      {"W1", true, 15, false, 0, 6},
      {"", true, 0, false, 0, 6},  // an empty text names no multiplier
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AddMultiplier(m, c.text, c.duping, c.prefix_band), c.added);
    EXPECT_EQ(m.new_multiplier, c.flag);
    EXPECT_EQ(m.count, c.count);
  }
  EXPECT_EQ(m.texts.size(), 6u);
  EXPECT_EQ(m.texts[3], " 8\x01" "FN31");
  EXPECT_EQ(m.texts[4], " 9\x01" "FN31");
}

TEST(MultipliersTest, TakeBackUndoesOnlyTheLastAdd) {
  Multipliers m;
  AddMultiplier(m, "CT", true);
  AddMultiplier(m, "MA", true);
  TakeBackMultiplier(m);
  EXPECT_EQ(m.count, 1);
  EXPECT_EQ(m.new_multiplier, 0);
  // A second refusal of the same contact, or one after a repeat, takes
  // nothing more.
  TakeBackMultiplier(m);
  AddMultiplier(m, "CT", true);
  TakeBackMultiplier(m);
  EXPECT_EQ(m.count, 1);
  ASSERT_EQ(m.texts.size(), 1u);
  EXPECT_EQ(m.texts[0], "CT");
  // The refused text may be worked again where it counts.
  EXPECT_TRUE(AddMultiplier(m, "MA", true));
  EXPECT_EQ(m.count, 2);
}

TEST(MultipliersTest, ListGrowsPastAThousandAndOne) {
  Multipliers m;
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(AddMultiplier(m, "P" + std::to_string(i), true));
  EXPECT_EQ(m.count, 5000);
  EXPECT_FALSE(AddMultiplier(m, "P1001", true));
  EXPECT_TRUE(AddMultiplier(m, "P5000", true));
  EXPECT_EQ(m.texts.back(), "P5000");
}

// Texts taken back leave every other text listed, through a list that
// grows well past its index's first size: each kept text is a repeat, each
// taken-back one is new again.
TEST(MultipliersTest, TakingBackLeavesEveryOtherTextListed) {
  Multipliers m;
  std::vector<std::string> kept, taken_back;
  for (int i = 0; i < 400; ++i) {
    std::string text = "S" + std::to_string(i * 37);
    ASSERT_TRUE(AddMultiplier(m, text, true));
    if (i % 3 == 0) {
      TakeBackMultiplier(m);
      taken_back.push_back(text);
    } else {
      kept.push_back(text);
    }
    ASSERT_EQ(m.known.size(), m.texts.size());
  }
  EXPECT_EQ(m.texts, kept);
  for (const std::string& text : kept) EXPECT_FALSE(AddMultiplier(m, text, true)) << text;
  for (const std::string& text : taken_back) EXPECT_TRUE(AddMultiplier(m, text, true)) << text;
  EXPECT_EQ(m.count, 400);
  EXPECT_EQ(m.known.size(), 400u);
}

// The index alone, with texts taken out of the middle of their probe runs
// in any order: every text left is still found at its place.
TEST(TextIndexTest, ErasingAnyTextLeavesTheOthersFound) {
  std::vector<std::string> texts;
  TextIndex index;
  for (int i = 0; i < 300; ++i) {
    texts.push_back(std::to_string(i * 7919));
    index.Insert(i, texts);
  }
  std::vector<bool> erased(texts.size(), false);
  for (size_t i = 0; i < texts.size(); i += 3) {
    const size_t place = (i * 101) % texts.size();
    if (erased[place]) continue;
    index.Erase(static_cast<int64_t>(place), texts);
    erased[place] = true;
  }
  size_t left = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(index.Find(texts[i], texts), erased[i] ? -1 : static_cast<int64_t>(i)) << texts[i];
    left += !erased[i];
  }
  EXPECT_EQ(index.size(), left);
  EXPECT_EQ(index.Find("not listed", texts), -1);
}

TEST(MultipliersTest, SectionIsTheTextAfterTheLastBlankOrHyphen) {
  struct {
    const char* exchange;
    const char* section;
  } kCases[] = {
      {"A 91 CT", "CT"}, {"91-EMA", "EMA"}, {"CT91", "CT91"}, {"CT", "CT"},
      {"A-91 WMA", "WMA"}, {"91-", ""},     {"", ""},         {"- -", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.exchange);
    EXPECT_EQ(SectionOf(c.exchange), c.section);
  }
}

TEST(MultipliersTest, PrefixOfCallSigns) {
  struct {
    const char* call;
    const char* prefix;
  } kCases[] = {
      {"W1AW", "W1"},     {"K1ABC", "K1"},   {"WA2XYZ", "WA2"}, {"WA1ABC", "WA1"},
      {"KH6XX", "KH6"},   {"W1AW/3", "W3"},  {"W1AW/7", "W7"},  {"W1AW/P", "W1"},
      {"4U1ITU", "4U1"},  {"3D2AB", "3D2"},  {"9K2ZZ", "9K2"},  {"2E0ABC", "2E0"},
      {"KC4AAA  ", "KC4"},
      // Short and odd call signs still give a prefix.
      {"K1A", "K1"},      {"K1", "K1"},      {"K12", "K12"},    {"W", "   "},
      {"AB", "   "},      {"1", "  1"},      {"", "   "},        {"K???", "   "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(PrefixOf(c.call), c.prefix);
  }
}

}  // namespace
}  // namespace dorva
