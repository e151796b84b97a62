// The country file: what each form of prefix and exact call gives, exact
// calls before prefixes and the longest prefix first, the faults of damaged
// and truncated files by line, and the installed file read whole.
#include "common/country_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace dorva {

// A place as a failed check shows it.
void PrintTo(const CountryPlace& place, std::ostream* out) {
  *out << "(" << place.cq_zone << ")[" << place.itu_zone << "]{" << place.continent << "}<"
       << place.latitude << "/" << place.longitude << ">~" << place.utc_offset << "~";
}

namespace {

// A small file of our own in the shared form, with every override.
constexpr std::string_view kFixture =
    "Fiji:                     32:  56:  OC:  -17.78:  -177.92:   -12.0:  3D2:\n"
    "    3D2,=3D2XYZ/P;\n"
    "Rotuma Island:            32:  56:  OC:  -12.48:  -177.08:   -12.0:  3D2/r:\n"
    "    =3D2AG/P,=3D2R;\n"
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    AA,K,N,W,\n"
    "    =K1ABC(4)[7],W6(3)[6]<36.00/120.00>~8.0~,=KH6US,\n"
    "    =W1AW(5),WL7{OC},\n"
    "    WP4{SA}~-4.0~<+1.50/2.50>[11](10);\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    AH6,KH6;\n"
    "European Turkey:          20:  39:  EU:   41.02:   -28.97:    -2.0:  *TA1:\n"
    "    TA1,=TA1XYZ{AS};\n";

CountryFile Fixture() {
  ParsedCountryFile parsed = CountryFile::Parse(kFixture);
  EXPECT_TRUE(parsed.file) << parsed.fault_line << ": " << parsed.fault;
  return parsed.file ? std::move(*parsed.file) : CountryFile();
}

TEST(CountryFileTest, EachFormOfPrefixAndCallGivesItsEntityAndPlace) {
  const CountryFile file = Fixture();
  struct {
    const char* call;
    const char* entity;  // nullptr: no entity
    const char* matched;
    bool exact;
    CountryPlace place;
  } kCases[] = {
      // A plain prefix gives the entity's own place.
      {"3D2AB", "Fiji", "3D2", false, {32, 56, "OC", -17.78, -177.92, -12.0}},
      // Exact calls, in any case, before the prefix they begin with.
      {"3D2AG/P", "Rotuma Island", "3D2AG/P", true, {32, 56, "OC", -12.48, -177.08, -12.0}},
      {"3d2r", "Rotuma Island", "3D2R", true, {32, 56, "OC", -12.48, -177.08, -12.0}},
      {"  3D2R ", "Rotuma Island", "3D2R", true, {32, 56, "OC", -12.48, -177.08, -12.0}},
      // A call that only begins with an exact call is not it.
      {"3D2RA", "Fiji", "3D2", false, {32, 56, "OC", -17.78, -177.92, -12.0}},
      {"3D2AG", "Fiji", "3D2", false, {32, 56, "OC", -17.78, -177.92, -12.0}},
      // (CQ) and [ITU] on an exact call; (CQ) alone keeps the entity's ITU zone.
      {"K1ABC", "United States", "K1ABC", true, {4, 7, "NA", 37.53, 91.67, 5.0}},
      {"W1AW", "United States", "W1AW", true, {5, 8, "NA", 37.53, 91.67, 5.0}},
      // Every override on a prefix, and the same in another order.
      {"W6XYZ", "United States", "W6", false, {3, 6, "NA", 36.0, 120.0, 8.0}},
      {"WP4AB", "United States", "WP4", false, {10, 11, "SA", 1.5, 2.5, -4.0}},
      {"WL7AA", "United States", "WL7", false, {5, 8, "OC", 37.53, 91.67, 5.0}},
      {"W7AA", "United States", "W", false, {5, 8, "NA", 37.53, 91.67, 5.0}},
      {"AA1AA", "United States", "AA", false, {5, 8, "NA", 37.53, 91.67, 5.0}},
      // The longest prefix wins wherever its entity stands in the file.
      {"KH6AB", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      {"KH7AB", "United States", "K", false, {5, 8, "NA", 37.53, 91.67, 5.0}},
      // An exact call beats a longer prefix of another entity.
      {"KH6US", "United States", "KH6US", true, {5, 8, "NA", 37.53, 91.67, 5.0}},
      {"TA1XYZ", "European Turkey", "TA1XYZ", true, {20, 39, "AS", 41.02, -28.97, -2.0}},
      {"TA1AB", "European Turkey", "TA1", false, {20, 39, "EU", 41.02, -28.97, -2.0}},
      // A call with one "/" is looked up by where it is worked from.
      {"W1AW/KH6", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      {"KH6/W1AW", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      {"W1AW/6", "United States", "W6", false, {3, 6, "NA", 36.0, 120.0, 8.0}},
      // An operating suffix is dropped; the call left is a prefix's, not
      // its exact call's.
      {"K1ABC/P", "United States", "K", false, {5, 8, "NA", 37.53, 91.67, 5.0}},
      {"KH6AB/QRP", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      {"KH6AB/", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      {"/KH6AB", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      {"TA1AB/W", "United States", "W", false, {5, 8, "NA", 37.53, 91.67, 5.0}},
      {"W1AW/KH6/P", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      {"KH6/W1AW/QRP", "Hawaii", "KH6", false, {31, 61, "OC", 21.12, 157.48, 10.0}},
      // With two "/" left the call is taken whole.
      {"W1AW/KH6/X", "United States", "W", false, {5, 8, "NA", 37.53, 91.67, 5.0}},
      {"VE3ABC", nullptr, "", false, {}},
      {"T", nullptr, "", false, {}},
      {"", nullptr, "", false, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.call);
    std::optional<CountryAnswer> answer = file.Lookup(c.call);
    if (!c.entity) {
      EXPECT_FALSE(answer);
      continue;
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->entity->name, c.entity);
    EXPECT_EQ(answer->matched, c.matched);
    EXPECT_EQ(answer->exact, c.exact);
    EXPECT_EQ(answer->place, c.place);
  }
}

TEST(CountryFileTest, EntityLinesGiveNamePrimaryPrefixAndMark) {
  const CountryFile file = Fixture();
  ASSERT_EQ(file.entities().size(), 5u);
  EXPECT_EQ(file.entities()[1].name, "Rotuma Island");
  EXPECT_EQ(file.entities()[1].prefix, "3D2/r");
  EXPECT_FALSE(file.entities()[1].wae_only);
  EXPECT_EQ(file.entities()[4].prefix, "TA1");
  EXPECT_TRUE(file.entities()[4].wae_only);
  EXPECT_EQ(file.prefix_count(), 11u);
  EXPECT_EQ(file.exact_count(), 7u);
}

TEST(CountryFileTest, CarriageReturnsBlankLinesAndRepeatsAreAccepted) {
  // A prefix or call listed twice keeps the entity that listed it first,
  // unless the other is of the WAE list alone, whichever comes first.
  ParsedCountryFile parsed = CountryFile::Parse(
      "Fiji:  32:  56:  OC:  -17.78:  -177.92:  -12.0:  3D2:\r\n"
      "\r\n"
      "    3D2,=4U1A;\r\n"
      "Rotuma:  32:  56:  OC:  -12.48:  -177.08:  -12.0:  3D2/r:  \r\n"
      "  \t3D2 , 3D2R ;  \n"
      "Vienna:  15:  28:  EU:   48.20:   -16.30:  -1.0:  *4U1V:\n"
      "    =4U1A,=4U1B,GM;\n"
      "Austria:  15:  28:  EU:   47.33:   -13.33:  -1.0:  OE:\n"
      "    OE,=4U1B;\n"
      "Scotland:  14:  27:  EU:   56.82:     4.18:   0.0:  GM:\n"
      "    GM;\n");
  ASSERT_TRUE(parsed.file) << parsed.fault_line << ": " << parsed.fault;
  struct {
    const char* call;
    const char* entity;
  } kCases[] = {
      {"3D2AA", "Fiji"}, {"3D2RA", "Rotuma"}, {"4U1A", "Vienna"}, {"4U1B", "Vienna"},
      {"GM4ABC", "Vienna"}, {"OE1ABC", "Austria"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.call);
    ASSERT_TRUE(parsed.file->Lookup(c.call));
    EXPECT_EQ(parsed.file->Lookup(c.call)->entity->name, c.entity);
  }
}

TEST(CountryFileTest, DamagedAndTruncatedFilesAreRefusedAtTheLineAtFault) {
  const std::string entity = "Fiji:  32:  56:  OC:  -17.78:  -177.92:  -12.0:  3D2:\n";
  struct {
    std::string text;
    int line;
    const char* why;
  } kCases[] = {
      {"", 1, "no entity"},
      {"\n  \n", 2, "no entity"},
      {"    3D2;\n", 1, "no entity line before it"},
      {"Fiji:  32:  56:  OC:  -17.78\n", 1, "this one has 4"},
      {entity + "    3D2;\n" + "Fiji:  32:  56:  OC:  -17.78:  -177.92:  -12.0:  3D2:  x\n", 3,
       "text after the eighth field"},
      {":  32:  56:  OC:  -17.78:  -177.92:  -12.0:  3D2:\n    3D2;\n", 1, "without a name"},
      {"Fiji:  41:  56:  OC:  -17.78:  -177.92:  -12.0:  3D2:\n", 1, "the CQ zone"},
      {"Fiji:  32:  5x:  OC:  -17.78:  -177.92:  -12.0:  3D2:\n", 1, "the ITU zone"},
      {"Fiji:  32:  56:  OZ:  -17.78:  -177.92:  -12.0:  3D2:\n", 1, "the continent"},
      {"Fiji:  32:  56:  OC:  -97.78:  -177.92:  -12.0:  3D2:\n", 1, "the latitude"},
      {"Fiji:  32:  56:  OC:  -17.78:  -187.92:  -12.0:  3D2:\n", 1, "the longitude"},
      {"Fiji:  32:  56:  OC:  -17.78:  -177.92:  -1.2.0:  3D2:\n", 1, "the UTC offset"},
      {"Fiji:  32:  56:  OC:  -17.78:  -177.92:  -12.0:  *:\n", 1, "primary prefix"},
      {entity + "    ;\n", 2, "empty prefix"},
      {entity + "    3D2,,3D3;\n", 2, "empty prefix"},
      {entity + "    3D2#;\n", 2, "unexpected character in 3D2#"},
      {entity + "    3D2\x01\xfe;\n", 2, "unexpected character in 3D2??"},
      {entity + "    3D2(32;\n", 2, "'(' without its ')'"},
      {entity + "    3D2[0];\n", 2, "the ITU zone"},
      {entity + "    3D2(x);\n", 2, "the CQ zone"},
      {entity + "    3D2<17.5>;\n", 2, "<latitude/longitude>"},
      {entity + "    3D2<95/10>;\n", 2, "the latitude"},
      {entity + "    3D2{XX};\n", 2, "the continent"},
      {entity + "    3D2~abc~;\n", 2, "the UTC offset"},
      {entity + "    3D2~+-1~;\n", 2, "the UTC offset"},
      {entity + "    3D2~nan~;\n", 2, "the UTC offset"},
      {entity + "    3D2; 3D3\n", 2, "text after the ;"},
      {entity + "    3D2\n    3D3;\n", 2, "without a comma"},
      // An entity whose list never closes, before the next entity.
      {entity + "    3D2,\n" + entity + "    3D2;\n", 3, "closes the entity of line 1"},
      // Truncated: after a comma, in the middle of a line, inside the
      // entity line, or before any prefix.
      {entity + "    3D2;\n" + entity + "    3D2,\n", 4,
       "file ends before the ; that closes the entity of line 3"},
      {entity + "    3D2,\n    3D5X,=3D2A", 3, "without a comma"},
      {entity + "    3D2;\nRotuma:  32:  56:  OC:  -12", 3, "this one has 4"},
      {entity, 1, "file ends before the ;"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ParsedCountryFile parsed = CountryFile::Parse(c.text);
    EXPECT_FALSE(parsed.file);
    EXPECT_EQ(parsed.fault_line, c.line);
    EXPECT_NE(parsed.fault.find(c.why), std::string::npos) << parsed.fault;
  }
}

// The file that the hamradio-files package installs, read as a whole.
TEST(CountryFileTest, TheInstalledFileIsReadWhole) {
  std::ifstream in("/usr/share/hamradio-files/cty.dat", std::ios::binary);
  if (!in) GTEST_SKIP() << "no installed country file";
  std::stringstream text;
  text << in.rdbuf();
  ParsedCountryFile parsed = CountryFile::Parse(text.str());
  ASSERT_TRUE(parsed.file) << parsed.fault_line << ": " << parsed.fault;
  EXPECT_GT(parsed.file->entities().size(), 300u);
  struct {
    const char* call;
    const char* entity;
    int cq;
    int itu;
    const char* continent;
  } kCases[] = {
      {"F6ABC", "France", 14, 27, "EU"},
      {"DL1ABC", "Fed. Rep. of Germany", 14, 28, "EU"},
      {"JA1ABC", "Japan", 25, 45, "AS"},
      {"3D2ABC", "Fiji", 32, 56, "OC"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.call);
    std::optional<CountryAnswer> answer = parsed.file->Lookup(c.call);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->entity->name, c.entity);
    EXPECT_EQ(answer->place.cq_zone, c.cq);
    EXPECT_EQ(answer->place.itu_zone, c.itu);
    EXPECT_EQ(answer->place.continent, c.continent);
  }
}

}  // namespace
}  // namespace dorva
