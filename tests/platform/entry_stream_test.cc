// The address of a shared contest: host, port and contest from the URL, and
// what is refused with a reason (a password in it above all).
#include "platform/entry_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "platform/redis_link.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

TEST(ShareAddressTest, HostPortAndContestAreRead) {
  struct {
    const char* url;
    const char* host;
    int port;
    const char* stream;
    bool tls;
  } kCases[] = {
      {"redis://127.0.0.1:7000/FD2026", "127.0.0.1", 7000, "FD2026", false},
      {"redis://clubpi/field-day", "clubpi", 6379, "field-day", false},
      {"rediss://clubpi:6380/fd.2026", "clubpi", 6380, "fd.2026", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.url);
    std::string error;
    std::optional<ShareAddress> address = ParseShareAddress(c.url, &error);
    ASSERT_TRUE(address) << error;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
    EXPECT_EQ(address->stream, c.stream);
    EXPECT_EQ(address->tls, c.tls);
  }
}

TEST(ShareAddressTest, BadAddressesAreRefusedWithTheReason) {
  struct {
    const char* url;
    const char* reason;
  } kCases[] = {
      {"http://clubpi/FD", "redis://"},
      {"redis://clubpi", "names no contest"},
      {"redis://clubpi/", "1 to 64 characters"},
      {"redis://:secret@clubpi/FD", "DORVA_SHARE_PASSWORD"},
      {"redis://op:secret@clubpi:6379/FD", "--share-password-file"},
      {"redis://clubpi:0/FD", "1 to 65535"},
      {"redis://clubpi:65536/FD", "1 to 65535"},
      {"redis://clubpi:63x/FD", "1 to 65535"},
      {"redis://clubpi:/FD", "1 to 65535"},
      {"redis://:6379/FD", "no host"},
      {"redis://clubpi/FD 2026", "letters, digits"},
      {"redis://clubpi/FD/2026", "letters, digits"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.url);
    std::string error;
    EXPECT_FALSE(ParseShareAddress(c.url, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(SharePasswordTest, TheFilesFirstLineWithoutItsLineEnd) {
  testing::TempDir dir;
  std::string path = dir.path() + "/password";
  std::ofstream(path) << "s3cret word\r\nsecond line\n";
  EXPECT_EQ(SharePassword(path), "s3cret word");
  EXPECT_THROW(SharePassword(dir.path() + "/none"), FatalError);
}

TEST(RedisLinkTest, TlsIsRefusedWithTheReason) {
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
