// Band and mode texts, contest look-up and duplicate keys.
#include "common/catalogue.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

TEST(BandTest, NamesLabelsAndStoredTexts) {
  EXPECT_EQ(BandChartLabel(7), "1\xAC  Mtr");
  EXPECT_EQ(BandName(7), "1.25 Mtr");
  // The stored form is cut to seven characters, the width of the band field in the contact record.
  EXPECT_EQ(StoredBandText(BandName(7)), "1.2 Mtr");
  EXPECT_EQ(BandName(8), " 2 Mtr");
  EXPECT_EQ(StoredBandText(BandName(8)), "2 Mtr");
  // A text that is no band name comes back unchanged, trailing blank included.
  EXPECT_EQ(StoredBandText("902 Cm "), "902 Cm ");
  EXPECT_EQ(BandName(4), "23 Cm");
  EXPECT_EQ(BandName(17), "160 Mtr");
}

TEST(ModeTest, CodesNamesAndSteps) {
  EXPECT_EQ(ModeName(18), "CW");
  // Trailing blanks are ignored, so a mode can be looked up as it stands in its padded field.
  EXPECT_EQ(ModeCodeOf("CW   "), 18);
  EXPECT_EQ(ModeCodeOf("FM"), 57);
  EXPECT_EQ(ModeCodeOf("AMTOR"), 50);
  // Steps follow the list of modes rather than a fixed distance, and stay put at either end, 12
  // and 57.
  EXPECT_EQ(StepMode(36, +1), 43);
  EXPECT_EQ(StepMode(43, -1), 36);
  EXPECT_EQ(StepMode(12, -1), 12);
  EXPECT_EQ(StepMode(57, +1), 57);
}

TEST(ContestTest, LookUpByKeyAndName) {
  ASSERT_NE(ContestByKey('H'), nullptr);
  EXPECT_STREQ(ContestByKey('H')->exch2, "NR-PREC");
  EXPECT_STREQ(ContestByKey('H')->exch3, "CK-SECTION");
  EXPECT_EQ(ContestByKey('X'), nullptr);
  // Compares pointers: both look-ups must lead to the same entry. Names match exactly, so one
  // trailing blank already finds nothing.
  EXPECT_EQ(ContestByName("FIELD DAY"), ContestByKey('A'));
  EXPECT_EQ(ContestByName("FIELD DAY "), nullptr);
}

// A key is two digits of band, two of mode and the call, with 00 for a part that does not count.
// Band 13 and mode 18 give 1318, 1300, 0018 or 0000 before W1AW, depending on the contest or its
// rule.
TEST(DupeKeyTest, KeyFormsOfContestsAndRules) {
  struct {
    const char* contest;
    DupingRule rule;
    int band, mode;
    const char* key;
  } kCases[] = {
      {"FIELD DAY", DupingRule::kNone, 13, 18, "1318W1AW"},
      {"FIELD DAY", DupingRule::kNone, 13, 12, "1312W1AW"},
      {"CQ WORLDWIDE DX CONTEST", DupingRule::kNone, 13, 18, "1300W1AW"},
      {"NOVEMBER SWEEPSTAKES", DupingRule::kNone, 9, 12, "0912W1AW"},
      {"MY PARTY", DupingRule::kEverything, 13, 18, "0000W1AW"},
      {"MY PARTY", DupingRule::kBandOnly, 13, 18, "1300W1AW"},
      {"MY PARTY", DupingRule::kModeOnly, 13, 18, "0018W1AW"},
      {"MY PARTY", DupingRule::kNothing, 13, 18, "1300W1AW"},
      // A generic contest named like a built-in one takes its key form.
      {"FIELD DAY", DupingRule::kEverything, 13, 18, "1318W1AW"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.contest) + " rule " + static_cast<char>(c.rule));
    EXPECT_EQ(DupeKey("W1AW", c.band, c.mode, c.rule, c.contest), c.key);
  }
}

}  // namespace
}  // namespace dorva
