// The link to a shared contest's server: what it refuses to make, and a
// server that is not there, said once as the link keeps trying.
#include "platform/share/redis_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace dorva {
namespace {

TEST(RedisLinkTest, TlsIsRefusedWithTheReason) {
  if (!RedisLinkAvailable()) GTEST_SKIP() << "built without hiredis";
  std::string error;
  ShareAddress address{"127.0.0.1", 6380, "FD", true};
  EXPECT_EQ(MakeRedisLink(address, "", &error), nullptr);
  EXPECT_NE(error.find("TLS"), std::string::npos) << error;
}

// Nothing listens on port 1 of the loopback: the link says it is down, once,
// and keeps trying without blocking its user.
TEST(RedisLinkTest, AServerThatIsNotThereIsADownEvent) {
  if (!RedisLinkAvailable()) GTEST_SKIP() << "built without hiredis";
  std::string error;
  std::unique_ptr<EntryStream> link = MakeRedisLink({"127.0.0.1", 1, "FD", false}, "", &error);
  ASSERT_NE(link, nullptr) << error;
  std::vector<StreamEvent> events;
  for (int i = 0; i < 100 && events.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    events = link->Take();
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, StreamEvent::Kind::kDown);
  EXPECT_FALSE(events[0].reason.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_TRUE(link->Take().empty()) << "a run of failed tries is one event";
}

}  // namespace
}  // namespace dorva
