// The HOST:PORT texts of the command line.
#include "platform/net/net.h"

#include <gtest/gtest.h>

namespace dorva {
namespace {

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
  EXPECT_EQ(HostPortText({"::1", 4532}), "[::1]:4532");
  EXPECT_EQ(HostPortText({"rig", 4533}), "rig:4533");
}

}  // namespace
}  // namespace dorva
