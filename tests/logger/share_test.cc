// A shared contest: the options that ask for one; the entries a record
// travels in and what is refused as no entry of ours; the other positions'
// keys, replaced by a correction and unchanged by a repeat; and what a position sends after each connection
// has read the stream: exactly the records the stream lacks or holds in
// another form, on that connection alone. Then the entry loop refusing a
// station another position worked.
#include "common/shared_contest.h"

#include <gtest/gtest.h>

#include <map>

#include "common/frequency_file.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/entry_loop.h"
#include "logger/main_screen.h"
#include "logger/main_screen_layout.h"
#include "logger/sharing.h"
#include "platform/core/files.h"
#include "tests/support/contact_builder.h"
#include "tests/support/fake_entry_stream.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::ContactBuilder;
using testing::FakeEntryStream;

std::string Bytes(const std::string& call, int band = 13, int mode = 18) {
  return EncodeContact(ContactBuilder().Call(call).Band(band).Mode(mode).record());
}

StreamFields Entry(const std::string& station, int64_t record, const std::string& contact,
                   int64_t version = 0) {
  return EncodeSharedRecord({station, record, contact, version});
}

TEST(SharedRecordTest, AnEntryCarriesPositionRecordNumberAndBytes) {
  SharedRecord shared{"POS2", 17, Bytes("K1ABC")};
  StreamFields fields = EncodeSharedRecord(shared);
  EXPECT_EQ(fields, (StreamFields{{"station", "POS2"}, {"record", "17"}, {"contact", shared.contact}}));
  EXPECT_EQ(DecodeSharedRecord(fields), shared);
  // The fields may come in any order.
  StreamFields reordered = {fields[2], fields[0], fields[1]};
  EXPECT_EQ(DecodeSharedRecord(reordered), shared);
  // A time-off record has a blank key and travels like any other.
  SharedRecord time_off{"B", 3, EncodeContact(testing::TimeOffRecord())};
  EXPECT_EQ(DecodeSharedRecord(EncodeSharedRecord(time_off)), time_off);
}

// The version is a fourth field after the three; an entry of an older
// position has none and reads as version 0.
TEST(SharedRecordTest, AVersionTravelsAsAFourthField) {
  SharedRecord shared{"POS2", 17, Bytes("K1ABC"), 42};
  StreamFields fields = EncodeSharedRecord(shared);
  EXPECT_EQ(fields, (StreamFields{{"station", "POS2"}, {"record", "17"}, {"contact", shared.contact},
                                  {"version", "42"}}));
  EXPECT_EQ(DecodeSharedRecord(fields), shared);
  EXPECT_EQ(DecodeSharedRecord({fields[3], fields[1], fields[0], fields[2]}), shared);
  StreamFields older = {fields[0], fields[1], fields[2]};
  EXPECT_EQ(DecodeSharedRecord(older), (SharedRecord{"POS2", 17, shared.contact, 0}));
  EXPECT_EQ(DecodeSharedRecord({fields[0], fields[1], fields[2], {"version", "999999999"}})->version,
            kMostSharedVersion);
}

TEST(SharedRecordTest, AHeaderEntryCarriesPositionAndHeader) {
  ContestHeader header;
  header.own_call = "W1AW";
  header.contest = "FIELD DAY";
  SharedHeader shared{"B", EncodeHeader(header)};
  StreamFields fields = EncodeSharedHeader(shared);
  EXPECT_EQ(DecodeSharedHeader(fields), shared);
  EXPECT_FALSE(DecodeSharedRecord(fields));
  EXPECT_FALSE(DecodeSharedHeader(EncodeSharedHeader({"B", shared.header.substr(1)})));
  EXPECT_FALSE(DecodeSharedHeader(EncodeSharedHeader({"b", shared.header})));
  EXPECT_FALSE(DecodeSharedHeader(EncodeSharedRecord({"B", 1, Bytes("K1ABC")})));
}

// The radio's frequency travels in an entry of its own beside the record's,
// whose fields stay the three or four an older position reads; an older
// reader takes the frequency entry for neither a record nor a header, so it
// passes it over and keeps every record.
TEST(SharedRecordTest, AFrequencyTravelsInAnEntryOfItsOwn) {
  SharedFrequency shared{"POS2", 17, 14'025'300};
  StreamFields fields = EncodeSharedFrequency(shared);
  EXPECT_EQ(fields, (StreamFields{{"station", "POS2"}, {"record", "17"}, {"frequency", "14025300"}}));
  EXPECT_EQ(DecodeSharedFrequency(fields), shared);
  EXPECT_EQ(DecodeSharedFrequency({fields[2], fields[0], fields[1]}), shared);
  EXPECT_EQ(DecodeSharedFrequency({fields[0], fields[1], {"frequency", "99999999999"}})->hertz, kHighestFrequency);
  EXPECT_FALSE(DecodeSharedRecord(fields));
  EXPECT_FALSE(DecodeSharedHeader(fields));
  // A record's entry, with or without a version, is no frequency entry and
  // keeps the fields it always had.
  const StreamFields record = EncodeSharedRecord({"POS2", 17, Bytes("K1ABC"), 3});
  EXPECT_FALSE(DecodeSharedFrequency(record));
  EXPECT_FALSE(DecodeSharedFrequency(EncodeSharedRecord({"POS2", 17, Bytes("K1ABC")})));
  EXPECT_EQ(record.size(), 4u);
}

TEST(SharedRecordTest, AFrequencyThatIsNoneOfARadiosIsRefused) {
  auto with = [](const char* station, const char* record, const char* frequency) {
    return StreamFields{{"station", station}, {"record", record}, {"frequency", frequency}};
  };
  struct {
    const char* name;
    StreamFields fields;
  } kCases[] = {
      {"no number", with("B", "1", "14.025")},
      {"letters", with("B", "1", "14025kHz")},
      {"negative", with("B", "1", "-14025000")},
      {"a sign", with("B", "1", "+14025000")},
      {"zero", with("B", "1", "0")},
      {"a leading zero", with("B", "1", "014025000")},
      {"empty", with("B", "1", "")},
      {"a blank", with("B", "1", " 14025000")},
      {"past eleven digits", with("B", "1", "100000000000")},
      {"past any integer", with("B", "1", "99999999999999999999999")},
      {"a control byte", with("B", "1", "14025\n000")},
      {"a bad position name", with("b-2", "1", "14025000")},
      {"record 0", with("B", "0", "14025000")},
      {"a record number past any log", with("B", "1000000", "14025000")},
      {"a field missing", {{"station", "B"}, {"frequency", "14025000"}}},
      {"a field twice", {{"station", "B"}, {"frequency", "1"}, {"frequency", "2"}}},
      {"a field of its own", {{"station", "B"}, {"record", "1"}, {"frequency", "14025000"}, {"note", "x"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodeSharedFrequency(c.fields));
    EXPECT_FALSE(DecodeSharedRecord(c.fields));
  }
}

// --share and --station as both programs read them.
TEST(ShareChoiceTest, TheOptionsMakeAChoiceOrSayTheMistake) {
  struct {
    std::vector<std::pair<const char*, const char*>> own;
    const char* station;  // nullptr: no choice
    const char* mistake;  // the start of the mistake said, "" for none
  } kCases[] = {
      {{}, nullptr, ""},
      {{{"--share", "redis://club:7000/FD"}, {"--station", "b2"}}, "B2", ""},
      {{{"--station", "A"}}, nullptr, "--station goes with --share"},
      {{{"--share", "redis://club/FD"}}, nullptr, "--share needs --station"},
      {{{"--share", "redis://club/FD"}, {"--station", "NINECHARS"}}, nullptr, "--share needs --station"},
      {{{"--share", "redis://club/FD"}, {"--station", "A-1"}}, nullptr, "--share needs --station"},
      {{{"--share", "redis://club"}, {"--station", "A"}}, nullptr, "--share redis://club: "},
      {{{"--share", "redis://u:pw@club/FD"}, {"--station", "A"}}, nullptr, "--share redis://***@club/FD: no user or password"},
  };
  for (const auto& c : kCases) {
    CommandLine options;
    for (const auto& [name, value] : c.own) options.own[name] = value;
    SCOPED_TRACE(c.own.empty() ? "none" : c.own[0].second);
    std::string mistake;
    std::optional<ShareChoice> choice = ShareChoiceOf(options, &mistake);
    EXPECT_TRUE(mistake.starts_with(c.mistake)) << mistake;
    EXPECT_EQ(mistake.empty(), std::string(c.mistake).empty()) << mistake;
    if (c.station == nullptr) {
      EXPECT_FALSE(choice);
    } else {
      ASSERT_TRUE(choice);
      EXPECT_EQ(choice->station, c.station);
      EXPECT_EQ(choice->address.host, "club");
      EXPECT_EQ(choice->address.port, 7000);
      EXPECT_EQ(choice->address.stream, "FD");
    }
  }
}

TEST(SharedRecordTest, WhatIsNoRecordOfASharedContestIsRefused) {
  const std::string good = Bytes("K1ABC");
  std::string with_control = good;
  with_control[40] = '\n';
  std::string garbage_key = good;
  garbage_key.replace(0, 18, "XX12K1ABC         ");
  std::string bad_band = good;
  bad_band.replace(0, 2, "19");
  std::string bad_mode = good;
  bad_mode.replace(2, 2, "13");
  std::string blank_inside = good;
  blank_inside.replace(0, 18, "1318K1 ABC        ");
  // Calls as no logger writes them: an 8-bit CSI, a right-to-left override
  // in UTF-8, a lower-case letter; in the key and in the call field.
  auto with_call = [&](std::string_view key_call, std::string_view call) {
    std::string bytes = good;
    bytes.replace(4, 14, std::string(key_call) + std::string(14 - key_call.size(), ' '));
    bytes.replace(18, 12, std::string(call) + std::string(12 - call.size(), ' '));
    return bytes;
  };
  const std::string csi_key = with_call("K1\x9b" "2J", "K1ABC");
  const std::string override_key = with_call("K1\xe2\x80\xae" "CBA", "K1ABC");
  const std::string lower_key = with_call("K1abc", "K1ABC");
  const std::string csi_call = with_call("K1ABC", "K1\x9b" "2J");
  const std::string override_call = with_call("K1ABC", "\xe2\x80\xae" "K1ABC");
  struct {
    const char* name;
    StreamFields fields;
  } kCases[] = {
      {"too short", Entry("B", 1, good.substr(0, 86))},
      {"too long", Entry("B", 1, good + " ")},
      {"a control byte", Entry("B", 1, with_control)},
      {"a key that is no key", Entry("B", 1, garbage_key)},
      {"a band code off the chart", Entry("B", 1, bad_band)},
      {"a mode code that is none", Entry("B", 1, bad_mode)},
      {"a blank inside the key", Entry("B", 1, blank_inside)},
      {"an 8-bit CSI in the key's call", Entry("B", 1, csi_key)},
      {"a right-to-left override in the key's call", Entry("B", 1, override_key)},
      {"a lower-case key", Entry("B", 1, lower_key)},
      {"an 8-bit CSI in the call field", Entry("B", 1, csi_call)},
      {"a right-to-left override in the call field", Entry("B", 1, override_call)},
      {"a position name too long", Entry("POSITION9", 1, good)},
      {"a position name in lower case", Entry("pos2", 1, good)},
      {"a position name with a sign", Entry("B-2", 1, good)},
      {"an empty position name", Entry("", 1, good)},
      {"record 0", Entry("B", 0, good)},
      {"a record number with a leading zero", {{"station", "B"}, {"record", "07"}, {"contact", good}}},
      {"a record number that is no number", {{"station", "B"}, {"record", "7a"}, {"contact", good}}},
      {"a record number past any log", {{"station", "B"}, {"record", "1000000"}, {"contact", good}}},
      {"a field missing", {{"station", "B"}, {"contact", good}}},
      {"a field twice", {{"station", "B"}, {"station", "C"}, {"contact", good}}},
      {"a field of its own", {{"station", "B"}, {"record", "1"}, {"contact", good}, {"note", "x"}}},
      {"a version and no record number", {{"station", "B"}, {"version", "1"}, {"contact", good}}},
      {"a version twice", {{"station", "B"}, {"version", "1"}, {"contact", good}, {"version", "2"}}},
      {"version 0", {{"station", "B"}, {"record", "1"}, {"contact", good}, {"version", "0"}}},
      {"a version with a leading zero", {{"station", "B"}, {"record", "1"}, {"contact", good}, {"version", "07"}}},
      {"a version that is no number", {{"station", "B"}, {"record", "1"}, {"contact", good}, {"version", "-3"}}},
      {"an empty version", {{"station", "B"}, {"record", "1"}, {"contact", good}, {"version", ""}}},
      {"a version past the highest",
       {{"station", "B"}, {"record", "1"}, {"contact", good}, {"version", "1000000000"}}},
      {"another program's entry", {{"sensor", "t1"}, {"celsius", "21.5"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodeSharedRecord(c.fields));
  }
}

class SharedContestTest : public ::testing::Test {
 protected:
  // The records sent, as "RECORD:CALL" on the connection they were sent on.
  std::vector<std::string> SentOn(uint64_t connection) const {
    std::vector<std::string> sent;
    for (const auto& added : link.added) {
      std::optional<SharedRecord> shared = DecodeSharedRecord(added.fields);
      EXPECT_TRUE(shared);
      EXPECT_EQ(shared->station, "A");
      if (added.connection == connection) {
        sent.push_back(std::to_string(shared->record) + ":" + Trim(DecodeContact(shared->contact).call));
      }
    }
    return sent;
  }

  // The same with the version: "RECORD:CALL@VERSION".
  std::vector<std::string> VersionsOn(uint64_t connection) const {
    std::vector<std::string> sent;
    for (const auto& added : link.added) {
      std::optional<SharedRecord> shared = DecodeSharedRecord(added.fields);
      if (shared && added.connection == connection) {
        sent.push_back(std::to_string(shared->record) + ":" + Trim(DecodeContact(shared->contact).call) + "@" +
                       std::to_string(shared->version));
      }
    }
    return sent;
  }

  FakeEntryStream link;
  SharedContest share{link, "A"};
};

// The forms of B's record 1 in the order they reach the stream, and the
// key that stands at A: an older version stands nowhere, of one version the
// later does, and entries without one (an older position's) replace each
// other as they come.
TEST_F(SharedContestTest, AnOtherPositionsRecordTakesItsNewestVersion) {
  struct {
    const char* name;
    std::vector<std::pair<int64_t, const char*>> forms;  // version, call
    const char* stands;
  } kCases[] = {
      {"a correction", {{1, "K1OLD"}, {2, "K1NEW"}}, "K1NEW"},
      {"the old form landing after the correction", {{2, "K1NEW"}, {1, "K1OLD"}}, "K1NEW"},
      {"the old form late after the correction sent twice", {{2, "K1NEW"}, {3, "K1NEW"}, {1, "K1OLD"}}, "K1NEW"},
      {"two forms of one version", {{4, "K1OLD"}, {4, "K1NEW"}}, "K1NEW"},
      {"entries without versions", {{0, "K1OLD"}, {0, "K1NEW"}}, "K1NEW"},
      {"an entry without a version after a versioned one", {{1, "K1NEW"}, {0, "K1OLD"}}, "K1NEW"},
  };
  uint64_t connection = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeEntryStream stream;
    SharedContest reader{stream, "A"};
    stream.Joined(++connection);
    for (const auto& [version, call] : c.forms) stream.Entry(connection, Entry("B", 1, Bytes(call), version));
    stream.CaughtUp(connection);
    reader.Drain();
    EXPECT_EQ(reader.others_count(), 1);
    EXPECT_EQ(reader.WorkedAt("1318" + std::string(c.stands)), "B");
    const char* other = std::string(c.stands) == "K1NEW" ? "K1OLD" : "K1NEW";
    EXPECT_EQ(reader.WorkedAt("1318" + std::string(other)), "");
    // Reading the whole stream again on the next connection changes nothing.
    stream.Joined(++connection);
    for (const auto& [version, call] : c.forms) stream.Entry(connection, Entry("B", 1, Bytes(call), version));
    stream.CaughtUp(connection);
    reader.Drain();
    EXPECT_EQ(reader.WorkedAt("1318" + std::string(c.stands)), "B");
    EXPECT_EQ(reader.WorkedAt("1318" + std::string(other)), "");
  }
}

// A record sent on a connection that the network holds on to, the share
// back on a new connection that finds the stream without it, the contact
// corrected meanwhile: the correction goes with the next version, and the
// old form landing later changes nothing and is sent nothing back.
TEST_F(SharedContestTest, AFormSentAgainGoesWithTheNextVersionAndTheHeldOneStandsNowhere) {
  share.LocalReady();
  link.Joined(1);
  link.CaughtUp(1);
  share.Drain();
  share.Offer(1, Bytes("K1ABC"));
  share.Offer(2, Bytes("W2BBB"));
  EXPECT_EQ(VersionsOn(1), (std::vector<std::string>{"1:K1ABC@1", "2:W2BBB@1"}));
  link.Down(1, "Connection timed out");
  share.Drain();
  share.Offer(1, Bytes("K1ABX"));
  link.Joined(2);
  link.Entry(2, Entry("A", 2, Bytes("W2BBB"), 1));
  link.CaughtUp(2);
  share.Drain();
  EXPECT_EQ(VersionsOn(2), (std::vector<std::string>{"1:K1ABX@2"}));
  // The held entry lands, then the new one comes back.
  link.Entry(2, Entry("A", 1, Bytes("K1ABC"), 1));
  link.Entry(2, Entry("A", 1, Bytes("K1ABX"), 2));
  share.Drain();
  EXPECT_EQ(VersionsOn(2), (std::vector<std::string>{"1:K1ABX@2"}));
  EXPECT_EQ(share.put_back(), 0);
}

// A position started afresh learns its records' versions from the stream.
TEST_F(SharedContestTest, ARestartedPositionGoesOnFromTheVersionsInTheStream) {
  share.Offer(1, Bytes("K1ABX"));
  share.Offer(2, Bytes("W2BBB"));
  share.LocalReady();
  link.Joined(1);
  link.Entry(1, Entry("A", 1, Bytes("K1ABC"), 6));
  link.Entry(1, Entry("A", 2, Bytes("W2BBB"), 3));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_EQ(VersionsOn(1), (std::vector<std::string>{"1:K1ABX@7"}));
  share.Offer(2, Bytes("W2BBX"));
  EXPECT_EQ(VersionsOn(1), (std::vector<std::string>{"1:K1ABX@7", "2:W2BBX@4"}));
}

// Entries under A's name that A did not write, arriving while A serves: a
// form that would stand at the readers is answered at once with A's own in
// a newer version and counted; one that stands nowhere, one of a record A
// does not hold and the form the reports' editor wrote on A's disk are not.
TEST_F(SharedContestTest, AFormWrittenUnderTheOwnNameIsAnsweredAtOnce) {
  std::map<int64_t, std::string> disk = {{1, Bytes("K1ABC")}, {2, Bytes("W2BBB")}};
  share.ReadOwnRecordsWith([&](int64_t k) { return disk[k]; });
  share.Offer(1, disk[1]);
  share.Offer(2, disk[2]);
  share.LocalReady();
  link.Joined(1);
  link.Entry(1, Entry("A", 1, Bytes("K1ABC"), 1));
  link.Entry(1, Entry("A", 2, Bytes("W2BBB"), 1));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_TRUE(link.added.empty());
  struct {
    const char* name;
    StreamFields entry;
    const char* answer;  // "" for none
  } kCases[] = {
      {"of the same version", Entry("A", 1, Bytes("K9FAK"), 1), "1:K1ABC@2"},
      {"of a newer version", Entry("A", 1, Bytes("K9FAK"), 40), "1:K1ABC@41"},
      {"of the highest version", Entry("A", 1, Bytes("K9FAK"), kMostSharedVersion), "1:K1ABC@999999999"},
      {"again at the highest", Entry("A", 1, Bytes("K9FAL"), kMostSharedVersion), "1:K1ABC@999999999"},
      {"without a version", Entry("A", 2, Bytes("K9FAK")), ""},
      {"of an older version", Entry("A", 1, Bytes("K9FAK"), 40), ""},
      {"of a record A does not hold", Entry("A", 9, Bytes("K9FAK"), 1), ""},
      {"as A's own form again", Entry("A", 2, Bytes("W2BBB"), 5), ""},
  };
  int64_t answered = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    size_t before = link.added.size();
    link.Entry(1, c.entry);
    share.Drain();
    std::vector<std::string> sent = VersionsOn(1);
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
    if (*c.answer == '\0') {
      EXPECT_TRUE(sent.empty()) << sent[0];
    } else {
      ++answered;
      EXPECT_EQ(sent, (std::vector<std::string>{c.answer}));
    }
    EXPECT_EQ(share.put_back(), answered);
  }
  // The reports' editor corrects record 2 on disk and sends it under A's
  // name: it stands.
  disk[2] = Bytes("W2BBX");
  link.Entry(1, Entry("A", 2, disk[2], 6));
  share.Drain();
  EXPECT_EQ(link.added.size(), static_cast<size_t>(answered));
  EXPECT_EQ(share.put_back(), answered);
  // Read again on the next connection, what was answered is not counted or
  // answered again.
  link.Joined(2);
  link.Entry(2, Entry("A", 1, Bytes("K9FAK"), 40));
  link.Entry(2, Entry("A", 1, Bytes("K1ABC"), 41));
  link.Entry(2, Entry("A", 2, disk[2], 6));
  link.CaughtUp(2);
  share.Drain();
  EXPECT_TRUE(VersionsOn(2).empty());
  EXPECT_EQ(share.put_back(), answered);
}

// Another live position shares under this name: nothing goes until the
// link has the name and has read the stream.
TEST_F(SharedContestTest, ANameInUseElsewhereSendsNothingUntilItIsFree) {
  share.Offer(1, Bytes("K1ABC"));
  share.LocalReady();
  link.Refused(1, "another position is sharing under this name");
  share.Drain();
  EXPECT_TRUE(share.name_in_use());
  EXPECT_FALSE(share.up());
  share.Offer(2, Bytes("W2BBB"));
  EXPECT_TRUE(link.added.empty());
  link.Joined(2);
  share.Drain();
  EXPECT_FALSE(share.name_in_use());
  link.CaughtUp(2);
  share.Drain();
  EXPECT_EQ(VersionsOn(2), (std::vector<std::string>{"1:K1ABC@1", "2:W2BBB@1"}));
}

TEST_F(SharedContestTest, OtherPositionsKeysAreFoundAndACorrectionReplacesThem) {
  link.Joined(1);
  link.Entry(1, Entry("B", 1, Bytes("K1ABC")));
  link.Entry(1, Entry("C", 1, Bytes("W2XYZ", 15, 12)));
  link.Entry(1, Entry("B", 2, EncodeContact(testing::TimeOffRecord())));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_TRUE(share.up());
  EXPECT_EQ(share.WorkedAt("1318K1ABC"), "B");
  EXPECT_EQ(share.WorkedAt("1512W2XYZ"), "C");
  EXPECT_EQ(share.WorkedAt("1312K1ABC"), "") << "another mode is another key";
  EXPECT_EQ(share.others_count(), 3);

  // B corrects the call of its record 1; the same entry again changes nothing.
  link.Entry(1, Entry("B", 1, Bytes("K1ABD")));
  link.Entry(1, Entry("B", 1, Bytes("K1ABD")));
  share.Drain();
  EXPECT_EQ(share.WorkedAt("1318K1ABC"), "");
  EXPECT_EQ(share.WorkedAt("1318K1ABD"), "B");
  EXPECT_EQ(share.others_count(), 3);

  // Two positions with the same key: it stays worked while either holds it.
  link.Entry(1, Entry("C", 2, Bytes("K1ABD")));
  link.Entry(1, Entry("B", 1, Bytes("K1ABE")));
  share.Drain();
  EXPECT_EQ(share.WorkedAt("1318K1ABD"), "C");
  EXPECT_EQ(share.WorkedAt("1318K1ABE"), "B");
  EXPECT_TRUE(link.added.empty()) << "nothing of its own to send";
}

TEST_F(SharedContestTest, BadEntriesAreCountedAndNeverDupes) {
  link.Joined(1);
  link.Entry(1, {{"station", "B"}, {"record", "1"}, {"contact", "1318K1ABC"}});
  link.Entry(1, {{"hello", "world"}});
  link.Entry(1, Entry("B", 2, Bytes("K1ABC")));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_EQ(share.skipped(), 2);
  EXPECT_EQ(share.others_count(), 1);
  EXPECT_EQ(share.WorkedAt("1318K1ABC"), "B");
}

// The stream is read again from its start on every connection: a bad entry
// read before is not counted again, a bad entry new to this one is.
TEST_F(SharedContestTest, EachBadEntryIsCountedOnceOverReconnections) {
  for (uint64_t connection = 1; connection <= 3; ++connection) {
    link.Joined(connection);
    link.Entry(connection, {{"hello", "world"}}, "100-0");
    link.Entry(connection, Entry("B", 1, Bytes("K1ABC")), "100-1");
    link.Entry(connection, {{"station", "B"}}, "100-2");
    if (connection == 3) link.Entry(connection, {{"sensor", "t1"}}, "250-0");
    link.CaughtUp(connection);
    link.Down(connection, "Connection reset by peer");
  }
  share.Drain();
  EXPECT_EQ(share.skipped(), 3);
  // A connection cut short counts what it read, and the next one no more.
  link.Joined(4);
  link.Entry(4, {{"a", "b"}}, "100-0");
  link.Entry(4, {{"a", "b"}}, "300-0");
  link.Down(4, "Connection reset by peer");
  link.Joined(5);
  link.Entry(5, {{"a", "b"}}, "300-0");
  link.Entry(5, {{"a", "b"}}, "300-1");
  link.CaughtUp(5);
  share.Drain();
  EXPECT_EQ(share.skipped(), 5);
}

// Entries the server refuses are the link's to try again: the position shows
// it, sends nothing more itself, and shows the share well once they land.
TEST_F(SharedContestTest, EntriesTheServerRefusesAreShownHeldUntilItTakesThem) {
  share.LocalReady();
  link.Joined(1);
  link.CaughtUp(1);
  share.Offer(1, Bytes("W1AA"));
  link.Held(1, "server full");
  share.Offer(2, Bytes("W1BB"));
  share.Drain();
  EXPECT_TRUE(share.up());
  EXPECT_EQ(share.held_reason(), "server full");
  EXPECT_EQ(SentOn(1), (std::vector<std::string>{"1:W1AA", "2:W1BB"})) << "each queued once";
  link.Held(1, "");
  share.Drain();
  EXPECT_EQ(share.held_reason(), "");
  // A new connection starts with nothing held.
  link.Held(1, "server full");
  link.Down(1, "Connection reset by peer");
  link.Joined(2);
  share.Drain();
  EXPECT_EQ(share.held_reason(), "");
}

TEST_F(SharedContestTest, TheStreamDecidesWhatIsSentOnEachConnection) {
  // Records 1 to 3 on disk; the stream holds 1 as it is and 2 before its
  // correction.
  share.Offer(1, Bytes("W1AA"));
  share.Offer(2, Bytes("W1BB"));
  share.Offer(3, Bytes("W1CC"));
  link.Joined(1);
  link.Entry(1, Entry("A", 1, Bytes("W1AA")));
  link.Entry(1, Entry("A", 2, Bytes("W1BX")));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_TRUE(link.added.empty()) << "nothing before the own log is known";
  share.LocalReady();
  EXPECT_EQ(SentOn(1), (std::vector<std::string>{"2:W1BB", "3:W1CC"}));

  // A new record goes at once; offering one again as it is sends nothing.
  share.Offer(4, Bytes("W1DD"));
  share.Offer(3, Bytes("W1CC"));
  EXPECT_EQ(SentOn(1), (std::vector<std::string>{"2:W1BB", "3:W1CC", "4:W1DD"}));

  // The connection goes. Record 5 is logged meanwhile and waits.
  link.Down(1, "Connection refused");
  share.Drain();
  EXPECT_FALSE(share.up());
  EXPECT_EQ(share.down_reason(), "Connection refused");
  share.Offer(5, Bytes("W1EE"));
  EXPECT_EQ(link.added.size(), 3u);

  // The next connection reads a stream in which record 4 never landed and
  // record 3 did: 4 and 5 are sent, on that connection.
  link.Joined(2);
  link.Entry(2, Entry("A", 1, Bytes("W1AA")));
  link.Entry(2, Entry("A", 2, Bytes("W1BX")));
  link.Entry(2, Entry("A", 2, Bytes("W1BB")));
  link.Entry(2, Entry("A", 3, Bytes("W1CC")));
  link.CaughtUp(2);
  share.Drain();
  EXPECT_TRUE(share.up());
  EXPECT_EQ(SentOn(2), (std::vector<std::string>{"4:W1DD", "5:W1EE"}));
  EXPECT_EQ(share.sent_count(), 5);
}

// The frequencies go like the records: each after its record once the own
// log is known, again on a connection whose stream lacks it or holds
// another, and put right at once when another is written under the own
// name. Other positions' frequencies are no bad entries.
TEST_F(SharedContestTest, FrequenciesGoBesideTheirRecordsWhereTheStreamLacksThem) {
  auto frequencies_on = [&](uint64_t connection) {
    std::vector<std::string> sent;
    for (const auto& added : link.added) {
      std::optional<SharedFrequency> shared = DecodeSharedFrequency(added.fields);
      if (shared && added.connection == connection) {
        EXPECT_EQ(shared->station, "A");
        sent.push_back(std::to_string(shared->record) + ":" + std::to_string(shared->hertz));
      }
    }
    return sent;
  };
  share.Offer(1, Bytes("W1AA"));
  share.OfferFrequency(1, 14'025'000);
  share.Offer(2, Bytes("W1BB"));
  share.Offer(3, Bytes("W1CC"));
  share.OfferFrequency(3, 7'025'300);
  link.Joined(1);
  link.Entry(1, Entry("A", 1, Bytes("W1AA")));
  link.Entry(1, EncodeSharedFrequency({"A", 1, 14'025'000}));
  link.Entry(1, EncodeSharedFrequency({"B", 1, 21'000'100}));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_TRUE(link.added.empty()) << "nothing before the own log is known";
  share.LocalReady();
  EXPECT_EQ(frequencies_on(1), (std::vector<std::string>{"3:7025300"}));
  EXPECT_EQ(share.skipped(), 0);
  // A new contact's frequency goes at once, after its record; offered again
  // as it is, nothing goes.
  share.Offer(4, Bytes("W1DD"));
  share.OfferFrequency(4, 3'525'000);
  share.OfferFrequency(4, 3'525'000);
  ASSERT_GE(link.added.size(), 2u);
  EXPECT_TRUE(DecodeSharedRecord(link.added[link.added.size() - 2].fields));
  EXPECT_EQ(frequencies_on(1), (std::vector<std::string>{"3:7025300", "4:3525000"}));
  // Another frequency under A's name is answered with A's own.
  link.Entry(1, EncodeSharedFrequency({"A", 3, 7'000'001}));
  share.Drain();
  EXPECT_EQ(frequencies_on(1), (std::vector<std::string>{"3:7025300", "4:3525000", "3:7025300"}));
  EXPECT_EQ(share.put_back(), 1);
  // A stream that lost record 4's frequency gets it again on the next
  // connection, and only that.
  link.Down(1, "Connection reset by peer");
  link.Joined(2);
  link.Entry(2, Entry("A", 1, Bytes("W1AA")));
  link.Entry(2, Entry("A", 2, Bytes("W1BB")));
  link.Entry(2, Entry("A", 3, Bytes("W1CC")));
  link.Entry(2, Entry("A", 4, Bytes("W1DD")));
  link.Entry(2, EncodeSharedFrequency({"A", 1, 14'025'000}));
  link.Entry(2, EncodeSharedFrequency({"A", 3, 7'025'300}));
  link.CaughtUp(2);
  share.Drain();
  EXPECT_EQ(frequencies_on(2), (std::vector<std::string>{"4:3525000"}));
  EXPECT_EQ(share.sent_count(), 3);
}

// The stream holds record 1 as the reports' editor corrected it on disk
// under A's name, and record 2 before the logger's own correction made
// while the share was down: the disk decides, so only record 2 is sent.
TEST_F(SharedContestTest, TheFormOnDiskStandsWhenTheStreamHoldsAnother) {
  std::map<int64_t, std::string> disk = {{1, Bytes("W1AX")}, {2, Bytes("W1BX")}, {3, ""}};
  share.ReadOwnRecordsWith([&](int64_t k) { return disk[k]; });
  share.Offer(1, Bytes("W1AA"));
  share.Offer(2, Bytes("W1BX"));
  share.Offer(3, Bytes("W1CC"));
  share.LocalReady();
  link.Joined(1);
  link.Entry(1, Entry("A", 1, Bytes("W1AA")));
  link.Entry(1, Entry("A", 1, Bytes("W1AX")));
  link.Entry(1, Entry("A", 2, Bytes("W1BB")));
  link.Entry(1, Entry("A", 3, Bytes("W1CX")));
  link.CaughtUp(1);
  share.Drain();
  // Record 3 cannot be read back: the form last offered is sent.
  EXPECT_EQ(SentOn(1), (std::vector<std::string>{"2:W1BX", "3:W1CC"}));
}

TEST_F(SharedContestTest, TheHeaderGoesOnceAndOtherPositionsHeadersAreNoBadEntries) {
  ContestHeader header;
  header.contest = "FIELD DAY";
  std::string bytes = EncodeHeader(header);
  share.OfferHeader(bytes);
  share.LocalReady();
  link.Joined(1);
  link.Entry(1, EncodeSharedHeader({"B", bytes}));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_EQ(share.skipped(), 0);
  ASSERT_EQ(link.added.size(), 1u);
  EXPECT_EQ(DecodeSharedHeader(link.added[0].fields), (SharedHeader{"A", bytes}));
  share.OfferHeader(bytes);
  EXPECT_EQ(link.added.size(), 1u);
  // A stream that already holds it is sent nothing on the next connection.
  link.Joined(2);
  link.Entry(2, EncodeSharedHeader({"A", bytes}));
  link.CaughtUp(2);
  share.Drain();
  EXPECT_EQ(link.added.size(), 1u);
}

TEST_F(SharedContestTest, EntriesOfAConnectionThatWasReplacedAreIgnored) {
  share.LocalReady();
  link.Joined(1);
  link.Joined(2);
  link.Entry(1, Entry("B", 1, Bytes("K1ABC")));
  link.CaughtUp(1);
  share.Drain();
  EXPECT_FALSE(share.up()) << "connection 2 has not read the stream yet";
  EXPECT_EQ(share.WorkedAt("1318K1ABC"), "");
  share.Offer(1, Bytes("W1AA"));
  EXPECT_TRUE(link.added.empty());
  link.CaughtUp(2);
  share.Drain();
  EXPECT_EQ(SentOn(2), (std::vector<std::string>{"1:W1AA"}));
}

// The entry loop of a shared Field Day at position A.
class SharedEntryLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.data_dir = h.DataDir();
    state.settings.own_call = "W1AW";
    state.settings.contest = "FIELD DAY";
    state.settings.exch2_name = "CLASS";
    state.settings.exch3_name = "SECTION";
    state.chart.band_code = 13;
    state.chart.band_name = BandName(13);
    state.chart.mode_code = 18;
    state.chart.mode_name = ModeName(18);
    state.timer.start = h.clock.Now();
    state.share = &share;
    link.Joined(1);
    link.Entry(1, Entry("B", 1, Bytes("K1ABC")));
    link.CaughtUp(1);
    OfferOwnLog(h.platform, state.data_dir, state.share);
    RedrawMainScreen(h.platform, state);
  }

  void Run(std::string_view keys) {
    h.keys.Wait(0.1);
    h.keys.Type(keys);
    h.keys.Wait(0.1);
    h.Run([&] { RunEntryLoop(h.platform, state); });
  }
  std::string LogBytes() const { return h.FileBytes(ContactLogPath(h.platform, state.data_dir)); }

  testing::Harness h;
  LoggerState state;
  FakeEntryStream link;
  SharedContest share{link, "A"};
};

TEST_F(SharedEntryLoopTest, AStationWorkedAtAnotherPositionIsRefusedAndThePositionNamed) {
  Run("K1ABC\r");
  EXPECT_EQ(h.screen.Text(layout::kMessageRow, layout::kMessageCol, 17), "  WORKED BEFORE  ");
  EXPECT_EQ(h.screen.Text(layout::kStatusRow, layout::kWorkedAtCol, 18), "Worked at B       ");
  EXPECT_EQ(LogBytes(), "");
  EXPECT_EQ(state.tallies.contact_count, 0);
  EXPECT_TRUE(link.added.empty());
  EXPECT_NE(h.screen.Text(layout::kShareRow, 1, 40).find("Shared as A: up, 1 records"), std::string::npos)
      << h.screen.Text(layout::kShareRow, 1, 79);

  // The next call sign clears the name; on another band the station is new,
  // and its record goes to the stream as soon as it is on disk.
  state.chart.band_code = 15;
  state.chart.band_name = BandName(15);
  Run("K1ABC\r2A\rCT\r");
  EXPECT_EQ(h.screen.Text(layout::kStatusRow, layout::kWorkedAtCol, 18), std::string(18, ' '));
  ASSERT_EQ(LogBytes().size(), 87u);
  ASSERT_EQ(link.added.size(), 1u);
  EXPECT_EQ(link.added[0].connection, 1u);
  EXPECT_EQ(DecodeSharedRecord(link.added[0].fields), (SharedRecord{"A", 1, LogBytes(), 1}));
}

TEST_F(SharedEntryLoopTest, ACorrectionIsSentAsANewEntryForTheSameRecord) {
  h.keys.Wait(0.1);
  h.keys.Keys("k2aa<enter>2a<enter>ct<enter><f2>w1aw<enter><f2>");
  Run("");
  ASSERT_EQ(link.added.size(), 2u);
  std::optional<SharedRecord> first = DecodeSharedRecord(link.added[0].fields);
  std::optional<SharedRecord> corrected = DecodeSharedRecord(link.added[1].fields);
  ASSERT_TRUE(first && corrected);
  EXPECT_EQ(first->record, 1);
  EXPECT_EQ(Trim(DecodeContact(first->contact).call), "K2AA");
  EXPECT_EQ(corrected->record, 1);
  EXPECT_EQ(corrected->contact, LogBytes());
  EXPECT_EQ(Trim(DecodeContact(corrected->contact).dupe_key), "1318W1AW");
}

// The reports' editor corrects record 1 on disk and sends it under A's name
// while A runs; when A's next connection reads the stream it finds the form
// on disk there and sends nothing back over it.
TEST_F(SharedEntryLoopTest, ACorrectionMadeOnDiskMeanwhileIsNotUndoneOnReconnecting) {
  Run("K2AA\r2A\rCT\r");
  ASSERT_EQ(link.added.size(), 1u);
  const std::string logged = LogBytes();
  const std::string corrected = Bytes("W1AX");
  ASSERT_TRUE(WriteText(ContactLogPath(h.platform, state.data_dir), corrected));
  link.Entry(1, Entry("A", 1, corrected));
  link.Down(1, "Connection reset by peer");
  ServeShare(h.platform, state.share);
  link.Joined(2);
  link.Entry(2, Entry("B", 1, Bytes("K1ABC")));
  link.Entry(2, Entry("A", 1, logged));
  link.Entry(2, Entry("A", 1, corrected));
  link.CaughtUp(2);
  ServeShare(h.platform, state.share);
  EXPECT_TRUE(share.up());
  EXPECT_EQ(link.added.size(), 1u) << "the old form was sent back over the correction";
}

// A forged entry of A's record 1 arrives while A logs: A's form goes back
// at once and the share's row says so; another position using A's name
// stops the sharing, the row says that too, and logging goes on.
TEST_F(SharedEntryLoopTest, AForgedRecordIsUndoneAndANameInUseIsSaid) {
  Run("K2AA\r2A\rCT\r");
  ASSERT_EQ(link.added.size(), 1u);
  link.Entry(1, Entry("A", 1, Bytes("K9FAK"), 1));
  Run("");
  ASSERT_EQ(link.added.size(), 2u);
  EXPECT_EQ(DecodeSharedRecord(link.added[1].fields), (SharedRecord{"A", 1, LogBytes(), 2}));
  EXPECT_EQ(h.screen.Text(layout::kShareRow, 1, 79),
            Fit("Shared as A: up, 1 records of other positions; 1 forged entry undone", 79));

  link.Refused(1, "another position is sharing under this name");
  Run("W9ZZZ\r2A\rCT\r");
  EXPECT_EQ(LogBytes().size(), 2u * 87);
  EXPECT_EQ(link.added.size(), 2u);
  EXPECT_EQ(h.screen.Text(layout::kShareRow, 1, 79),
            Fit("Shared as A: NAME IN USE at another position, logging goes on here; 1 forged entry undone", 79));
  EXPECT_EQ(h.Fg(layout::kShareRow, 1), 12);
}

TEST_F(SharedEntryLoopTest, WithCheckingOffTheOtherPositionsContactsPassToo) {
  h.keys.Wait(0.1);
  h.keys.Ext(scan::F(5));
  Run("K1ABC\r2A\rCT\r");
  EXPECT_EQ(LogBytes().size(), 87u);
  EXPECT_EQ(link.added.size(), 1u);
}

TEST_F(SharedEntryLoopTest, ADownShareIsShownAndLoggingGoesOn) {
  link.Down(1, "Connection refused");
  Run("W9ZZZ\r2A\rCT\r");
  EXPECT_EQ(LogBytes().size(), 87u);
  EXPECT_TRUE(link.added.empty());
  EXPECT_NE(h.screen.Text(layout::kShareRow, 1, 79).find("DOWN, logging goes on here (Connection refused)"),
            std::string::npos)
      << h.screen.Text(layout::kShareRow, 1, 79);
  // Back up: the record the stream lacks goes on the new connection.
  link.Joined(2);
  link.Entry(2, Entry("B", 1, Bytes("K1ABC")));
  link.CaughtUp(2);
  Run("");
  ASSERT_EQ(link.added.size(), 1u);
  EXPECT_EQ(link.added[0].connection, 2u);
  // The server full: logging goes on, and the row says so.
  link.Held(2, "server full");
  Run("W8YYY\r2A\rCT\r");
  EXPECT_EQ(LogBytes().size(), 2 * 87u);
  EXPECT_EQ(h.screen.Text(layout::kShareRow, 1, 79).find("Shared as A: ENTRIES HELD, logging goes on here (server full)"),
            0u)
      << h.screen.Text(layout::kShareRow, 1, 79);
  link.Held(2, "");
  Run("");
  EXPECT_EQ(h.screen.Text(layout::kShareRow, 1, 79).find("Shared as A: up, 1 records of other positions"), 0u)
      << h.screen.Text(layout::kShareRow, 1, 79);
}

}  // namespace
}  // namespace dorva
