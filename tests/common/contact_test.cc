// The contact record of a contact: every field's bytes, the stored band text
// and date, and the contact number in its five-character field.
#include "common/contact.h"

#include <gtest/gtest.h>

#include "common/catalogue.h"
#include "tests/support/contact_builder.h"

namespace dorva {
namespace {

using testing::ContactBuilder;

ContactBuilder OnOnePointTwoFive() {
  return ContactBuilder()
      .Key("0718K1ABC")
      .Call("K1ABC")
      .Date("05 Jan 2026")
      .Time("0007")
      .Band(7)  // "1.25 Mtr"
      .Mode(18)
      .Received("FN31PR", "599")
      .Sent("0012CT", "EMA")
      .Number(12);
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
  EXPECT_EQ(EncodeContact(OnOnePointTwoFive().record()), expected);
}

TEST(RecordOfContactTest, ContactNumberKeepsItsDigits) {
  struct {
    int64_t number;
    const char* field;
  } kCases[] = {
      {1, " 1   "}, {10, " 10  "}, {9999, " 9999"}, {10000, "10000"}, {99999, "99999"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(EncodeContact(OnOnePointTwoFive().Number(c.number).record()).substr(79, 5), c.field);
  }
}

TEST(RecordOfContactTest, TwoMetreBandIsStoredWithoutItsLeadingBlank) {
  ContactBuilder contact = OnOnePointTwoFive().Band(8);  // " 2 Mtr"
  EXPECT_EQ(contact.contact().band_name, " 2 Mtr");
  EXPECT_EQ(EncodeContact(contact.record()).substr(43, 7), "2 Mtr  ");
}

}  // namespace
}  // namespace dorva
