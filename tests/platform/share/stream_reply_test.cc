// The reply to XREAD read as its bytes arrive: entries of ours whole, in
// any split of the bytes; entries too large to be ours passed over with
// their id and nothing held of them; the server's error, a null reply, and
// bytes that are no reply.
#include "platform/share/stream_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace dorva {
namespace {

using State = StreamReplyReader::State;

// Builds replies to XREAD by hand in the Redis protocol and feeds them to a StreamReplyReader
// whole, byte by byte or in large pieces. Strings from Bulk make up an entry in EntryOf, and
// entries make up a Reply; Shown turns what was read into one line of text per entry, for
// comparing. Feed leaves the reader at kMore until the reply is complete or found broken, while
// TakeEntries can collect finished entries along the way.
std::string Bulk(const std::string& text) { return "$" + std::to_string(text.size()) + "\r\n" + text + "\r\n"; }

// One stream "FD" holding the given entries, each already in the protocol.
std::string Reply(const std::vector<std::string>& entries) {
  // The outer list holds one stream, which is itself a list of two: its name and its entries. With
  // no entries the last count is 0.
  std::string reply = "*1\r\n*2\r\n" + Bulk("FD") + "*" + std::to_string(entries.size()) + "\r\n";
  for (const std::string& entry : entries) reply += entry;
  return reply;
}

std::string EntryOf(const std::string& id, const StreamFields& fields) {
  // Names and values stand in one flat list, so two fields are announced as *4.
  std::string entry = "*2\r\n" + Bulk(id) + "*" + std::to_string(fields.size() * 2) + "\r\n";
  for (const auto& [name, value] : fields) entry += Bulk(name) + Bulk(value);
  return entry;
}

// "ID" for an entry passed over, "ID name=value ..." for one read.
std::vector<std::string> Shown(std::vector<StreamReplyEntry> entries) {
  std::vector<std::string> shown;
  for (const StreamReplyEntry& entry : entries) {
    // Fields are printed for a passed-over entry as well, so one that kept some of its fields
    // would not match the expected text.
    std::string text = entry.id + (entry.passed_over ? " passed over" : "");
    for (const auto& [name, value] : entry.fields) text += " " + name + "=" + value;
    shown.push_back(text);
  }
  return shown;
}

// Names and values come to 109 bytes here, a size that must be read whole.
const StreamFields kRecord = {{"station", "A"}, {"record", "1"}, {"contact", std::string(87, 'x')}};

TEST(StreamReplyTest, EntriesAreReadWholeInAnySplitAndLargeOnesPassedOver) {
  // Placed after most of the entries passed over below: it is read correctly only if the reader
  // found the exact end of the one before.
  const std::string record = EntryOf("1-0", {{"station", "A"}, {"record", "1"}});
  // Size and field count are separate limits: two values of 600 bytes are too much together, while
  // nine fields of "f" and "v" are only 18 bytes and are passed over for their number.
  struct {
    const char* name;
    std::string reply;
    std::vector<std::string> entries;
  } kCases[] = {
      {"two entries of ours",
       Reply({record, EntryOf("1-1", {{"station", "B"}, {"header", "H"}})}),
       {"1-0 station=A record=1", "1-1 station=B header=H"}},
      {"an empty value", Reply({EntryOf("2-0", {{"note", ""}})}), {"2-0 note="}},
      {"a value larger than an entry of ours",
       Reply({record, EntryOf("2-0", {{"contact", std::string(2000, 'y')}}), record}),
       {"1-0 station=A record=1", "2-0 passed over", "1-0 station=A record=1"}},
      {"values that together are larger",
       Reply({EntryOf("2-0", {{"a", std::string(600, 'y')}, {"b", std::string(600, 'z')}}), record}),
       {"2-0 passed over", "1-0 station=A record=1"}},
      {"more fields than ours",
       Reply({EntryOf("3-0", StreamFields(9, {"f", "v"})), record}),
       {"3-0 passed over", "1-0 station=A record=1"}},
      {"a list among the values, itself holding lists",
       Reply({"*2\r\n" + Bulk("4-0") + "*2\r\n" + Bulk("f") + "*2\r\n*1\r\n" + Bulk("x") + ":5\r\n", record}),
       {"4-0 passed over", "1-0 station=A record=1"}},
      {"an odd count of names and values", Reply({"*2\r\n" + Bulk("5-0") + "*1\r\n" + Bulk("f"), record}),
       {"5-0 passed over", "1-0 station=A record=1"}},
      {"no entries", Reply({}), {}},
      {"nothing within the wait", "*-1\r\n", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    StreamReplyReader whole;
    EXPECT_EQ(whole.Feed(c.reply), State::kDone) << whole.broken();
    EXPECT_EQ(Shown(whole.TakeEntries()), c.entries);
    // Byte by byte, taking the entries as they come.
    StreamReplyReader bytewise;
    std::vector<StreamReplyEntry> taken;
    for (char byte : c.reply) {
      // Checked before every byte, so the reply may be done only at its last one, not sooner.
      ASSERT_EQ(bytewise.state(), State::kMore);
      // The view points at the loop's own variable, which changes with the next byte, so the
      // reader has to keep what it still needs itself.
      bytewise.Feed(std::string_view(&byte, 1));
      // Entries are taken after every byte, mostly in the middle of one; a half-read entry must
      // stay in the reader until it is complete.
      for (StreamReplyEntry& entry : bytewise.TakeEntries()) taken.push_back(std::move(entry));
    }
    EXPECT_EQ(bytewise.state(), State::kDone);
    EXPECT_EQ(Shown(std::move(taken)), c.entries);
  }
}

// A value of 100 MB arrives in pieces: the reader never holds more than an
// entry of ours, and the entries after it are read.
TEST(StreamReplyTest, AHugeEntryIsCountedPastWithoutBeingHeld) {
  const size_t kHuge = 100u << 20;
  StreamReplyReader reader;
  // Ends right after the length line of the large value, so that the pieces fed next are purely
  // its contents.
  std::string head = "*1\r\n*2\r\n" + Bulk("FD") + "*2\r\n*2\r\n" + Bulk("9-0") + "*2\r\n" + Bulk("contact") + "$" +
                     std::to_string(kHuge) + "\r\n";
  ASSERT_EQ(reader.Feed(head), State::kMore);
  const std::string piece(1 << 16, 'z');
  size_t fed = 0;
  size_t most_held = 0;
  while (fed < kHuge) {
    // The last piece is cut to what remains; 100 MB divides into exactly 1600 pieces of 65536
    // bytes.
    size_t n = std::min(piece.size(), kHuge - fed);
    ASSERT_EQ(reader.Feed(std::string_view(piece).substr(0, n)), State::kMore);
    fed += n;
    most_held = std::max(most_held, reader.held_bytes());
  }
  // Far below the 65536 bytes of one piece, so keeping even a single piece would fail here.
  EXPECT_LT(most_held, 1024u);
  // The line end closes the large value and with it the first entry; the second completes the list
  // of two, and only then is the reply done.
  EXPECT_EQ(reader.Feed("\r\n" + EntryOf("9-1", kRecord)), State::kDone) << reader.broken();
  std::vector<StreamReplyEntry> entries = reader.TakeEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, "9-0");
  EXPECT_TRUE(entries[0].passed_over);
  EXPECT_TRUE(entries[0].fields.empty());
  EXPECT_EQ(entries[1].fields, kRecord);
  // The count stays after the entries have been taken.
  EXPECT_EQ(reader.passed_over(), 1);
}

TEST(StreamReplyTest, TheServersErrorAndBytesThatAreNoReply) {
  StreamReplyReader refused;
  // An error in place of the whole reply is a complete answer, so the state is kDone and the text
  // comes without its minus sign and line end. Inside a reply, as in a case below, an error breaks
  // it.
  EXPECT_EQ(refused.Feed("-NOAUTH Authentication required.\r\n"), State::kDone);
  EXPECT_EQ(refused.error_reply(), "NOAUTH Authentication required.");
  EXPECT_TRUE(refused.TakeEntries().empty());

  // Several of these stop short of a full reply, such as the 5000 characters without a line end:
  // the reader must refuse them at once instead of asking for more. In the value of length 3, the
  // x stands where the CR is due.
  struct {
    const char* name;
    std::string bytes;
  } kBroken[] = {
      {"a line without CR", "*1\n"},
      {"a type of no reply", "?1\r\n"},
      {"a count that is no number", "*x\r\n"},
      {"a value longer than its length", Reply({"*2\r\n$3\r\n1-0x\r\n*0\r\n"})},
      {"an id longer than any id", Reply({"*2\r\n" + Bulk(std::string(65, '1')) + "*0\r\n"})},
      {"an entry that is no id and fields", Reply({"*3\r\n"})},
      {"an error inside the reply", "*1\r\n-ERR x\r\n"},
      {"bytes after the reply", "*-1\r\n+OK\r\n"},
      {"a line longer than any", "+" + std::string(5000, 'a')},
  };
  for (const auto& c : kBroken) {
    SCOPED_TRACE(c.name);
    StreamReplyReader reader;
    EXPECT_EQ(reader.Feed(c.bytes), State::kBroken);
    EXPECT_FALSE(reader.broken().empty());
  }
}

}  // namespace
}  // namespace dorva
