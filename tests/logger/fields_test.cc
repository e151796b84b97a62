// The logger's field rules through the line editor, the text its screens
// read back, and the date and time a contact is stamped with.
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

// The last half second of a day and the first moment of the next, from the
// clock's reading to the date and time a contact carries.
TEST(ContactStampTest, DateTurnsOverAtTheEndOfEveryDay) {
  struct {
    double last_second;  // 23:59:59 UTC of the day
    const char* date_before;
    const char* date_after;
  } kCases[] = {
      {686275199.0, "30 Sep 1991", "01 Oct 1991"},
      {946684799.0, "31 Dec 1999", "01 Jan 2000"},
      {1798761599.0, "31 Dec 2026", "01 Jan 2027"},
      {1803859199.0, "28 Feb 2027", "01 Mar 2027"},
      {1835395199.0, "28 Feb 2028", "29 Feb 2028"},
      {1835481599.0, "29 Feb 2028", "01 Mar 2028"},
      {4107542399.0, "28 Feb 2100", "01 Mar 2100"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date_before);
    FakeTimeSource time(c.last_second + 0.5);
    Clock clock(time);
    ContactStamp before = StampOf(clock.Read());
    EXPECT_EQ(before.date, c.date_before);
    EXPECT_EQ(before.time, "2359");
    time.Advance(0.5);
    ContactStamp after = StampOf(clock.Read());
    EXPECT_EQ(after.date, c.date_after);
    EXPECT_EQ(after.time, "0000");
  }
}

}  // namespace
}  // namespace dorva
