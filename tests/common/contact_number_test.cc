// The contact number's stored forms and the sent serial's: a table of
// numbers and texts, every number of the field read back as written, and
// the tails a five-digit serial keeps, shortens or leaves off.
#include "common/contact_number.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "common/text.h"

namespace dorva {
namespace {

TEST(ContactNumberTest, FormsOfTheFiveCharacterField) {
  const struct {
    int64_t number;
    const char* field;  // as the 87-byte record stores it
  } kCases[] = {
      {1, " 1   "}, {10, " 10  "}, {999, " 999 "}, {9999, " 9999"}, {10000, "10000"}, {12345, "12345"},
      {99999, "99999"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Fit(ContactNumberText(c.number), 5), c.field);
    EXPECT_EQ(ContactNumberOf(c.field), c.number);
  }
}

TEST(ContactNumberTest, NumbersStopAt99999) {
  EXPECT_FALSE(IsContactNumber(0));
  EXPECT_TRUE(IsContactNumber(1));
  EXPECT_TRUE(IsContactNumber(99999));
  EXPECT_FALSE(IsContactNumber(100000));
  EXPECT_EQ(kMostContactNumber, 99999);
}

// Every number the field can hold comes back from the stored record whole,
// so no two contacts share a field.
TEST(ContactNumberTest, EveryNumberIsReadBackFromItsRecord) {
  ContactRecord record;
  for (int64_t n = 1; n <= kMostContactNumber; ++n) {
    record.number = ContactNumberText(n);
    const std::string bytes = EncodeContact(record);
    ASSERT_EQ(ContactNumberOf(bytes.substr(79, 5)), n) << "contact " << n;
  }
}

TEST(ContactNumberTest, FieldsThatHoldNoNumber) {
  for (const char* field : {"     ", "DUPE ", " -5  ", " 1 2 ", " 12A ", "#5   "}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(ContactNumberOf(field), std::nullopt);
  }
}

TEST(SentSerialTest, TheSerialKeepsItsDigitsAndTheTailWhatFits) {
  const struct {
    int64_t serial;
    const char* tail;
    const char* text;
    bool left_off;
  } kCases[] = {
      {5, "", "0005", false},
      {6, "#A", "0006#A", false},
      {6, " A", "0006 A", false},
      {9999, "CT", "9999CT", false},
      {10000, "", "10000", false},
      {10000, "A", "10000A", false},
      {10000, "#A", "10000A", false},
      {10000, " A", "10000A", false},
      {10000, "-A", "10000A", false},
      {99999, "/Q", "99999Q", false},
      {10000, "  ", "10000 ", false},  // only blanks: nothing is lost
      {10000, "CT", "10000", true},
      {10000, "1A", "10000", true},   // a digit is no mark: never cut to "100001"
      {99999, "#AB", "99999", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.serial) + " with \"" + c.tail + "\"");
    SentSerial serial = SentSerialText(c.serial, c.tail);
    EXPECT_EQ(serial.text, c.text);
    EXPECT_EQ(serial.tail_left_off, c.left_off);
    EXPECT_LE(serial.text.size(), 6u);
  }
}

// The tail a field carries from one contact to the next: what follows the
// serial it carries (the next one, while the contact is typed again, or the
// last contact's), else the sent text's last two characters.
TEST(SentSerialTest, TheTailFollowsTheSerialItCarries) {
  const struct {
    const char* sent;
    int64_t contact_count;
    const char* tail;
  } kCases[] = {
      {"#A", 0, "#A"},          // the text F8 left
      {"# A", 0, " A"},
      {"#5", 0, "#5"},
      {"1ACT", 0, "CT"},        // no serial in it: the last two characters
      {"0001#A", 1, "#A"},      // the last contact's serial
      {"0001#A", 0, "#A"},      // the next serial, the contact typed again
      {"000112", 1, "12"},      // a tail of digits is kept apart from the serial
      {"9999#A", 9999, "#A"},
      {"10000A", 10000, "A"},   // the shortened tail stays short
      {"10000A", 9999, "A"},
      {"10000", 10000, ""},     // a tail left off stays off
      {"", 5, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.sent) + " after " + std::to_string(c.contact_count));
    EXPECT_EQ(SerialTail(c.sent, c.contact_count), c.tail);
  }
}

}  // namespace
}  // namespace dorva
