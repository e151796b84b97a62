// The contact rate's figures from a fixed log and a clock set by hand, and
// the same figures from the log read again after a restart.
#include "common/contact_rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorva {
namespace {

TEST(MinuteOfTest, StoredDatesAndTimes) {
  struct {
    const char* date;
    const char* time;
    std::optional<int64_t> minute;
  } kCases[] = {
      {"1 Jan 30", "0000", 0},
      {"1 Jan 30", "0001", 1},
      {"2 Jan 30", "0000", 1440},
      {"1 Mar 32", "0000", (365 + 365 + 31 + 29) * 1440},  // 1932 is a leap year
      {"17 Sep 91", "2460", std::nullopt},
      {"17 Sep 91", "14:2", std::nullopt},
      {"17 Spt 91", "1423", std::nullopt},
      {"17 Sep 991", "1423", std::nullopt},
      {"", "", std::nullopt},
      {"TIME-OFF", "1423", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    EXPECT_EQ(MinuteOf(c.date, c.time), c.minute);
  }
  // A day later is 1440 minutes later, across a month and a year's end.
  EXPECT_EQ(*MinuteOf("1 Oct 91", "0000") - *MinuteOf("30 Sep 91", "0000"), 1440);
  EXPECT_EQ(*MinuteOf("1 Jan 00", "0000") - *MinuteOf("31 Dec 99", "2359"), 1);
  EXPECT_EQ(*MinuteOf("17 Sep 91", "1423") - *MinuteOf("17 Sep 91", "0000"), 14 * 60 + 23);
  // A contact in entry carries four digits of year, its record two.
  EXPECT_EQ(MinuteOf("17 Sep 1991", "1423"), MinuteOf("17 Sep 91", "1423"));
  EXPECT_EQ(MinuteOf("01 Jan 2027", "0306"), MinuteOf("01 Jan 27", "0306"));
}

TEST(ContactRateTest, FiguresOfAFixedLogAtSeveralMoments) {
  // Minutes from the contest's start: 12 contacts in the first 10 minutes,
  // then one every 5 minutes up to minute 70, then a pause.
  std::vector<int64_t> log = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
  for (int64_t m = 15; m <= 70; m += 5) log.push_back(m);
  ContactRate rate;
  for (int64_t m : log) rate.Add(m);
  struct {
    int64_t now;
    RateFigures expected;
  } kCases[] = {
      // The last 10 contacts are minutes 25 to 70: 10 in 45 minutes, 13 an
      // hour. The best 60 minutes are 0 to 59: 12 and 9 more.
      {70, {2, 12, 13, 21}},   // 61..70 hold 65 and 70; 11..70 hold 15..70
      {79, {1, 11, 13, 21}},   // 70 alone; 20..70
      {80, {0, 10, 13, 21}},   // 25..70
      {200, {0, 0, 13, 21}},
      // A clock set back counts only the contacts up to it in the windows.
      {9, {12, 12, 13, 21}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(rate.FiguresAt(c.now), c.expected);
  }
}

TEST(ContactRateTest, BestHourSlidesOverTheWholeLog) {
  ContactRate rate;
  // 3 contacts at minute 0, 5 at 59: one window of 60 holds all 8; the 4 at
  // minute 60 fall outside a window with minute 0's.
  for (int i = 0; i < 3; ++i) rate.Add(0);
  for (int i = 0; i < 5; ++i) rate.Add(59);
  EXPECT_EQ(rate.FiguresAt(59).best_60_minutes, 8);
  for (int i = 0; i < 4; ++i) rate.Add(60);
  EXPECT_EQ(rate.FiguresAt(60).best_60_minutes, 9);
  EXPECT_EQ(rate.FiguresAt(60).last_60_minutes, 9);
}

TEST(ContactRateTest, FewerThanTenContactsHaveNoPaceAndTenInAMinuteAreSixHundred) {
  ContactRate rate;
  for (int i = 0; i < 9; ++i) rate.Add(100);
  EXPECT_EQ(rate.FiguresAt(100).last_10_per_hour, std::nullopt);
  rate.Add(100);
  EXPECT_EQ(rate.FiguresAt(100).last_10_per_hour, 600);
}

TEST(ContactRateTest, ContactsTakenInAnyOrderGiveTheSameFigures) {
  const std::vector<int64_t> log = {500, 503, 503, 510, 530, 541, 559, 560, 561, 575, 590, 598};
  ContactRate in_order;
  for (int64_t m : log) in_order.Add(m);
  ContactRate backwards;  // as after a clock set back between contacts
  for (auto it = log.rbegin(); it != log.rend(); ++it) backwards.Add(*it);
  for (int64_t now : {560, 598, 620, 700}) {
    SCOPED_TRACE(now);
    EXPECT_EQ(backwards.FiguresAt(now), in_order.FiguresAt(now));
  }
  // 503 to 562 holds 503, 503, 510, 530, 541, 559, 560, 561.
  EXPECT_EQ(in_order.FiguresAt(598).best_60_minutes, 8);
  // The last 10: 503 to 598, 95 minutes.
  EXPECT_EQ(in_order.FiguresAt(598).last_10_per_hour, 600 / 95);
}

}  // namespace
}  // namespace dorva
