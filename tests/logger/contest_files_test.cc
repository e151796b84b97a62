// The contact record the logger builds for the contact in entry: every
// field's bytes, the stored band text and date, and the contact number in
// its five-character field.
#include "logger/contest_files.h"

#include <gtest/gtest.h>

#include "common/catalogue.h"

namespace dorva {
namespace {

LoggerState ContactInEntry() {
  LoggerState s;
  s.dupe_key = "0718K1ABC";
  s.call_in_entry = "K1ABC";
  s.contest_date = "05 Jan 2026";
  s.contact_time = "0007";
  s.band_code = 7;
  s.band_name = BandName(7);  // "1.25 Mtr"
  s.mode_code = 18;
  s.mode_name = "CW";
  s.rcvd2 = "FN31PR";
  s.rcvd3 = "599";
  s.sent2 = "0012CT";
  s.sent3 = "EMA";
  s.contact_count = 11;
  return s;
}

TEST(RecordOfContactTest, EveryFieldInItsPlace) {
  const std::string expected =
      "0718K1ABC         "  // duplicate key, 18
      "K1ABC       "        // call sign, 12
      "05 Jan 26"           // date with a two-digit year, 9
      "0007"                // time, 4
      "1.2 Mtr"             // the stored text of 1.25 Mtr, 7
      "CW   "               // mode, 5
      "FN31PR"              // 2nd received, 6
      "599   "              // 3rd received, 6
      "0012CT"              // 2nd sent, 6
      "EMA   "              // 3rd sent, 6
      " 12  "               // contact number, 5
      "   ";                // spare, 3
  ASSERT_EQ(expected.size(), 87u);
  EXPECT_EQ(EncodeContact(RecordOfContact(ContactInEntry())), expected);
}

TEST(RecordOfContactTest, ContactNumberKeepsItsDigits) {
  struct {
    int64_t count;  // contacts logged before this one
    const char* field;
  } kCases[] = {
      {0, " 1   "}, {9, " 10  "}, {9998, " 9999"}, {9999, "10000"}, {99998, "99999"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count);
    LoggerState s = ContactInEntry();
    s.contact_count = c.count;
    EXPECT_EQ(EncodeContact(RecordOfContact(s)).substr(79, 5), c.field);
  }
}

TEST(RecordOfContactTest, TwoMetreBandIsStoredWithoutItsLeadingBlank) {
  LoggerState s = ContactInEntry();
  s.band_code = 8;
  s.band_name = BandName(8);  // " 2 Mtr"
  EXPECT_EQ(EncodeContact(RecordOfContact(s)).substr(43, 7), "2 Mtr  ");
}

}  // namespace
}  // namespace dorva
