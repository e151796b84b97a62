// The logger's field rules through the line editor, and the text its
// screens read back.
#include "logger/fields.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

// The lengths are tried on both sides of the limit: 11 letters and Enter are accepted for the call
// sign, and a twelfth letter ends the edit as too long. The small letters typed must come back as
// capitals.
TEST(FieldRulesTest, EachFieldTakesItsLongestTextAndRefusesOneMore) {
  struct {
    const char* name;
    LineRules rules;
    size_t longest;
  } kCases[] = {
      {"call sign after its first character", kCallSignField, 11},
      {"received exchange after its first character", kExchangeField, 5},
      {"sent exchange", kSentField, 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Harness taken;
    taken.keys.Type(std::string(c.longest, 'a')).Enter();
    EditResult full = EditLine(taken.platform, 21, 9, c.rules);
    EXPECT_EQ(full.end, EditEnd::kEnter);
    EXPECT_EQ(full.text, std::string(c.longest, 'A'));

    Harness refused;
    // No Enter is queued here, so the extra letter alone has to end the edit.
    refused.keys.Type(std::string(c.longest + 1, 'a'));
    EXPECT_EQ(EditLine(refused.platform, 21, 9, c.rules).end, EditEnd::kTooLong);
  }
}

// Both answers begin with a typed space that FieldText must drop, leaving exactly 60 letters in
// the first.
TEST(FieldRulesTest, SetUpAnswersAreUpperCaseWithoutLimitAndThePathKeepsItsCase) {
  const std::string long_name(60, 'n');
  Harness setup;
  setup.keys.Type(" " + long_name).Enter();
  EXPECT_EQ(FieldText(EditLine(setup.platform, 11, 1, kSetupField)), std::string(60, 'N'));

  Harness path;
  path.keys.Type(" /home/Op/fd").Enter();
  EXPECT_EQ(FieldText(EditLine(path.platform, 15, 19, kPathField)), "/home/Op/fd");
}

}  // namespace
}  // namespace dorva
