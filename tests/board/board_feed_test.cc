// The board's feed: the figures of a connection replace the page's once it
// has read the stream whole, a lost stream is said with the time it went and
// the figures of then, and each browser gets every newer state once.
#include "board/board_feed.h"

#include <gtest/gtest.h>

#include "board/board_options.h"
#include "common/records.h"
#include "common/shared_entries.h"
#include "tests/support/contact_builder.h"

namespace dorva {
namespace {

class FakeLink : public EntryStream {
 public:
  std::vector<StreamEvent> Take() override { return std::exchange(events, {}); }
  void Add(uint64_t, StreamFields fields) override { added.push_back(std::move(fields)); }
  std::vector<StreamEvent> events;
  std::vector<StreamFields> added;
};

StreamEvent Joined(uint64_t connection) { return {StreamEvent::Kind::kJoined, connection, "", {}, ""}; }
StreamEvent CaughtUp(uint64_t connection) { return {StreamEvent::Kind::kCaughtUp, connection, "", {}, ""}; }
StreamEvent Down(const std::string& reason) { return {StreamEvent::Kind::kDown, 0, "", {}, reason}; }
StreamEvent Entry(uint64_t connection, const std::string& id, const std::string& call) {
  std::string contact = EncodeContact(testing::ContactBuilder().Call(call).Date("26 Jun 2027").record());
  return {StreamEvent::Kind::kEntry, connection, id, EncodeSharedRecord({"A", 1, contact, 1}), ""};
}

bool Holds(std::string_view json, std::string_view text) { return json.find(text) != std::string_view::npos; }

TEST(BoardFeedTest, AConnectionsFiguresStandOnceItHasReadTheStream) {
  FakeLink link;
  int64_t now = 5'000'000;
  BoardFeed feed(link, [&now] { return now; });
  feed.Pass();
  EXPECT_TRUE(Holds(std::string(feed.Current()->json()), "\"state\":\"connecting\""));

  link.events = {Joined(1), Entry(1, "4000000-0", "K1OLD"), CaughtUp(1)};
  now += 1'000;
  feed.Pass();
  std::string state = std::string(feed.Current()->json());
  EXPECT_TRUE(Holds(state, "\"state\":\"up\"")) << state;
  EXPECT_TRUE(Holds(state, "\"call\":\"K1OLD\"")) << state;
  EXPECT_TRUE(Holds(state, "\"heard\":4000000")) << state;

  // The server goes: the figures of then stay, and the time it went.
  link.events = {Down("connection refused")};
  now += 1'000;
  feed.Pass();
  state = std::string(feed.Current()->json());
  EXPECT_TRUE(Holds(state, "\"state\":\"lost\",\"since\":5002000,\"reason\":\"connection refused\"")) << state;
  EXPECT_TRUE(Holds(state, "\"call\":\"K1OLD\""));
  // Still gone later: still since then.
  link.events = {Down("connection refused")};
  now += 60'000;
  feed.Pass();
  EXPECT_TRUE(Holds(std::string(feed.Current()->json()), "\"since\":5002000"));

  // Back, restarted with another stream: the old figures until it is read.
  link.events = {Joined(2), Entry(2, "5100000-0", "K2NEW")};
  now += 1'000;
  feed.Pass();
  state = std::string(feed.Current()->json());
  EXPECT_TRUE(Holds(state, "\"call\":\"K1OLD\"")) << state;
  EXPECT_FALSE(Holds(state, "K2NEW"));
  link.events = {CaughtUp(2), Entry(2, "5200000-0", "K3LIVE")};
  now += 1'000;
  feed.Pass();
  state = std::string(feed.Current()->json());
  EXPECT_TRUE(Holds(state, "\"state\":\"up\""));
  EXPECT_FALSE(Holds(state, "K1OLD"));
  EXPECT_TRUE(Holds(state, "\"call\":\"K3LIVE\""));  // the same record, in the later entry
  EXPECT_TRUE(link.added.empty());  // the board never adds to the stream
}

// Until a connection has read the stream whole there are no figures to keep:
// those of the first connection show as it reads, said to be not yet whole;
// a connection after the stream was read whole once shows nothing of its
// own until it has read it all.
TEST(BoardFeedTest, TheFirstReadShowsItsFiguresAsItGoes) {
  FakeLink link;
  int64_t now = 1'000'000;
  BoardFeed feed(link, [&now] { return now; });
  auto pass = [&](std::vector<StreamEvent> events) {
    link.events = std::move(events);
    now += BoardFeed::kPublishMs;
    feed.Pass();
    return std::string(feed.Current()->json());
  };
  std::string state = pass({Joined(1), Entry(1, "1-0", "K1A"), Entry(1, "2-0", "K1B")});
  EXPECT_TRUE(Holds(state, "\"state\":\"catching-up\",\"since\":1000000,\"reason\":\"\",\"whole\":false,\"read\":2"))
      << state;
  EXPECT_TRUE(Holds(state, "\"call\":\"K1B\""));  // the same record, in the later entry
  // Lost half way: the figures read so far stay, still not whole.
  state = pass({Down("connection refused")});
  const std::string since = std::to_string(1'000'000 + 2 * BoardFeed::kPublishMs);
  EXPECT_TRUE(Holds(state, "\"state\":\"lost\",\"since\":" + since + ",\"reason\":\"connection refused\",\"whole\":false"))
      << state;
  EXPECT_TRUE(Holds(state, "\"call\":\"K1B\""));
  // The next connection reads from the stream's start: none of the first's
  // figures are counted twice.
  state = pass({Joined(2), Entry(2, "3-0", "K2A")});
  EXPECT_FALSE(Holds(state, "K1B")) << state;
  EXPECT_TRUE(Holds(state, "\"call\":\"K2A\",")) << state;
  EXPECT_TRUE(Holds(state, "\"contacts\":1,\"entries\":1,"));
  state = pass({CaughtUp(2)});
  EXPECT_TRUE(Holds(state, "\"state\":\"up\",\"since\":0,\"reason\":\"\",\"whole\":true,\"read\":0")) << state;
  // Whole once: a later connection's figures wait until it has read all.
  state = pass({Down("gone"), Joined(3), Entry(3, "4-0", "K3A")});
  EXPECT_TRUE(Holds(state, "\"whole\":true,\"read\":1")) << state;
  EXPECT_TRUE(Holds(state, "\"call\":\"K2A\","));
  EXPECT_FALSE(Holds(state, "K3A"));
  state = pass({CaughtUp(3)});
  EXPECT_TRUE(Holds(state, "\"call\":\"K3A\","));
  EXPECT_FALSE(Holds(state, "K2A"));
}

TEST(BoardFeedTest, AnEntryOfAnEndedConnectionCountsNothing) {
  FakeLink link;
  BoardFeed feed(link, [] { return int64_t{1'000}; });
  link.events = {Joined(1), CaughtUp(1), Joined(2), Entry(1, "1-0", "K1LATE"), CaughtUp(2)};
  feed.Pass();
  EXPECT_FALSE(Holds(std::string(feed.Current()->json()), "K1LATE"));
}

TEST(BoardFeedTest, EachWaiterGetsEveryNewerStateOnce) {
  FakeLink link;
  int64_t now = 1'000'000;
  BoardFeed feed(link, [&now] { return now; });
  feed.Pass();
  uint64_t seen = 0;
  ASSERT_NE(feed.WaitNewer(&seen, 0), nullptr);  // the current one at once
  EXPECT_EQ(feed.WaitNewer(&seen, 10), nullptr);  // nothing newer yet
  // Entries within the publishing pause wait for it; then one state.
  link.events = {Joined(1), CaughtUp(1)};
  feed.Pass();
  link.events = {Entry(1, "1-0", "K1A")};
  now += 1;
  feed.Pass();
  std::shared_ptr<const PageState> state = feed.WaitNewer(&seen, 0);
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(Holds(state->json(), "K1A"));
  now += BoardFeed::kPublishMs;
  feed.Pass();
  state = feed.WaitNewer(&seen, 0);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(Holds(state->json(), "K1A"));
  // Without entries the rates move on every kRefreshMs.
  now += BoardFeed::kRefreshMs;
  feed.Pass();
  EXPECT_NE(feed.WaitNewer(&seen, 0), nullptr);
  feed.Stop();
  EXPECT_EQ(feed.WaitNewer(&seen, 1000), nullptr);
}

// Every browser is sent the one text of a state, not a copy of its own, and
// that text is one event: the state's JSON on one data line.
TEST(BoardFeedTest, EveryWaiterIsSentTheOneEventOfAState) {
  FakeLink link;
  BoardFeed feed(link, [] { return int64_t{1'000'000}; });
  link.events = {Joined(1), Entry(1, "1-0", "K1A"), CaughtUp(1)};
  feed.Pass();
  uint64_t first = 0, second = 0;
  std::shared_ptr<const PageState> one = feed.WaitNewer(&first, 0);
  std::shared_ptr<const PageState> other = feed.WaitNewer(&second, 0);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one.get(), other.get());
  EXPECT_EQ(one.get(), feed.Current().get());
  const std::string& event = one->event();
  EXPECT_EQ(event.rfind("retry: 1000\ndata: {\"now\":1000000,", 0), 0u) << event;
  EXPECT_EQ(event.find('\n', 12), event.size() - 2) << event;
  EXPECT_EQ(event.substr(event.size() - 3), "}\n\n");
  EXPECT_EQ(one->json(), event.substr(18, event.size() - 20));
  EXPECT_TRUE(Holds(one->json(), "\"call\":\"K1A\"")) << one->json();
}

TEST(BoardFeedTest, IdsGiveTheirMilliseconds) {
  EXPECT_EQ(MillisecondsOfId("1700000000123-4"), 1700000000123);
  EXPECT_EQ(MillisecondsOfId("42"), 42);
  EXPECT_EQ(MillisecondsOfId("x-1"), 0);
  EXPECT_EQ(MillisecondsOfId(""), 0);
}

TEST(BoardOptionsTest, CommandLines) {
  struct Case {
    std::vector<std::string_view> args;
    int status;
    const char* host;
    int port;
    const char* said;  // in the output or the error
  } cases[] = {
      {{"--share", "redis://h/FD"}, 0, "127.0.0.1", 8073, ""},
      {{"--share", "redis://h:7000/FD", "--listen", "0.0.0.0:80"}, 0, "0.0.0.0", 80, ""},
      {{"--listen", "[::1]:8080", "--share", "redis://h/FD"}, 0, "::1", 8080, ""},
      {{"--share", "redis://h/FD", "--share-password-file", "/p"}, 0, "127.0.0.1", 8073, ""},
      {{}, 2, "", 0, "--share redis://HOST[:PORT]/CONTEST is needed"},
      {{"--share"}, 2, "", 0, "--share needs a value"},
      {{"--share", "http://h/FD"}, 2, "", 0, "--share http://h/FD:"},
      {{"--share", "redis://h/FD", "--listen", "8073"}, 2, "", 0, "--listen 8073:"},
      {{"--share", "redis://h/FD", "--listen", "h:0"}, 2, "", 0, "the port 1-65535"},
      {{"--share", "redis://h/FD", "--listen", "h:65536"}, 2, "", 0, "the port 1-65535"},
      {{"--share", "redis://h/FD", "--listen", "::1:80"}, 2, "", 0, "--listen ::1:80"},
      {{"--share", "redis://h/FD", "--station", "A"}, 2, "", 0, "unknown argument --station"},
      {{"--share", "redis://h/A", "--share", "redis://h/B"}, 2, "", 0, "--share is given twice"},
      {{"--help"}, 0, "", 0, "Usage: dorva-board"},
      {{"--version"}, 0, "", 0, "dorva-board 9.9"},
  };
  for (const Case& c : cases) {
    ParsedBoardOptions parsed = ParseBoardOptions(c.args, "9.9");
    std::string args;
    for (std::string_view arg : c.args) args += std::string(arg) + " ";
    SCOPED_TRACE(args);
    EXPECT_EQ(parsed.exit_status, c.status);
    EXPECT_NE((parsed.output + parsed.error).find(c.said), std::string::npos) << parsed.output << parsed.error;
    if (c.port != 0) {
      ASSERT_TRUE(parsed.options);
      EXPECT_EQ(parsed.options->listen_host, c.host);
      EXPECT_EQ(parsed.options->listen_port, c.port);
      EXPECT_EQ(parsed.options->share.host, "h");
    } else {
      EXPECT_FALSE(parsed.options && c.status != 0);
    }
  }
}

}  // namespace
}  // namespace dorva
