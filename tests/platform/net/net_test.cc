// The HOST:PORT texts of the command line.
#include "platform/net/net.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

#include "tests/support/fake_cluster_node.h"

namespace dorva {
namespace {

// The second argument is the port used when the text names none. An address with several colons
// and no brackets, such as "::1", is read whole as the host, so a port after it needs the
// brackets. Ports run from 1 to 65535.
TEST(NetTest, HostAndPort) {
  struct {
    const char* text;
    std::optional<HostPort> where;
  } kCases[] = {
      {"localhost", HostPort{"localhost", 4532}},
      {"rig.example:4533", HostPort{"rig.example", 4533}},
      {"127.0.0.1:1", HostPort{"127.0.0.1", 1}},
      {"[::1]", HostPort{"::1", 4532}},
      {"[::1]:65535", HostPort{"::1", 65535}},
      {"::1", HostPort{"::1", 4532}},
      {"", std::nullopt},
      {":4532", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:123456", std::nullopt},
      {"host:45x", std::nullopt},
      {"host:-1", std::nullopt},
      {"[::1", std::nullopt},
      {"[::1]x", std::nullopt},
      {"[]:4532", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseHostPort(c.text, 4532), c.where);
  }
  // Only a host with colons of its own gets brackets, so the text parses back to the same host and
  // port.
  EXPECT_EQ(HostPortText({"::1", 4532}), "[::1]:4532");
  EXPECT_EQ(HostPortText({"rig", 4533}), "rig:4533");
}

// A peer that has sent more than the caller takes at once: each Receive
// takes no more than asked, and the rest comes at the next.
TEST(NetTest, AStreamIsReadNoMoreThanAskedAtATime) {
  const std::string sent(5000, 'x');
  testing::FakeClusterNode peer({sent, ""});
  StreamLink link;
  link.Open({"127.0.0.1", peer.port()});
  // Opening and reading share this one deadline, so a silent peer fails the test instead of
  // hanging it.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (link.Advance() != LinkState::kOpen && std::chrono::steady_clock::now() < until) {
    pollfd wait{link.descriptor(), POLLOUT, 0};
    // Without a descriptor poll gets a count of 0 and just waits its 10 ms.
    poll(&wait, link.descriptor() >= 0 ? 1 : 0, 10);
  }
  ASSERT_EQ(link.state(), LinkState::kOpen);
  std::string received;
  while (received.size() < sent.size() && std::chrono::steady_clock::now() < until) {
    pollfd wait{link.descriptor(), POLLIN, 0};
    poll(&wait, 1, 10);
    const size_t before = received.size();
    // Receive appends, so the growth since `before` is what this call took; 5000 bytes need at
    // least five calls.
    ASSERT_TRUE(link.Receive(&received, 1000));
    EXPECT_LE(received.size() - before, 1000u);
  }
  EXPECT_EQ(received, sent);
  EXPECT_TRUE(link.Receive(&received, 0));  // asking for nothing takes nothing
  EXPECT_EQ(received, sent);
}

}  // namespace
}  // namespace dorva
