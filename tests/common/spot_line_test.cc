// Spot lines as the node programs and skimmer feeds send them, and the
// lines no spot comes from: damaged, hostile or simply other traffic.
#include "common/spot_line.h"

#include <gtest/gtest.h>

#include <string>

namespace dorva {
namespace {

// Handed in as the time heard. Each expected spot carries it unchanged, although the times on the
// lines run from 0000Z to 2359Z: the clock time must be there and be valid, but it does not set
// the spot's own time.
constexpr int64_t kHeard = 1798761600;  // 2027-01-01 04:00 UTC

// Frequencies arrive in kilohertz and are kept in whole hertz: 1830.25 becomes 1830250. Calls and
// spotters come out in upper case, and a run of blanks in a comment shrinks to one, so "tnx qso
// 599" is kept as "tnx qso 599". The skimmer's "-#" is dropped from the spotter, while a node
// number such as "-1" stays.
TEST(SpotLineTest, ReadsTheSpotLinesOfTheCommonNodes) {
  struct {
    const char* name;
    std::string line;
    // In order: call, hertz, spotter, comment, time heard. The long comment has 54 characters on
    // its line and is cut to its first 40, in the middle of a group of digits; the line still
    // gives a spot.
    Spot expected;
  } kCases[] = {
      {"column form",
       "DX de W3LPL:     14025.0  JA1ABC       CQ CQ                          1234Z\r\n",
       {"JA1ABC", 14025000, "W3LPL", "CQ CQ", kHeard}},
      {"locator after the time",
       "DX de K1TTT:     14025.0  DL1ABC       up 2                           1234Z FN32\r\n",
       {"DL1ABC", 14025000, "K1TTT", "up 2", kHeard}},
      {"bells after the time",
       "DX de N6TV:      21025.5  ZS6AAA       tnx qso  599                   0102Z\a\a\r\n",
       {"ZS6AAA", 21025500, "N6TV", "tnx qso 599", kHeard}},
      {"node number and state",
       "DX de VE7CC-1:    7013.5  VE3EN        CW                             2359Z BC\n",
       {"VE3EN", 7013500, "VE7CC-1", "CW", kHeard}},
      {"skimmer",
       "DX de EA5WU-#:   14011.0  RX3APM       CW    11 dB  25 WPM  CQ      0000Z\r\n",
       {"RX3APM", 14011000, "EA5WU", "CW 11 dB 25 WPM CQ", kHeard}},
      {"long spotter runs into the frequency",
       "DX de VE3/W1ABC/P:14025.0  K1ABC        cq                             1234Z",
       {"K1ABC", 14025000, "VE3/W1ABC/P", "cq", kHeard}},
      {"lower case calls, tabs",
       "DX de dl1abc:\t3525.0\tdk0xx/p\ttest\t0000Z", {"DK0XX/P", 3525000, "DL1ABC", "test", kHeard}},
      {"two decimals, no comment", "DX de W1AW: 1830.25 VP2V/W1ABC 1100Z",
       {"VP2V/W1ABC", 1830250, "W1AW", "", kHeard}},
      {"VHF", "DX de G4ABC:    144300.0  EA8XYZ       tropo IN80 > IL18              1534Z",
       {"EA8XYZ", 144300000, "G4ABC", "tropo IN80 > IL18", kHeard}},
      {"lowest edge", "DX de W1AW: 1800.0 K1ABC 1234Z", {"K1ABC", 1800000, "W1AW", "", kHeard}},
      {"highest edge", "DX de W1AW: 450000 K1ABC 1234Z", {"K1ABC", 450000000, "W1AW", "", kHeard}},
      {"long comment is cut",
       "DX de W1AW: 28495.0 K1ABC 0123456789 0123456789 0123456789 0123456789 0123456789 1234Z",
       {"K1ABC", 28495000, "W1AW", "0123456789 0123456789 0123456789 0123456", kHeard}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::optional<Spot> spot = ParseSpotLine(c.line, kHeard);
    // Stops the test at a line that gave no spot, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(*spot, c.expected);
  }
}

// Many of these lines differ from a good one in a single place, so that each case tests one rule.
// Position matters for control bytes: a bell or carriage return after the time is accepted in the
// test above, but the same byte before the time loses the whole spot.
TEST(SpotLineTest, GivesNoSpotForOtherTrafficAndHostileLines) {
  const std::string valid = "DX de W1AW:     14025.0  K1ABC        cq                             1234Z";
  // Checked first, since a parser that refused everything would otherwise pass the whole table
  // below.
  ASSERT_TRUE(ParseSpotLine(valid, kHeard).has_value());
  // Built from the limit itself, so it stays too long if the limit changes: the lead and the time
  // add 32 characters to kLongestSpotLine. A line this long is refused whole, unlike a long
  // comment within the limit, which is only cut.
  const std::string over_long = "DX de W1AW: 14025.0 K1ABC " + std::string(kLongestSpotLine, 'x') + " 1234Z";
  struct {
    const char* name;
    // A std::string with a given length, because a plain C string would end at the zero byte and
    // the rest of that line would never reach the parser. The two frequencies just out of range,
    // 1799.9 and 450000.1, lie 100 Hz outside the edges accepted above.
    std::string line;
  } kCases[] = {
      {"empty", ""},
      {"prompt", "W1AW de GB7DJK  1-Jan-2027 0427Z dxspider >"},
      {"propagation", "WWV de W0MU <18>:   SFI=71, A=4, K=1, No Storms -> No Storms"},
      {"talk", "To ALL de W1AW: hello 1234Z"},
      {"over long", over_long},
      {"escape in the comment", "DX de W1AW: 14025.0 K1ABC \x1b[2J\x1b[31mcq 1234Z"},
      {"escape in the call", "DX de W1AW: 14025.0 K1\x1b]0;X\a 1234Z"},
      {"bell before the end", "DX de W1AW: 14025.0 K1ABC cq\a 1234Z"},
      {"zero byte", std::string("DX de W1AW: 14025.0 K1ABC c\0q 1234Z", 36)},
      {"byte above ASCII", "DX de W1AW: 14025.0 K1ABC caf\xc3\xa9 1234Z"},
      {"delete byte", "DX de W1AW: 14025.0 K1ABC cq\x7f 1234Z"},
      {"carriage return inside", "DX de W1AW: 14025.0 K1ABC cq\r 1234Z"},
      {"no time", "DX de W1AW: 14025.0 K1ABC cq"},
      {"time without Z", "DX de W1AW: 14025.0 K1ABC cq 1234"},
      {"hour 24", "DX de W1AW: 14025.0 K1ABC cq 2400Z"},
      {"minute 60", "DX de W1AW: 14025.0 K1ABC cq 1260Z"},
      {"junk after the time", "DX de W1AW: 14025.0 K1ABC cq 1234Z ***"},
      {"time but no call", "DX de W1AW: 14025.0 1234Z"},
      {"no frequency", "DX de W1AW: K1ABC cq 1234Z"},
      {"frequency of letters", "DX de W1AW: abc K1ABC cq 1234Z"},
      {"two points", "DX de W1AW: 14025.0.0 K1ABC cq 1234Z"},
      {"bare point", "DX de W1AW: 14025. K1ABC cq 1234Z"},
      {"negative", "DX de W1AW: -14025.0 K1ABC cq 1234Z"},
      {"exponent", "DX de W1AW: 1.4e4 K1ABC cq 1234Z"},
      {"four decimals", "DX de W1AW: 14025.0001 K1ABC cq 1234Z"},
      {"absurd", "DX de W1AW: 99999999999999999999 K1ABC cq 1234Z"},
      {"below 160 metres", "DX de W1AW: 1799.9 K1ABC cq 1234Z"},
      {"above 70 centimetres", "DX de W1AW: 450000.1 K1ABC cq 1234Z"},
      {"zero", "DX de W1AW: 0.0 K1ABC cq 1234Z"},
      {"markup in the call", "DX de W1AW: 14025.0 K1<B>C cq 1234Z"},
      {"dash in the call", "DX de W1AW: 14025.0 K1-ABC cq 1234Z"},
      {"call without digit", "DX de W1AW: 14025.0 ABCDEF cq 1234Z"},
      {"call without letter", "DX de W1AW: 14025.0 12345 cq 1234Z"},
      {"double stroke", "DX de W1AW: 14025.0 K1ABC//P cq 1234Z"},
      {"stroke at the end", "DX de W1AW: 14025.0 K1ABC/ cq 1234Z"},
      {"call too long", "DX de W1AW: 14025.0 K1ABCDEFGHIJKLMNO cq 1234Z"},
      {"call too short", "DX de W1AW: 14025.0 K1 cq 1234Z"},
      {"no colon", "DX de W1AW 14025.0 K1ABC cq 1234Z"},
      {"blank inside the spotter", "DX de W 1AW: 14025.0 K1ABC cq 1234Z"},
      {"spotter of symbols", "DX de $$$: 14025.0 K1ABC cq 1234Z"},
      {"spotter with a word for a number", "DX de W1AW-ABC: 14025.0 K1ABC cq 1234Z"},
      {"nothing but the lead", "DX de "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ParseSpotLine(c.line, kHeard).has_value());
  }
}

// The check takes a call as it stands and does not raise its case: "k1abc" fails here, though
// ParseSpotLine accepts a lower case call and returns it in upper case. A stroke may stand between
// two parts but not at either end.
TEST(SpotLineTest, CallsAreLettersDigitsAndStrokes) {
  struct {
    const char* call;
    bool is_call;
  } kCases[] = {
      {"K1A", true},       {"4U1ITU", true}, {"VP2E/W1ABC", true}, {"3D2/R", true},
      {"K1ABC/QRP", true}, {"k1abc", false}, {"K1 A", false},      {"/K1A", false},
      {"K1A/", false},     {"AB", false},    {"K1A#", false},      {"K1AB\x1b", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(IsSpotCall(c.call), c.is_call);
  }
}

}  // namespace
}  // namespace dorva
