// The club's log made from a shared contest's entries: by date and time
// across months and years, the newest version of a record standing for it,
// time-off records and deleted contacts left out, the contacts numbered
// afresh, the header of the first position by name.
#include "reports/merge_command.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "common/shared_entries.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "tests/support/contact_builder.h"

namespace dorva {
namespace {

using testing::ContactBuilder;

std::string Contact(const std::string& call, const std::string& date, const std::string& time) {
  return EncodeContact(ContactBuilder().Call(call).Date(date).Time(time).record());
}

StreamFields Record(const std::string& station, int64_t record, const std::string& contact) {
  return EncodeSharedRecord({station, record, contact});
}

std::string HeaderOf(const std::string& own_call) {
  ContestHeader header;
  header.own_call = own_call;
  header.contest = "FIELD DAY";
  return EncodeHeader(header);
}

TEST(MergeEntriesTest, ContactsGoByDateAndTimeNumberedAfresh) {
  ContactRecord deleted = DecodeContact(Contact("K0DEL", "01 Jul 2026", "0100"));
  deleted.call = "   DELETED";
  deleted.date = deleted.time = deleted.band = deleted.mode = "";
  std::vector<StreamFields> entries = {
      EncodeSharedHeader({"B", HeaderOf("W1BBB")}),
      Record("B", 1, Contact("K1ONE", "28 Jun 2026", "2359")),
      Record("A", 1, Contact("K2TWO", "29 Jun 2026", "0001")),
      Record("A", 2, EncodeContact(testing::TimeOffRecord())),
      Record("B", 2, Contact("K3THR", "29 Jun 2026", "0001")),
      Record("A", 3, Contact("K4FOU", "01 Jul 2026", "0000")),
      Record("C", 1, Contact("K5FIV", "31 Dec 1999", "2300")),  // 1999, before them all
      Record("B", 3, EncodeContact(deleted)),
      {{"sensor", "t1"}},
      // A's record 1 corrected: the later entry stands for it.
      Record("A", 1, Contact("K2TWX", "29 Jun 2026", "0001")),
      EncodeSharedHeader({"A", HeaderOf("W1AAA")}),
  };
  MergedLog merged = MergeEntries(entries);
  struct {
    const char* call;
    const char* number;
  } kOrder[] = {{"K5FIV", " 1   "}, {"K1ONE", " 2   "}, {"K2TWX", " 3   "}, {"K3THR", " 4   "}, {"K4FOU", " 5   "}};
  ASSERT_EQ(merged.log.size(), std::size(kOrder) * kContactLength);
  for (size_t i = 0; i < std::size(kOrder); ++i) {
    SCOPED_TRACE(kOrder[i].call);
    std::string bytes = merged.log.substr(i * kContactLength, kContactLength);
    ContactRecord record = DecodeContact(bytes);
    EXPECT_EQ(Trim(record.call), kOrder[i].call);
    EXPECT_EQ(record.number, kOrder[i].number);
    // Everything but the number is the position's record as it stands.
    ContactRecord renumbered = record;
    renumbered.number = "";
    EXPECT_EQ(EncodeContact(renumbered).substr(0, 79), bytes.substr(0, 79));
  }
  EXPECT_EQ(merged.contacts, 5);
  EXPECT_EQ(merged.left_out, 2);
  EXPECT_EQ(merged.skipped, 1);
  EXPECT_EQ(merged.stations, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(merged.header, HeaderOf("W1AAA"));
}

// The radio's frequencies a position sent go with its records into the
// club's order, a record of the frequency file for each contact: blank for a
// contact whose position sent none, the later entry for a record standing,
// whether the frequency came before its record or after.
TEST(MergeEntriesTest, FrequenciesFollowTheirContactsIntoTheClubsOrder) {
  std::vector<StreamFields> entries = {
      EncodeSharedHeader({"A", HeaderOf("W1AAA")}),
      EncodeSharedFrequency({"B", 1, 7'025'300}),
      Record("B", 1, Contact("K1ONE", "28 Jun 2026", "2359")),
      Record("A", 1, Contact("K2TWO", "29 Jun 2026", "0001")),
      EncodeSharedFrequency({"A", 1, 14'000'000}),
      Record("A", 2, EncodeContact(testing::TimeOffRecord())),
      EncodeSharedFrequency({"A", 2, 21'000'000}),
      Record("C", 1, Contact("K5FIV", "27 Jun 2026", "2300")),
      EncodeSharedFrequency({"A", 1, 14'025'000}),
      EncodeSharedFrequency({"A", 9, 28'000'000}),
  };
  MergedLog merged = MergeEntries(entries);
  ASSERT_EQ(merged.contacts, 3);
  EXPECT_EQ(Trim(DecodeContact(merged.log.substr(0, kContactLength)).call), "K5FIV");
  EXPECT_EQ(merged.frequencies, std::string("           \n") + "    7025300\n" + "   14025000\n");
  EXPECT_EQ(merged.skipped, 0);
  // Without a frequency entry there is no frequency file.
  entries = {EncodeSharedHeader({"A", HeaderOf("W1AAA")}), Record("A", 1, Contact("K2TWO", "29 Jun 2026", "0001"))};
  EXPECT_EQ(MergeEntries(entries).frequencies, "");
}

// The forms of one record in the order the stream holds them, and the call
// that the club's log takes: the newest version, the later entry of one
// version; an entry without a version (an older position's) is version 0.
TEST(MergeEntriesTest, TheNewestVersionOfARecordStandsWhereverItIsInTheStream) {
  struct {
    const char* name;
    std::vector<std::pair<int64_t, const char*>> forms;  // version, call
    const char* stands;
  } kCases[] = {
      {"a correction", {{1, "K1OLD"}, {2, "K1NEW"}}, "K1NEW"},
      {"the old form held up on the way and landing after the correction",
       {{2, "K1NEW"}, {1, "K1OLD"}}, "K1NEW"},
      {"the same form sent again, the first landing late", {{2, "K1NEW"}, {1, "K1NEW"}, {1, "K1OLD"}}, "K1NEW"},
      {"a form under the position's name answered by the position",
       {{1, "K1OWN"}, {1, "K1FAK"}, {2, "K1OWN"}}, "K1OWN"},
      {"one answered at the highest version", {{999999999, "K1FAK"}, {999999999, "K1OWN"}}, "K1OWN"},
      {"entries of an older position, the later standing", {{0, "K1OLD"}, {0, "K1NEW"}}, "K1NEW"},
      {"an entry without a version after versioned ones", {{1, "K1NEW"}, {0, "K1FAK"}}, "K1NEW"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<StreamFields> entries;
    for (const auto& [version, call] : c.forms) {
      entries.push_back(EncodeSharedRecord({"A", 1, Contact(call, "28 Jun 2026", "2359"), version}));
    }
    MergedLog merged = MergeEntries(entries);
    ASSERT_EQ(merged.contacts, 1);
    EXPECT_EQ(Trim(DecodeContact(merged.log).call), c.stands);
  }
}

TEST(MergeEntriesTest, AStreamWithoutHeadersGivesNone) {
  MergedLog merged = MergeEntries({Record("B", 1, Contact("K1ONE", "28 Jun 2026", "2359"))});
  EXPECT_EQ(merged.contacts, 1);
  EXPECT_EQ(merged.header, "");
}

// Two positions' 5001 contacts each, A's and B's k-th at the same minute:
// the club's contacts 9999 to 10002 keep every digit of their new numbers
// ("10000", never " 1000").
TEST(MergeEntriesTest, ClubContactsOfFiveDigitsKeepEveryDigit) {
  std::vector<StreamFields> entries;
  for (const char* station : {"A", "B"}) {
    for (int64_t k = 1; k <= 5001; ++k) {
      // One contact a minute from 00:00 on the 1st, in both positions.
      const int64_t day = 1 + (k - 1) / 1440, minute = (k - 1) % 1440;
      const std::string date = ZeroPadded(day, 2) + " Jul 2026";
      const std::string time = ZeroPadded(minute / 60, 2) + ZeroPadded(minute % 60, 2);
      ContactBuilder contact = ContactBuilder().Call(std::string("K") + station + std::to_string(k)).Date(date).Time(time);
      entries.push_back(Record(station, k, EncodeContact(contact.Number(k).record())));
    }
  }
  MergedLog merged = MergeEntries(entries);
  ASSERT_EQ(merged.contacts, 10002);
  ASSERT_EQ(merged.log.size(), 10002u * kContactLength);
  const struct {
    int64_t number;
    const char* call;
    const char* field;
  } kCases[] = {{1, "KA1", " 1   "},         {9999, "KA5000", " 9999"}, {10000, "KB5000", "10000"},
                {10001, "KA5001", "10001"}, {10002, "KB5001", "10002"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.number);
    ContactRecord record = DecodeContact(merged.log.substr((c.number - 1) * kContactLength, kContactLength));
    EXPECT_EQ(Trim(record.call), c.call);
    EXPECT_EQ(record.number, c.field);
  }
}

// Written in blocks as it is made, the club's log is the same bytes as made
// whole: across the blocks' ends, with corrections, a time-off record and
// an entry of another program among the entries; and the entries taken are
// gone after it.
TEST(MergeEntriesTest, TheLogWrittenInBlocksIsTheLogMadeWhole) {
  std::vector<StreamFields> entries = {{{"sensor", "t1"}, {"celsius", "21.5"}}};
  for (const char* station : {"C", "A", "B"}) {
    entries.push_back(EncodeSharedHeader({station, HeaderOf(std::string("W1") + station)}));
    for (int64_t k = 1; k <= 12000; ++k) {
      const int64_t minute = (k * 37) % 1440;
      const std::string time = ZeroPadded(minute / 60, 2) + ZeroPadded(minute % 60, 2);
      const std::string date = ZeroPadded(1 + k % 28, 2) + (k % 3 == 0 ? " Jun 2026" : " Jul 2026");
      entries.push_back(Record(station, k, Contact(std::string("K") + station + std::to_string(k), date, time)));
    }
    entries.push_back(EncodeSharedRecord({station, 7, Contact("W9FIX", "02 Jul 2026", "0100"), 2}));
    entries.push_back(Record(station, 12001, EncodeContact(testing::TimeOffRecord())));
  }
  const MergedLog whole = MergeEntries(entries);
  ASSERT_EQ(whole.contacts, 36000);
  ClubLog club;
  for (const StreamFields& fields : entries) club.Add(fields);
  EXPECT_TRUE(club.HasHeader());
  std::string written;
  int blocks = 0;
  const MergedLog streamed = club.Finish([&](std::string_view records) {
    written += records;
    ++blocks;
  });
  EXPECT_GT(blocks, 1);
  EXPECT_TRUE(streamed.log.empty());
  EXPECT_TRUE(written == whole.log);
  EXPECT_EQ(streamed.contacts, whole.contacts);
  EXPECT_EQ(streamed.left_out, 3);
  EXPECT_EQ(streamed.skipped, 1);
  EXPECT_EQ(streamed.stations, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(streamed.header, HeaderOf("W1A"));
  EXPECT_FALSE(club.HasHeader());
  EXPECT_EQ(club.Finish().contacts, 0);
}

// A club's log of more contacts than a contact number reaches is refused
// whole: no contact gets a number cut to its field.
TEST(MergeEntriesTest, MoreThan99999ContactsAreRefused) {
  const std::string contact = Contact("K1ONE", "28 Jun 2026", "2359");
  std::vector<StreamFields> entries;
  for (int64_t k = 1; k <= 99999; ++k) entries.push_back(Record("A", k, contact));
  EXPECT_EQ(MergeEntries(entries).contacts, 99999);
  entries.push_back(Record("B", 1, contact));
  try {
    MergeEntries(entries);
    ADD_FAILURE() << "100000 contacts merged";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("100000 contacts"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace dorva
