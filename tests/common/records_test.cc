// Byte-exact encoding of the shared records, written by hand from the layouts.
#include "common/records.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

// The values are shorter than most of their fields, so each one shows both its offset and the
// blanks that fill it up. The record has no separators: one field of the wrong width would shift
// everything after it.
TEST(ContactRecordTest, EncodesEveryFieldAtItsOffset) {
  ContactRecord r;
  r.dupe_key = "1318W1AW";
  r.call = "W1AW";
  r.date = "17 Sep 91";
  r.time = "1423";
  r.band = "20 Mtr";
  r.mode = "CW";
  r.rcvd2 = "599";
  r.rcvd3 = "CT";
  r.sent2 = "599";
  r.sent3 = "0005";
  r.number = " 10";
  // The widths add up to 18 + 12 + 9 + 4 + 7 + 5 + 4 * 6 + 5 + 3 = 87.
  const std::string expected =
      "1318W1AW          "  // key, 18
      "W1AW        "        // call, 12
      "17 Sep 91"           // date, 9
      "1423"                // time, 4
      "20 Mtr "             // band, 7
      "CW   "               // mode, 5
      "599   "              // 2nd received, 6
      "CT    "              // 3rd received, 6
      "599   "              // 2nd sent, 6
      "0005  "              // 3rd sent, 6
      " 10  "               // contact number, 5
      "   ";                // spare, 3
  ASSERT_EQ(expected.size(), 87u);
  EXPECT_EQ(EncodeContact(r), expected);

  ContactRecord back = DecodeContact(expected);
  // Decoding cuts the bytes at the offsets and keeps the padding, so a caller that compares a
  // decoded field with plain text has to trim it first.
  EXPECT_EQ(back.call, "W1AW        ");
  EXPECT_EQ(back.number, " 10  ");
  EXPECT_EQ(back.sent3, "0005  ");
}

TEST(ContactRecordTest, LongValuesAreCutToTheirFields) {
  ContactRecord r;
  r.call = "VE3ABCDEFGHIJK";  // 14 characters into 12
  r.rcvd2 = "FN31PRX";        // 7 into 6
  std::string bytes = EncodeContact(r);
  EXPECT_EQ(bytes.size(), 87u);
  EXPECT_EQ(bytes.substr(18, 12), "VE3ABCDEFGHI");
  // The second received exchange starts at 18 + 12 + 9 + 4 + 7 + 5 = 55.
  EXPECT_EQ(bytes.substr(55, 6), "FN31PR");
  // The field after it was never set. Blanks here show that the seventh character, "X", was
  // dropped and did not spill over.
  EXPECT_EQ(bytes.substr(61, 6), "      ");
}

TEST(ContactRecordTest, BackupLayoutKeepsFiveCharactersOfEachExchange) {
  ContactRecord r;
  r.dupe_key = "0900K1ABC";
  r.call = "K1ABC";
  r.rcvd2 = "FN31PR";
  r.sent3 = "123456";
  r.number = " 7";
  // The same record type is encoded through another layout. Four exchanges that are one character
  // shorter bring the record from 87 bytes to 83, and the number from 79 to 75.
  std::string bytes = EncodeRecord<ContactRecord>(r, kContactBackupLayout);
  ASSERT_EQ(bytes.size(), 83u);
  EXPECT_EQ(bytes.substr(55, 5), "FN31P");
  EXPECT_EQ(bytes.substr(70, 5), "12345");
  EXPECT_EQ(bytes.substr(75, 5), " 7   ");
  EXPECT_EQ(bytes.substr(80, 3), "   ");
}

TEST(ContactRecordTest, BackupRecordHasEveryFieldAtItsShorterPlaceAndABlankSpare) {
  ContactRecord r;
  r.dupe_key = "1318W1AW";
  r.call = "W1AW";
  r.date = "17 Sep 91";
  r.time = "1423";
  r.band = "20 Mtr";
  r.mode = "CW";
  r.rcvd2 = "FN31PR";
  r.rcvd3 = "CT";
  r.sent2 = "1A";
  // Six characters wide, as decoding a full contact record would return it; the backup field keeps
  // the first five.
  r.sent3 = "0005  ";
  r.number = " 5   ";
  r.spare = "XYZ";  // what a stored record holds there is not copied
  const std::string expected =
      "1318W1AW          "  // key, 18
      "W1AW        "        // call, 12
      "17 Sep 91"           // date, 9
      "1423"                // time, 4
      "20 Mtr "             // band, 7
      "CW   "               // mode, 5
      "FN31P"               // 2nd received, 5
      "CT   "               // 3rd received, 5
      "1A   "               // 2nd sent, 5
      "0005 "               // 3rd sent, 5
      " 5   "               // contact number, 5
      "   ";                // spare, 3
  ASSERT_EQ(expected.size(), 83u);
  EXPECT_EQ(EncodeContactBackup(r), expected);
}

TEST(ContestHeaderTest, EncodesCallNameExchangesYearFlagsAndSlots) {
  ContestHeader h;
  h.own_call = "KA1ABCDEFGHI";  // 12 characters keep their first 10
  h.contest = "FIELD DAY";
  h.exch2_name = "CLASS";
  h.exch3_name = "SECTION";
  h.year = "1991";
  h.printout = "Y";
  // An empty flag still takes its one byte, as a blank, or the year's neighbours and all slots
  // would move.
  h.duping_rule = "";
  // slots[i] holds slot i + 1, so index 9 is slot 10, at byte 102. The first nine are written
  // without a leading blank and the last nine with one, and the encoder must keep both forms as
  // given.
  for (int i = 0; i < 9; ++i) h.slots[i] = "0";
  h.slots[9] = "1";
  for (int i = 10; i < 19; ++i) h.slots[i] = " 0";
  std::string expected = "KA1ABCDEFG";
  expected += "FIELD DAY                 ";
  expected += "CLASS       ";
  expected += "SECTION     ";
  expected += "1991";
  expected += "Y";
  expected += " ";
  for (int i = 0; i < 9; ++i) expected += "0   ";
  expected += "1   ";
  for (int i = 0; i < 9; ++i) expected += " 0  ";
  ASSERT_EQ(expected.size(), 142u);
  EXPECT_EQ(EncodeHeader(h), expected);
  EXPECT_EQ(DecodeHeader(expected).slots[9], "1   ");
}

TEST(ConfigRecordTest, EncodesCodesAsNumberTextsAndTheAddress) {
  ConfigRecord c;
  c.escape = " 27";
  c.init = " 64";
  c.reserved = "";
  // Fills its 35 bytes completely: there is no room for a terminator, and the next field follows
  // at once.
  c.name = std::string(35, 'N');
  c.state = "CT";
  c.form_feed = " 12";
  std::string bytes = EncodeConfig(c);
  ASSERT_EQ(bytes.size(), 151u);
  EXPECT_EQ(bytes.substr(0, 6), " 27   ");
  EXPECT_EQ(bytes.substr(12, 6), "      ");
  EXPECT_EQ(bytes.substr(48, 35), std::string(35, 'N'));
  // The first byte of the street, which was not set, must be blank after a name that uses its
  // whole field.
  EXPECT_EQ(bytes.substr(83, 1), " ");
  EXPECT_EQ(bytes.substr(133, 2), "CT");
  // The form feed code stands apart from the other codes, behind the texts: 48 + 35 + 35 + 15 + 2
  // + 10 = 145.
  EXPECT_EQ(bytes.substr(145, 6), " 12   ");
}

}  // namespace
}  // namespace dorva
