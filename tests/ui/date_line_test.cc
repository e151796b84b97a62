// The date and day-name routine and the centring of a text.
#include "ui/date_line.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

TEST(DateAndDayNameTest, DayNamesAndDateTexts) {
  struct {
    const char* system_date;
    const char* date_text;
    const char* day;
  } kCases[] = {
      {"09-17-1991", "17 Sep 1991", "TUESDAY"},
      {"01-01-2000", "01 Jan 2000", "SATURDAY"},
      {"02-29-1992", "29 Feb 1992", "SATURDAY"},
      {"12-22-2026", "22 Dec 2026", "TUESDAY"},
      {"03-01-2026", "01 Mar 2026", "SUNDAY"},
      // Either side of the end of a month, a year and February.
      {"09-30-1991", "30 Sep 1991", "MONDAY"},
      {"10-01-1991", "01 Oct 1991", "TUESDAY"},
      {"12-31-1999", "31 Dec 1999", "FRIDAY"},
      {"12-31-2026", "31 Dec 2026", "THURSDAY"},
      {"01-01-2027", "01 Jan 2027", "FRIDAY"},
      {"02-28-2027", "28 Feb 2027", "SUNDAY"},
      {"03-01-2027", "01 Mar 2027", "MONDAY"},
      {"02-28-2028", "28 Feb 2028", "MONDAY"},
      {"02-29-2028", "29 Feb 2028", "TUESDAY"},
      {"03-01-2028", "01 Mar 2028", "WEDNESDAY"},
      // 2100 is no leap year: 1 March follows 28 February.
      {"02-28-2100", "28 Feb 2100", "SUNDAY"},
      {"03-01-2100", "01 Mar 2100", "MONDAY"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.system_date);
    DateAndDay d = DateAndDayName(c.system_date);
    EXPECT_EQ(d.date_text, c.date_text);
    EXPECT_EQ(d.day_name, c.day);
  }
}

// For (71, 5) the exact start is 68.5, which goes to 68; for (40, 7) 36.5 goes to 36.
TEST(CentredColumnTest, HalvesGoToEven) {
  EXPECT_EQ(CentredColumn(40, 26), 27);
  EXPECT_EQ(CentredColumn(71, 4), 69);
  EXPECT_EQ(CentredColumn(71, 5), 68);
  EXPECT_EQ(CentredColumn(40, 7), 36);
}

}  // namespace
}  // namespace dorva
