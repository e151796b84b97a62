// The club's log: which records are its contacts, and their order, the one
// the merged log is written in and the board follows.
#include "common/club_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/contact_builder.h"

namespace dorva {
namespace {

// Gives records that differ in nothing but date and time, so no other field can decide the order
// in a case.
ContactRecord At(const std::string& date, const std::string& time) {
  ContactRecord record = testing::ContactBuilder().Call("K1ABC").record();
  // Set on the finished record, so texts such as " 0959" or "26-06-27" reach ClubPlaceOf exactly
  // as the table spells them.
  record.date = date;
  record.time = time;
  return record;
}

// In most rows a lower-ranking value points the other way, so the row passes only if the named one
// decides first: 31 Dec 99 at 2359 from B still precedes 01 Jan 00 at 0000 from A, which also
// needs year 99 to sort before 00.
TEST(ClubOrderTest, ContactsGoByDateTimePositionAndRecordNumber) {
  // Each pair: the first goes before the second.
  const struct {
    const char* why;
    ContactRecord a;
    std::string a_station;
    int64_t a_record;
    ContactRecord b;
    std::string b_station;
    // Compared as a number, 9 goes before 10; as text it would come after, as FD-10 comes before
    // FD-9.
    int64_t b_record;
  } kCases[] = {
      {"the day before, at a later hour", At("31 Dec 99", "2359"), "B", 1, At("01 Jan 00", "0000"), "A", 1},
      {"a day of the same month", At("09 Jun 27", "1200"), "A", 9, At("10 Jun 27", "0100"), "A", 1},
      {"an earlier time", At("26 Jun 27", "0959"), "Z", 9, At("26 Jun 27", "1000"), "A", 1},
      {"blanks around a time count for nothing", At("26 Jun 27", " 0959"), "A", 1, At("26 Jun 27", "1000 "), "A", 1},
      {"a shorter time as text", At("26 Jun 27", "959"), "A", 2, At("26 Jun 27", "9590"), "A", 1},
      {"a position by name as text", At("26 Jun 27", "1000"), "FD-10", 5, At("26 Jun 27", "1000"), "FD-9", 1},
      {"a record number as a number", At("26 Jun 27", "1000"), "A", 9, At("26 Jun 27", "1000"), "A", 10},
      {"a date of another form after every date", At("26 Jun 27", "2359"), "A", 1, At("26-06-27", "0000"), "A", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    const ClubPlace a = ClubPlaceOf(c.a, c.a_station, c.a_record);
    const ClubPlace b = ClubPlaceOf(c.b, c.b_station, c.b_record);
    EXPECT_LT(a, b);
    // Sorting needs a strict order, so a pair must not be less both ways.
    EXPECT_FALSE(b < a);
  }
  // The same date, time, position and record: the same place.
  EXPECT_EQ(ClubPlaceOf(At("26 Jun 27", "1000"), "A", 1), ClubPlaceOf(At("26 jun 27", " 1000"), "A", 1));
}

// The deleted and keyless records are copies of the accepted contact with one field blanked, so
// that field alone can turn the answer to false.
TEST(ClubOrderTest, TimeOffDeletedAndKeylessRecordsAreNoContactsOfTheClub) {
  ContactRecord contact = testing::ContactBuilder().Call("K1ABC").Date("26 Jun 2027").Time("1000").record();
  ContactRecord deleted = contact;
  // Nine blanks, the full width of the stored date: a field of blanks has to count as empty.
  deleted.date = "         ";
  ContactRecord keyless = contact;
  // Likewise the key's full 18 characters.
  keyless.dupe_key = "                  ";
  const struct {
    const char* why;
    ContactRecord record;
    bool in_log;
  } kCases[] = {
      {"a contact", contact, true},
      {"a break", testing::TimeOffRecord(), false},
      {"deleted in the editor", deleted, false},
      {"without a key", keyless, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(InClubLog(c.record), c.in_log);
  }
}

}  // namespace
}  // namespace dorva
