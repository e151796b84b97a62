// The stored date of a contact read as a day: the order of the club's log
// and the days the rates and the board count from.
#include "common/stored_date.h"

#include <gtest/gtest.h>

#include <climits>

namespace dorva {
namespace {

TEST(StoredDateTest, OrderOfStoredDates) {
  const struct {
    const char* date;
    int64_t order;
  } kCases[] = {
      {"17 Sep 91", 19910917}, {"01 Jan 27", 20270101}, {"31 dec 49", 20491231}, {"01 Jan 50", 19500101},
      {" 29 Feb 28 ", 20280229},  // blanks around it
      {"1 Jan 27", INT64_MAX},    // a day of one digit is no stored date
      {"01 Jan 2027", INT64_MAX}, {"01 Foo 27", INT64_MAX}, {"0A Jan 27", INT64_MAX}, {"", INT64_MAX},
      {"09-17-91", INT64_MAX},  // the test disk's own form
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(DateOrder(c.date), c.order);
  }
}

TEST(StoredDateTest, DaysFromCivilCountsLeapDaysAndCenturies) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
  EXPECT_EQ(DaysFromCivil(2000, 3, 1) - DaysFromCivil(2000, 2, 28), 2);  // 2000 has a 29 February
  EXPECT_EQ(DaysFromCivil(2100, 3, 1) - DaysFromCivil(2100, 2, 28), 1);  // 2100 has none
  EXPECT_EQ(DaysFromCivil(2027, 1, 1) - DaysFromCivil(2026, 12, 31), 1);
}

}  // namespace
}  // namespace dorva
