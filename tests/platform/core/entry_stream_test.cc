// The address of a shared contest: host, port and contest from the URL, and
// what is refused with a reason (a password in it above all).
#include "platform/core/entry_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <fstream>

#include "platform/core/files.h"
#include "platform/print/printer_sinks.h"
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

// The variable is gone once read, from the program and from every command
// it starts; a password file takes it away too.
TEST(SharePasswordTest, TheVariableLeavesTheEnvironmentOnceRead) {
  testing::TempDir dir;
  setenv(kSharePasswordVariable, "from-env", 1);
  EXPECT_EQ(SharePassword(""), "from-env");
  EXPECT_EQ(std::getenv(kSharePasswordVariable), nullptr);
  EXPECT_EQ(SharePassword(""), "") << "read once, and gone";

  std::string file = dir.path() + "/password";
  std::ofstream(file) << "from-file\n";
  setenv(kSharePasswordVariable, "from-env", 1);
  EXPECT_EQ(SharePassword(file), "from-file");
  EXPECT_EQ(std::getenv(kSharePasswordVariable), nullptr);

  // A printer command started afterwards has no trace of it.
  setenv(kSharePasswordVariable, "club-secret", 1);
  SharePassword("");
  std::string seen = dir.path() + "/environment";
  {
    PipePrinterSink printer("env > '" + seen + "'; cat >/dev/null");
    ASSERT_TRUE(printer.Write("x"));
    ASSERT_TRUE(printer.Finish());
  }
  std::ifstream in(seen);
  std::string environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(environment.find("PATH="), std::string::npos) << "the command's environment was written";
  EXPECT_EQ(environment.find("club-secret"), std::string::npos);
  EXPECT_EQ(environment.find(kSharePasswordVariable), std::string::npos);
}

// A message may repeat the address, never a user or password in it.
TEST(ShareAddressTest, AnAddressShownHidesAPassword) {
  struct {
    const char* url;
    const char* shown;
  } kCases[] = {
      {"redis://club:7000/FD", "redis://club:7000/FD"},
      {"redis://u:s3cret@club/FD", "redis://***@club/FD"},
      {"rediss://:s3cret@club:7000/FD", "rediss://***@club:7000/FD"},
      {"redis://a@b:s3cret@club/F@D", "redis://***@club/F@D"},
      {"redis://s3cret@club", "redis://***@club"},
      {"s3cret@club/FD", "***@club/FD"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ShownAddress(c.url), c.shown);
  }
}

// The server's refusals in words a position can act on.
TEST(ShareRefusalTest, TheServersErrorsAreSaidWithWhatToDo) {
  struct {
    bool entry;  // a refused entry, else a refused read
    const char* reply;
    const char* said;
  } kCases[] = {
      {false, "NOAUTH Authentication required.",
       "the server asks for a password: give the password in DORVA_SHARE_PASSWORD or in a file named by "
       "--share-password-file"},
      {false, "WRONGTYPE Operation against a key holding the wrong kind of value",
       "FD is no contest stream: WRONGTYPE Operation against a key holding the wrong kind of value"},
      {false, "NOPERM this user has no permissions to access the 'FD' key",
       "the server would not let FD be read: NOPERM this user has no permissions to access the 'FD' key"},
      {true, "OOM command not allowed when used memory > 'maxmemory'.", "server full"},
      {true, "NOAUTH Authentication required.",
       "the server asks for a password: give the password in DORVA_SHARE_PASSWORD or in a file named by "
       "--share-password-file"},
      {true, "READONLY You can't write against a read only replica.",
       "the server refuses entries: READONLY You can't write against a read only replica."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(c.entry ? EntryRefusal(c.reply) : StreamReadRefusal("FD", c.reply), c.said);
  }
}

TEST(StreamIdTest, IdsAreReadAndOrderedAsTheStreamOrdersThem) {
  EXPECT_EQ(ParseStreamId("1700000000000-3"), (StreamId{1700000000000u, 3}));
  EXPECT_LT(*ParseStreamId("9-5"), *ParseStreamId("10-0"));
  EXPECT_LT(*ParseStreamId("10-2"), *ParseStreamId("10-10"));
  for (const char* bad : {"", "12", "-1", "1-", "1-x", "a-1", "1-2-3", "1--2"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseStreamId(bad));
  }
}

}  // namespace
}  // namespace dorva
