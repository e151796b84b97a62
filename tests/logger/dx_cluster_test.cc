// The DX cluster link: telnet's negotiation refused, the node's request for
// the call found, and the link against a scripted node of the test on a
// loopback port: logging in, spots arriving, hostile bytes, a node that
// closes, one that never asks for the call, nothing listening. The link
// runs in background work waited on as the key wait waits on it, and no run
// of it may hold the key loop up.
#include "logger/dx_cluster.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "common/spot_line.h"
#include "logger/cluster_notice.h"
#include "logger/main_screen_layout.h"
#include "tests/support/background_drive.h"
#include "tests/support/fake_cluster_node.h"
#include "tests/support/fake_daemons.h"

namespace dorva {
namespace {

using Steady = std::chrono::steady_clock;

constexpr int64_t kStart = 1798761600;  // 2027-01-01 04:00 UTC

TEST(TelnetFilterTest, DataGoesOnAndEveryOptionIsRefusedOnce) {
  struct {
    const char* name;
    std::string received;
    std::string data, replies;
  } kCases[] = {
      {"plain", "login: ", "login: ", ""},
      {"do and will refused", "\xff\xfd\x18" "ab\xff\xfb\x01" "c", "abc", "\xff\xfc\x18\xff\xfe\x01"},
      {"dont and wont need no answer", "\xff\xfe\x18\xff\xfc\x01x", "x", ""},
      {"asked twice, refused once", "\xff\xfd\x1f\xff\xfd\x1f", "", "\xff\xfc\x1f"},
      {"subnegotiation skipped", "a\xff\xfa\x18\x01hidden\xff\xf0" "b", "ab", ""},
      {"IAC inside a subnegotiation", "\xff\xfa\x18\xff\xff\x01\xff\xf0z", "z", ""},
      {"doubled IAC is the byte", "a\xff\xff" "b", "a\xff" "b", ""},
      {"one-byte command", "a\xff\xf1" "b", "ab", ""},
      {"CR NUL is a CR", std::string("a\r\0b", 4), "a\rb", ""},
      {"NUL elsewhere stays", std::string("a\0b", 3), std::string("a\0b", 3), ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TelnetFilter filter;
    std::string data, replies;
    filter.Take(c.received, &data, &replies);
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(replies, c.replies);
    // Byte by byte, as a slow node might send it, gives the same.
    TelnetFilter slow;
    std::string slow_data, slow_replies;
    for (char ch : c.received) slow.Take(std::string_view(&ch, 1), &slow_data, &slow_replies);
    EXPECT_EQ(slow_data, c.data);
    EXPECT_EQ(slow_replies, c.replies);
  }
}

TEST(LoginPromptTest, TheCommonNodesRequestsForTheCall) {
  struct {
    const char* text;
    bool prompt;
  } kCases[] = {
      {"login: ", true},
      {"Please enter your call: ", true},
      {"Please enter your callsign:", true},
      {"Enter your call sign:  \r\n", true},
      {"LOGIN:", true},
      {"Call:", true},
      {"login", false},
      {"Welcome to the node, call: W1AW logged in", false},
      {"", false},
      {"password: ", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EndsWithLoginPrompt(c.text), c.prompt);
  }
}

const std::string kBanner = "Hello, this is GB7ABC running DXSpider\r\n\r\n";
const std::string kSpots =
    "Hello W1AW, this is GB7ABC in London\r\n"
    "DX de W3LPL:     14025.0  JA1ABC       CQ CQ                          1234Z\a\a\r\n"
    "DX de EA5WU-#:    7011.0  rx3apm       CW    11 dB  25 WPM  CQ      1235Z\r\n"
    "W1AW de GB7ABC  1-Jan-2027 0400Z dxspider >\r\n";

class DxClusterTest : public ::testing::Test {
 protected:
  void Link(HostPort where, std::string call = "w1aw ") {
    if (cluster) work.Remove(*cluster);
    cluster.emplace(std::move(where), std::move(call), 30, clock);
    work.Add(*cluster);
  }
  void LinkToNode() { Link({"127.0.0.1", node.port()}); }
  void TearDown() override {
    if (cluster) work.Remove(*cluster);
  }

  // The key wait and the idle pass, in real time (with the test's skips
  // of the steady clock), until `done` holds or `seconds` have gone; every
  // run of the work is timed.
  bool DriveUntil(const std::function<bool()>& done, double seconds) {
    return testing::DriveUntil(work, watch, done, seconds);
  }
  bool NoticeBecomes(const std::string& notice, double seconds = 4) {
    return DriveUntil([&] { return cluster->notice() == notice; }, seconds);
  }
  bool SpotsBecome(size_t count, double seconds = 4) {
    return DriveUntil([&] { return cluster->spots().size() == count; }, seconds);
  }
  void ExpectNoStall() { watch.ExpectNoStall(); }
  std::vector<Spot> AllSpots() const { return cluster->spots().Between(0, kHighestSpotHz, kStart); }

  testing::FakeClusterNode node{{kBanner + "login: ", kSpots}};
  int64_t skipped_ms = 0;
  BackgroundWork work{[this] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch()).count() +
           skipped_ms;
  }};
  FakeTimeSource time{static_cast<double>(kStart)};
  Clock clock{time};
  std::optional<DxCluster> cluster;
  testing::StallWatch watch;
};

TEST_F(DxClusterTest, LogsInWithTheStationsCallAndKeepsTheSpots) {
  LinkToNode();
  ASSERT_TRUE(SpotsBecome(2));
  EXPECT_EQ(node.Received(), "W1AW\r\n");
  EXPECT_TRUE(cluster->logged_in());
  EXPECT_EQ(cluster->notice(), " DX: LOGGED IN");
  EXPECT_FALSE(cluster->notice_is_fault());
  EXPECT_EQ(AllSpots(), (std::vector<Spot>{{"RX3APM", 7011000, "EA5WU", "CW 11 dB 25 WPM CQ", kStart},
                                           {"JA1ABC", 14025000, "W3LPL", "CQ CQ", kStart}}));
  EXPECT_EQ(cluster->SpotsOnBand(Band::k20Mtr).size(), 1u);

  // Spots that come later, a newer one of a call taking the older's place.
  time.Advance(60);
  node.Send("DX de K1TTT:     14030.0  JA1ABC       up 1                           1236Z FN32\r\n"
            "DX de K1TTT:     21025.0  ZS6AAA       tnx                            1236Z FN32\r\n");
  ASSERT_TRUE(DriveUntil([&] { return cluster->SpotsOnBand(Band::k15Mtr).size() == 1; }, 4));
  const std::vector<Spot> twenty = cluster->SpotsOnBand(Band::k20Mtr);
  ASSERT_EQ(twenty.size(), 1u);
  EXPECT_EQ(twenty[0], (Spot{"JA1ABC", 14030000, "K1TTT", "up 1", kStart + 60}));
  EXPECT_EQ(node.connections(), 1);
  ExpectNoStall();
}

TEST_F(DxClusterTest, AnswersEachNodesPromptAndRefusesTelnetOptions) {
  struct {
    const char* name;
    std::string greeting;
    std::string answer;
  } kCases[] = {
      {"prompt at the end", kBanner + "Please enter your call: ", "W1AW\r\n"},
      {"prompt on a line of its own", kBanner + "login:\r\n", "W1AW\r\n"},
      {"prompt in capitals, sent in pieces", "CALL", "W1AW\r\n"},
      {"telnet options first", "\xff\xfd\x18\xff\xfb\x01\xff\xfb\x03" + kBanner + "login: ",
       "\xff\xfc\x18\xff\xfe\x01\xff\xfe\x03W1AW\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::FakeClusterNode own{{c.greeting, kSpots}};
    Link({"127.0.0.1", own.port()});
    if (std::string(c.name).find("pieces") != std::string::npos) {
      ASSERT_TRUE(DriveUntil([&] { return own.connections() == 1; }, 4));
      DriveUntil([] { return false; }, 0.2);
      EXPECT_FALSE(cluster->logged_in());
      own.Send(":  ");
    }
    ASSERT_TRUE(SpotsBecome(2));
    EXPECT_EQ(own.Received(), c.answer);
    work.Remove(*cluster);
    cluster.reset();
  }
  ExpectNoStall();
}

TEST_F(DxClusterTest, HostileLinesGiveNoSpotsAndAnOverLongLineIsDroppedToItsEnd) {
  LinkToNode();
  ASSERT_TRUE(SpotsBecome(2));
  node.Send(std::string(10000, 'X') +  // no spot, and no end for a long while
            "DX de W1AW: 14025.0 K9HID cq 1234Z\r\n"   // the end of that line: dropped with it
            "DX de W1AW: 14026.0 K1\x1b[2JZ cq 1234Z\r\n"
            "DX de W1AW: 14027.0 K2ABC \x1b]0;owned\a cq 1234Z\r\n"
            "DX de W1AW: 14028.0 K3ABC caf\xc3\xa9 1234Z\r\n" +
            std::string("DX de W1AW: 14029.0 K4ABC c\0q 1234Z\r\n", 38) +
            "DX de W1AW: 99999999.0 K5ABC cq 1234Z\r\n"
            "DX de W1AW: 14031.0 K6ABC cq 1234Z\r\n");
  ASSERT_TRUE(SpotsBecome(3));
  DriveUntil([] { return false; }, 0.3);
  const std::vector<Spot> spots = AllSpots();
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[2].call, "K6ABC");
  for (const Spot& spot : spots) {
    for (const std::string& field : {spot.call, spot.spotter, spot.comment}) {
      SCOPED_TRACE(field);
      EXPECT_TRUE(std::all_of(field.begin(), field.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }));
    }
  }
  EXPECT_TRUE(cluster->logged_in());
  ExpectNoStall();
}

TEST_F(DxClusterTest, ANodeThatNeverStopsSendingLeavesTheKeyLoopItsTurns) {
  LinkToNode();
  ASSERT_TRUE(SpotsBecome(2));
  std::string flood;
  for (int i = 0; i < 400000; ++i) flood += "DX de W1AW: 14025.0 K1ABC cq 1234Z\r\n";  // 14 MB
  node.Send(flood);
  const uint64_t changes = cluster->spots().changes();
  DriveUntil([] { return false; }, 1.5);
  EXPECT_GT(cluster->spots().changes(), changes + 1000);
  EXPECT_TRUE(cluster->logged_in());
  ExpectNoStall();
}

TEST_F(DxClusterTest, ANodeThatClosesIsSaidSoAndLoggedInToAgain) {
  LinkToNode();
  ASSERT_TRUE(SpotsBecome(2));
  node.DropUsers();
  ASSERT_TRUE(NoticeBecomes(" DX: NODE CLOSED"));
  EXPECT_TRUE(cluster->notice_is_fault());
  // The spots stay while the node is away.
  EXPECT_EQ(cluster->spots().size(), 2u);
  // Nothing is tried before the retry's moment.
  DriveUntil([] { return false; }, 0.3);
  EXPECT_EQ(node.connections(), 1);
  skipped_ms += DxCluster::kFirstRetryMs;
  ASSERT_TRUE(NoticeBecomes(" DX: LOGGED IN"));
  EXPECT_EQ(node.connections(), 2);
  EXPECT_TRUE(DriveUntil([&] { return node.Received() == "W1AW\r\nW1AW\r\n"; }, 4));
  ExpectNoStall();
}

TEST_F(DxClusterTest, ANodeThatNeverAsksForTheCallIsTriedLaterAndLater) {
  node.SetScript({kBanner, kSpots});
  LinkToNode();
  // Connected, and waiting the login's time for the request for the call.
  auto waiting_for_the_call = [&](int connections) {
    return node.connections() == connections && cluster->MsUntilDue(work.NowMs()) > DxCluster::kLoginMs / 2;
  };
  ASSERT_TRUE(DriveUntil([&] { return waiting_for_the_call(1); }, 4));
  DriveUntil([] { return false; }, 0.3);
  EXPECT_EQ(cluster->notice(), "");
  skipped_ms += DxCluster::kLoginMs;
  ASSERT_TRUE(NoticeBecomes(" DX: NO ANSWER"));
  EXPECT_TRUE(cluster->notice_is_fault());
  EXPECT_EQ(node.Received(), "");
  // Each retry waits twice as long as the one before, up to the longest.
  int64_t wait = DxCluster::kFirstRetryMs;
  for (int attempt = 2; attempt <= 9; ++attempt) {
    SCOPED_TRACE(attempt);
    const uint64_t notices = cluster->notices();
    const int64_t until = cluster->MsUntilDue(work.NowMs());
    EXPECT_GT(until, wait - 1000);
    EXPECT_LE(until, wait);
    skipped_ms += wait;
    ASSERT_TRUE(DriveUntil([&] { return waiting_for_the_call(attempt); }, 4));
    skipped_ms += DxCluster::kLoginMs;
    ASSERT_TRUE(DriveUntil([&] { return cluster->notices() > notices; }, 4));
    EXPECT_EQ(cluster->notice(), " DX: NO ANSWER");
    wait = std::min(wait * 2, DxCluster::kLongestRetryMs);
  }
  // Once the node answers and spots come, the retries start short again.
  node.SetScript({"login: ", kSpots});
  skipped_ms += wait;
  ASSERT_TRUE(SpotsBecome(2));
  node.DropUsers();
  ASSERT_TRUE(NoticeBecomes(" DX: NODE CLOSED"));
  EXPECT_LE(cluster->MsUntilDue(work.NowMs()), DxCluster::kFirstRetryMs);
  ExpectNoStall();
}

TEST_F(DxClusterTest, NothingListeningNoSuchHostOrNoCall) {
  Link({"127.0.0.1", testing::UnusedPort()});
  EXPECT_TRUE(NoticeBecomes(" DX: REFUSED"));
  // The name is looked up away from the key loop, however long that takes.
  Link({"no-such-host.invalid", kDxClusterPort});
  EXPECT_TRUE(NoticeBecomes(" DX: HOST UNKNOWN", 6));
  // A call no node would take is never sent.
  Link({"127.0.0.1", node.port()}, "W1 AW/?");
  EXPECT_EQ(cluster->notice(), " DX: NO CALL SIGN");
  DriveUntil([] { return false; }, 0.3);
  EXPECT_EQ(node.connections(), 0);
  ExpectNoStall();
}

TEST(ClusterNoticeTest, TheNoticeWaitsForAFreeMessageArea) {
  FakeTimeSource time{static_cast<double>(kStart)};
  Clock clock{time};
  DxCluster cluster({"127.0.0.1", kDxClusterPort}, "", 30, clock);  // no call: a notice at once
  RadioLinks radio;
  radio.cluster = &cluster;
  Screen screen;
  screen.SetColor(7, 1);
  auto message = [&] { return screen.Text(layout::kMessageRow, layout::kMessageCol, layout::kMessageWidth); };
  auto around = [&] {
    return screen.Text(layout::kMessageRow, 1, layout::kMessageCol - 1) +
           screen.Text(layout::kMessageRow - 1, 1, kScreenCols) + screen.Text(layout::kMessageRow + 1, 1, kScreenCols);
  };
  const std::string blank_around = around();

  // A warning in the area is left alone.
  screen.Print(layout::kMessageRow, layout::kMessageCol, "  WORKED BEFORE  ");
  ShowClusterNotice(screen, radio);
  EXPECT_EQ(message(), "  WORKED BEFORE  ");
  // Once the area is blank again the notice comes, in its colour, once.
  screen.Print(layout::kMessageRow, layout::kMessageCol, std::string(17, ' '));
  ShowClusterNotice(screen, radio);
  EXPECT_EQ(message(), " DX: NO CALL SIGN");
  EXPECT_EQ(screen.At(layout::kMessageRow, layout::kMessageCol + 1).fg, 28);  // blinking light red
  EXPECT_EQ(screen.foreground(), 7);  // the colour in force stays
  EXPECT_EQ(screen.background(), 1);
  EXPECT_EQ(around(), blank_around);
  screen.Print(layout::kMessageRow, layout::kMessageCol, std::string(17, ' '));
  ShowClusterNotice(screen, radio);
  EXPECT_EQ(message(), std::string(17, ' '));  // said once, gone with the next call
  // Without a link nothing is drawn.
  RadioLinks none;
  ShowClusterNotice(screen, none);
  EXPECT_EQ(message(), std::string(17, ' '));
}

}  // namespace
}  // namespace dorva
