// The UTC clock and its run-long offset.
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace dorva {
namespace {

TEST(ClockTest, TextsAndTimerAreUtc) {
  FakeTimeSource time(testing::kDefaultStart + 0.25);
  Clock clock(time);
  EXPECT_EQ(clock.DateText(), "09-17-1991");
  EXPECT_EQ(clock.TimeText(), "14:23:05");
  EXPECT_DOUBLE_EQ(clock.Timer(), 14 * 3600 + 23 * 60 + 5.25);
}

TEST(ClockTest, SettingDateAndTimeMovesOnlyTheOffset) {
  FakeTimeSource time(testing::kDefaultStart);
  Clock clock(time);
  EXPECT_TRUE(clock.SetDate("12/31/91"));
  EXPECT_EQ(clock.DateText(), "12-31-1991");
  EXPECT_EQ(clock.TimeText(), "14:23:05");
  // A time without seconds sets them to zero, so the 61 seconds added next run from 23:59:00 past
  // midnight to 00:00:01 and carry the date into the next year.
  EXPECT_TRUE(clock.SetTime("23:59"));
  EXPECT_EQ(clock.TimeText(), "23:59:00");
  time.Advance(61);
  EXPECT_EQ(clock.DateText(), "01-01-1992");
  EXPECT_EQ(clock.TimeText(), "00:00:01");
  EXPECT_DOUBLE_EQ(time.Now(), testing::kDefaultStart + 61);
}

// The year decides about 29 February: 1991 refuses it, 1992 takes it. The texts read after both
// loops show that a refused value leaves date and time as they were.
TEST(ClockTest, InvalidDatesAndTimesAreRefused) {
  FakeTimeSource time(testing::kDefaultStart);
  Clock clock(time);
  for (const char* bad : {"", "13/01/91", "02/30/1991", "1/2", "AB/CD/EF", "02-29-1991"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(clock.SetDate(bad));
  }
  for (const char* bad : {"", "24:00", "12:60", "7", "12:3x", "1:2:3:4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(clock.SetTime(bad));
  }
  EXPECT_EQ(clock.DateText(), "09-17-1991");
  EXPECT_EQ(clock.TimeText(), "14:23:05");
  EXPECT_TRUE(clock.SetDate("02-29-1992"));
  EXPECT_TRUE(clock.SetTime("7:05"));
  EXPECT_EQ(clock.TimeText(), "07:05:00");
}

}  // namespace
}  // namespace dorva
