// Check partial: the call database read from its file form, and the calls
// that hold what is typed, best first.
#include "common/check_partial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorva {
namespace {

using Calls = std::vector<std::string>;

TEST(CallDatabaseTest, ReadsOneCallALineAndSkipsCommentsAndDamage) {
  const std::string file =
      "# Super check partial, version 2026-12\n"
      "K1AR\r\n"
      "  w1aw  \n"
      "\n"
      "DL1ABC # a comment after the call\n"
      "VE3/K1AR\n"
      "K1AR\n"                        // held once
      "THIS-IS-NO-CALL\n"             // a character no call has
      "ABCDEFGHIJKLMNOP\n"            // longer than any call
      "\x1b[2J\n"                     // control bytes
      "N2IC";                         // no newline at the end
  CallDatabaseRead read = ReadCallDatabase(file);
  EXPECT_EQ(read.calls.size(), 5u);
  EXPECT_EQ(read.lines_passed_over, 3);
  for (const char* call : {"K1AR", "W1AW", "DL1ABC", "VE3/K1AR", "N2IC"}) {
    SCOPED_TRACE(call);
    EXPECT_TRUE(read.calls.Contains(call));
  }
  EXPECT_FALSE(read.calls.Contains("THIS-IS-NO-CALL"));
}

TEST(CallDatabaseTest, EmptyOrBinaryFileGivesNoCalls) {
  EXPECT_EQ(ReadCallDatabase("").calls.size(), 0u);
  const std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 14);
  CallDatabaseRead read = ReadCallDatabase(binary);
  EXPECT_EQ(read.calls.size(), 0u);
  EXPECT_EQ(read.lines_passed_over, 1);
}

TEST(CallIndexTest, MatchesBeginningsFirstThenShorterThenAlphabetical) {
  CallIndex index;
  for (const char* call : {"W1AW", "K1AR", "KK1AR", "K1ARX", "DL1ABC", "VE3/K1AR", "K1A", "N2IC", "AK1A"}) {
    index.Add(call);
  }
  struct {
    const char* typed;
    size_t limit;
    Calls expected;
  } kCases[] = {
      {"K1A", 10, {"K1A", "K1AR", "K1ARX", "AK1A", "KK1AR", "VE3/K1AR"}},
      {"k1a", 3, {"K1A", "K1AR", "K1ARX"}},  // typed in lower case; the limit keeps the best
      {"1A", 10, {"K1A", "AK1A", "K1AR", "W1AW", "K1ARX", "KK1AR", "DL1ABC", "VE3/K1AR"}},  // none begin so
      {"K", 10, {}},          // one character matches nothing
      {"", 10, {}},
      {"ZZ9", 10, {}},
      {"2IC", 10, {"N2IC"}},
      {"C\nK", 10, {}},       // a newline never joins two calls
      {"/K1", 10, {"VE3/K1AR"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(index.Matches(c.typed, c.limit), c.expected);
    EXPECT_EQ(index.CountMatches(c.typed), std::string(c.typed).find('\n') == std::string::npos
                                               ? index.Matches(c.typed, 100).size()
                                               : 0u);
  }
}

TEST(CallIndexTest, ACallHoldingThePartialTwiceIsMatchedOnce) {
  CallIndex index;
  index.Add("AAAA");
  index.Add("AA");
  EXPECT_EQ(index.Matches("AA", 10), (Calls{"AA", "AAAA"}));
  size_t count = 0;
  EXPECT_EQ(index.Matches("AA", 1, &count), (Calls{"AA"}));
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(index.CountMatches("AA"), 2u);
}

TEST(CallIndexTest, AddsEachCallOnce) {
  CallIndex index;
  EXPECT_TRUE(index.Add("ok1rr"));
  EXPECT_FALSE(index.Add("OK1RR"));
  EXPECT_FALSE(index.Add(""));
  EXPECT_FALSE(index.Add("OK 1RR"));
  EXPECT_EQ(index.size(), 1u);
  EXPECT_EQ(index.Matches("K1R", 5), (Calls{"OK1RR"}));
}

}  // namespace
}  // namespace dorva
