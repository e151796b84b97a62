// The contact log read in place: whole records in blocks, the torn tail of
// a crash, time-off records, and the band and mode a stored contact gives.
#include "common/contact_log_reader.h"

#include <gtest/gtest.h>

#include "common/catalogue.h"
#include "tests/support/contact_builder.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

ContactRecord Contact(const std::string& key, const std::string& band, const std::string& mode,
                      const std::string& number) {
  ContactRecord r;
  r.dupe_key = key;
  r.call = key.substr(4);
  r.date = "17 Sep 91";
  r.time = "1423";
  r.band = band;
  r.mode = mode;
  r.rcvd2 = "2A";
  r.rcvd3 = "CT";
  r.sent2 = "1A";
  r.sent3 = "NH";
  r.number = number;
  return r;
}

// A log of a contact, a time-off record and a second contact, and a torn
// fourth record of `tail` bytes left by a crash.
class ContactLogReaderTest : public ::testing::Test {
 protected:
  void WriteLog(size_t tail) {
    std::string bytes = EncodeContact(Contact("1318W1AW", "20 Mtr", "CW", " 1")) + EncodeContact(testing::TimeOffRecord()) +
                        EncodeContact(Contact("1312K1ABC", "20 Mtr", "VOICE", " 2"));
    bytes += EncodeContact(Contact("1312N2XYZ", "20 Mtr", "VOICE", " 3")).substr(0, tail);
    ASSERT_TRUE(WriteText(path_, bytes));
    file_ = RecordFile::OpenForReading(path_, kContactLength);
    ASSERT_TRUE(file_.has_value());
  }
  testing::TempDir dir_;
  std::string path_ = dir_.path() + "/DORVA-1.DTA";
  std::optional<RecordFile> file_;
};

TEST_F(ContactLogReaderTest, ReadsTheWholeRecordsInBlocksAndNotTheTornTail) {
  WriteLog(45);  // more than half a record: the file's count rounds it in
  ASSERT_EQ(file_->Count(), 4);
  ContactLogReader log(*file_, 2);
  EXPECT_EQ(log.count(), 3);

  ContactBlock first = log.Next();
  ASSERT_EQ(first.size(), 2);
  EXPECT_EQ(first.first(), 1);
  EXPECT_EQ(first[0].Field(&ContactRecord::dupe_key), "1318W1AW");
  EXPECT_EQ(first[0].Stored(&ContactRecord::call), "W1AW        ");
  EXPECT_EQ(first[0].Stored(&ContactRecord::number), " 1   ");
  EXPECT_EQ(first[0].Field(&ContactRecord::spare), "");
  EXPECT_FALSE(IsTimeOff(first[0]));
  EXPECT_TRUE(IsTimeOff(first[1]));
  EXPECT_EQ(first[1].Field(&ContactRecord::rcvd3), "07 S");

  ContactBlock second = log.Next();
  ASSERT_EQ(second.size(), 1);
  EXPECT_EQ(second.first(), 3);
  EXPECT_EQ(second[0].Field(&ContactRecord::call), "K1ABC");
  EXPECT_EQ(second[0].Field(&ContactRecord::sent3), "NH");
  EXPECT_FALSE(IsTimeOff(second[0]));

  EXPECT_TRUE(log.Next().empty());
  EXPECT_TRUE(log.Next().empty());
}

// A reader told to read the rounded count reads the torn record too; the
// bytes the crash never wrote read as zero bytes, which no field keeps.
TEST_F(ContactLogReaderTest, ATornRecordReadOnPurposeEndsInZeroBytes) {
  WriteLog(45);  // the key, call, date, time and two bytes of the band
  ContactLogReader log(*file_, file_->Count(), ContactLogReader::kBlockRecords);
  ContactBlock block = log.Next();
  ASSERT_EQ(block.size(), 4);
  EXPECT_EQ(block[3].Field(&ContactRecord::call), "N2XYZ");
  EXPECT_EQ(block[3].Stored(&ContactRecord::band), std::string("20") + std::string(5, '\0'));
  EXPECT_EQ(block[3].Field(&ContactRecord::band), "20");
  EXPECT_EQ(block[3].Field(&ContactRecord::mode), "");
  EXPECT_FALSE(IsTimeOff(block[3]));
  EXPECT_TRUE(log.Next().empty());
}

TEST_F(ContactLogReaderTest, AnEmptyLogHasNoBlock) {
  ASSERT_TRUE(WriteText(path_, ""));
  std::optional<RecordFile> file = RecordFile::OpenForReading(path_, kContactLength);
  ASSERT_TRUE(file.has_value());
  ContactLogReader log(*file);
  EXPECT_EQ(log.count(), 0);
  EXPECT_TRUE(log.Next().empty());
}

// A time-off record has no key; a contact with the call sign TIME-OFF has
// one and stays a contact. The record read in place and the decoded record
// are told apart alike.
TEST(TimeOffTest, OnlyARecordWithoutKeyIsATimeOff) {
  std::string torn_time_off = EncodeContact(testing::TimeOffRecord());
  torn_time_off.replace(26, 4, std::string(4, '\0'));  // zero bytes after the call
  struct {
    const char* name;
    std::string bytes;
    bool time_off;
  } kCases[] = {
      {"time-off record", EncodeContact(testing::TimeOffRecord()), true},
      {"time-off record with zero bytes", torn_time_off, true},
      {"contact with the call TIME-OFF", EncodeContact(Contact("1318TIME-OFF", "20 Mtr", "CW", " 4")), false},
      {"contact", EncodeContact(Contact("1318W1AW", "20 Mtr", "CW", " 1")), false},
      {"never written", std::string(kContactLength, '\0'), false},
      {"blank", std::string(kContactLength, ' '), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsTimeOff(ContactView(c.bytes)), c.time_off);
    EXPECT_EQ(IsTimeOff(DecodeContact(c.bytes)), c.time_off);
  }
  EXPECT_TRUE(IsTimeOff(testing::TimeOffRecord()));  // as built, not padded
}

TEST(BandAndModeTest, TheKeyGivesTheBandWhenItHasABandPartElseTheBandText) {
  struct {
    const char* key;
    const char* band;
    const char* mode;
    int band_code;
    int mode_code;
  } kCases[] = {
      {"1318W1AW", "20 Mtr", "CW", 13, 18},      // band and mode in the key
      {"1300W1AW", "40 Mtr", "VOICE", 13, 12},   // band only: the key wins over the text
      {"0000W1AW", "40 Mtr", "CW", 15, 18},      // duping rule 1: from the text
      {"0018W1AW", "1.2 Mtr", "RTTY", 7, 24},    // duping rule 3: the stored form of 1.25 Mtr
      {"0024W1AW", "3.4 GHz", "PACK", kExtraBand, 30},  // a text outside the table
      {"1857N2XYZ", "17 Mtr", "FM", kExtraBand, kExtraMode},  // the extra band and mode
      {"0218W1AW", "6 Mtr", "SSTV", 9, 36},      // a band part that is no band code
      {"0000W1AW", "", "", 0, 0},                // nothing to take
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.band + " " + c.mode);
    std::string bytes = EncodeContact(Contact(c.key, c.band, c.mode, " 1"));
    StoredBandMode decoded = BandAndModeOf(ContactView(bytes));
    EXPECT_EQ(decoded.band_code, c.band_code);
    EXPECT_EQ(decoded.mode_code, c.mode_code);
    EXPECT_EQ(decoded.band_text, c.band);
    EXPECT_EQ(decoded.mode_text, c.mode);
  }
}

// A field loses its trailing blanks and zero bytes, however they mix and
// wherever they start, and nothing before them: the key field, 18 wide,
// with texts ending on either side of each 8-character word.
TEST(ContactViewTest, AFieldLosesOnlyItsTrailingBlanksAndZeroBytes) {
  const std::string z(1, '\0');
  struct {
    std::string stored;
    std::string field;
  } kCases[] = {
      {std::string(18, ' '), ""},
      {std::string(18, '\0'), ""},
      {" " + z + " " + z + std::string(14, ' '), ""},
      {"W" + std::string(17, ' '), "W"},
      {"W1AW" + std::string(14, '\0'), "W1AW"},
      {"W1AW" + z + " " + z + std::string(11, ' '), "W1AW"},
      {"1318W1AW" + std::string(10, ' '), "1318W1AW"},
      {"1318W1AWX" + std::string(9, ' '), "1318W1AWX"},
      {"1318W1AWXY" + std::string(8, ' '), "1318W1AWXY"},
      {"1318W1AWXYZ" + std::string(7, ' '), "1318W1AWXYZ"},
      {"13 18 W1AW" + z + "  " + z + "    ", "13 18 W1AW"},
      {"1318" + z + "W1AW" + std::string(9, ' '), "1318" + z + "W1AW"},
      {"131812345678901234", "131812345678901234"},
      {"13181234567890123 ", "13181234567890123"},
      {" " + std::string(16, ' ') + "X", std::string(17, ' ') + "X"},
      {"\x01" + std::string(17, ' '), "\x01"},
      {"\xA0" + std::string(17, ' '), "\xA0"},
  };
  std::string record = EncodeContact(Contact("1318W1AW", "20 Mtr", "CW", " 1"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.field);
    ASSERT_EQ(c.stored.size(), 18u);
    record.replace(0, 18, c.stored);
    EXPECT_EQ(ContactView(record).Field(&ContactRecord::dupe_key), c.field);
    EXPECT_EQ(ContactView(record).Field(&ContactRecord::call), "W1AW");
  }
  // The narrower band (7) and mode (5) fields, their texts padded with
  // blanks as they are stored.
  struct {
    std::string band, band_field;
    std::string mode, mode_field;
  } kNarrow[] = {
      {"20 Mtr", "20 Mtr", "CW", "CW"},
      {"2", "2", "VOICE", "VOICE"},
      {"", "", "", ""},
      {"1.25Mtr", "1.25Mtr", "A  B", "A  B"},
      {"A" + z + z, "A", "FM" + z, "FM"},
      {"AB CD" + z, "AB CD", z + "X", z + "X"},
      {" " + z + " ", "", "  ", ""},
      {"   7", "   7", "\x01", "\x01"},
  };
  for (const auto& c : kNarrow) {
    SCOPED_TRACE(c.band_field + "/" + c.mode_field);
    ContactRecord r;
    r.band = c.band;
    r.mode = c.mode;
    const std::string bytes = EncodeContact(r);
    EXPECT_EQ(ContactView(bytes).Field(&ContactRecord::band), c.band_field);
    EXPECT_EQ(ContactView(bytes).Field(&ContactRecord::mode), c.mode_field);
  }
}

}  // namespace
}  // namespace dorva
