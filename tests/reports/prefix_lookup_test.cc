// The prefix table built into the program: the calls whose answers are
// fixed, the rows whose place and form are fixed, the table's make-up, the
// order that lets every rule be reached, and the check screen with and
// without a current country file.
#include "reports/prefix_lookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "common/text.h"
#include "platform/core/files.h"
#include "tests/support/expect_screen.h"
#include "tests/support/harness.h"
#include "ui/colours.h"

namespace dorva {
namespace {

using testing::Harness;

// The tests keep references to rules and answers reached through this call, so the table it
// returns has to outlive the call. Returning by value here would leave those references dangling.
const PrefixTable& Table() { return PrefixTable::BuiltIn(); }

// The alternatives of a rule in the table's own notation, "LOW-HIGH;=CALL".
std::string Alternatives(const PrefixRule& rule) {
  // The result is compared as text with the row lists below, so the order of a rule's alternatives
  // counts as much as their content. Row 12 gives "3D6-3D6ZZZ;3DA-3DZZZZ", and swapping its two
  // ranges would fail the test.
  std::string text;
  for (const PrefixAlternative& a : rule.alternatives) {
    // An empty text marks the first alternative. This works because whatever is added holds at
    // least a "=" or a "-", so the text is no longer empty from the second alternative on.
    if (!text.empty()) text += ";";
    // An exact alternative is written from its low key alone and its high key is ignored. A range
    // shows both keys, as "DA-DAZZZZ" for DA to DAZZZZ.
    text += a.exact ? "=" + a.low : a.low + "-" + a.high;
  }
  return text;
}

// The calls are picked where rules overlap or end. 3D2AP has an exact entry while 3D2ABC falls
// through to the general 3D2 range. R2ZZZ is the last key of Kaliningradsk, and the longer R2ZZZA
// sorts after it and drops to R-RZZZZZ. TKZAA lies above TKMMMM, so it gets no answer, while TK5XX
// does.
TEST(PrefixLookupTest, CallsGiveTheirCountryZoneAndPrefix) {
  // A call that no rule covers answers with this word in all four fields; a covered call can still
  // have it in the ITU zone alone.
  const std::string U = "UNKNOWN";
  struct {
    const char* call;
    const char* shortened;
    PrefixAnswer answer;
  } kCases[] = {
      {"3d2ap", "3d2ap", {"Rotuma", "32", "3D2/r", U}},
      {"3D2ABC", "3D2ABC", {"Fiji", "32", "3D2", U}},
      {"3D2CR", "3D2CR", {"Conway Reef", "32", "3D2/c", U}},
      {"4U1ITU", "4U1ITU", {"United Nations HB", "14", "4U1/i", U}},
      {"4U1UN", "4U1UN", {"United Nations NY", "5", "4U1/u", U}},
      {"KA2CC", "KA2CC", {"Japan", "25", "JA", U}},
      {"KG6DX", "KG6DX", {"Guam", "27", "KH2", U}},
      {"K1ABC", "K1ABC", {U, U, U, U}},
      {"W1AW", "W1AW", {U, U, U, U}},
      {"N2XX", "N2XX", {U, U, U, U}},
      {"VE3ABC", "VE3ABC", {U, U, U, U}},
      {"F6ABC", "F6ABC", {"France", "14", "F", "00"}},
      {"EB1ABC", "EB1ABC", {"Balearic Islands", "14", "EA6", U}},
      {"EB8AB", "EB8AB", {"Balearic Islands", "14", "EA6", U}},
      {"EA1AB", "EA1AB", {"Spain", "14", "EA", U}},
      {"DL1ABCD", "DL1ABC", {"Fed, Rep. of Germany", "14", "DL", U}},
      {"CY0SPI", "CY0SPI", {"St. Paul Island", "5", "CY9", U}},
      {"CY0AA", "CY0AA", {"Sable Island", "5", "CY0", U}},
      {"TK5XX", "TK5XX", {"Corsica", "15", "TK", U}},
      {"TKZAA", "TKZAA", {U, U, U, U}},
      {"3Y1EE", "3Y1EE", {"Peter Island", "12", "3Y/p", U}},
      {"3Y5X", "3Y5X", {"Bouvet", "38", "3Y", U}},
      {"4K1FA", "4K1FA", {"South Shetland", "13", "VP8/s", U}},
      {"4K1A", "4K1A", {"Antartica", "13", "KC4", U}},
      {"CE0ZIJ", "CE0ZIJ", {"Easter Island", "12", "CE0A", U}},
      {"CE0IA", "CE0IA", {"Fernandez", "12", "CE0Z", U}},
      {"LU1ZA", "LU1ZA", {"South Orkney", "13", "VP8/o", U}},
      {"LU1ZZZ", "LU1ZZZ", {"South Orkney", "13", "VP8/o", U}},
      {"LU1AA", "LU1AA", {"Argentina", "13", "LU", U}},
      {"PY0TA", "PY0TA", {"Trindade", "11", "PY0", U}},
      {"PY0FF", "PY0FF", {"Fernando de Noronha", "11", "PY0", U}},
      {"PY1AA", "PY1AA", {"Brazil", "11", "PY", U}},
      {"R2ZZZ", "R2ZZZ", {"Kaliningradsk", "15", "UA2", U}},
      {"R2ZZZA", "R2ZZZA", {"European Russia", "16", "UA", U}},
      {"5J0MA", "5J0MA", {"Malpelo Island", "7", "HK0/m", U}},
      {"5J0A", "5J0A", {"San Andres", "7", "HK0/a", U}},
      {"5JA", "5JA", {"Columbia", "9", "HK", U}},
      {"7J1ACH", "7J1ACH", {"Minami Torishima", "27", "JD1", U}},
      {"7J1ACI", "7J1ACI", {"Japan", "25", "JA", U}},
      {"VP8BUB", "VP8BUB", {"South Georgia", "13", "VP8/g", U}},
      {"ZS8AAA", "ZS8AAA", {"Antartica", "13", "KC4", U}},
      {"ZZ9ZZZ", "ZZ9ZZZ", {"Brazil", "11", "PY", U}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.call);
    // Lookup shortens the call in place, so it is given a copy that can change. DL1ABCD comes back
    // as DL1ABC, six characters, while 3d2ap keeps its small letters although it matches the entry
    // =3D2AP.
    std::string call = c.call;
    EXPECT_EQ(Table().Lookup(call), c.answer);
    // This has to come after the lookup, since it reads what the lookup left in the call.
    EXPECT_EQ(call, c.shortened);
  }
  // Only the zone and the prefix are checked for this call; its country is left open here, as it
  // is for the same rule in the row test below. Five characters are within the six kept, so the
  // string can serve both lookups.
  std::string tz = "TZ6AA";
  EXPECT_EQ(Table().Lookup(tz).cq_zone, "35");
  EXPECT_EQ(Table().Lookup(tz).prefix, "TZ");
}

// Finding no rule is an ordinary result, reported as -1 and not by an exception. The empty call
// and "?" take the same way as K0AA, so callers must test for a negative index before using it on
// the rules.
TEST(PrefixLookupTest, NoRuleCoversTheCallsOfTheUncoveredPrefixes) {
  for (const char* call : {"K0AA", "N9ZZ", "W5XYZ", "VE1AA", "VK2AB", "VO1AA", "VP2EE", "VU2AB",
                           "XE1AA", "ZL1AB", "ZS6AB", "", "?"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(Table().RuleFor(call), -1);
  }
}

// The rows whose place, match rules and answer are fixed, as listed by row.
TEST(PrefixTableTest, TellingRowsStandAtTheirPlaces) {
  const std::string U = "UNKNOWN";
  // Rows count from 1, the vector from 0. Neighbouring rows show why place matters: the exact
  // calls of rows 9 and 10 lie inside the range of row 11, 3D2-3D2ZZZ, and would never answer if
  // row 11 stood first.
  struct {
    int row;
    const char* alternatives;
    PrefixAnswer answer;
  } kRows[] = {
      {1, "1A0-1A0ZZZ", {"Sov. Mil. Order of Malta", "15", "1A0", U}},
      {4, "3B6-3B7ZZZ", {"Agalega & St. Brandon Is.", "39", "3B6", U}},
      {7, "3C0-3C0ZZZ", {"Pagalu", "36", "3C0", U}},
      {8, "3C-3CZZZZ", {"Equatorial Guinea", "36", "3C", U}},
      {9, "=3D2AP;=3D2RJ;=3D2XR;=3D2XV;=3D2XX", {"Rotuma", "32", "3D2/r", U}},
      {10, "=3D2CR;=3D2HL;=3D2VT;=3D2WV", {"Conway Reef", "32", "3D2/c", U}},
      {11, "3D2-3D2ZZZ", {"Fiji", "32", "3D2", U}},
      {12, "3D6-3D6ZZZ;3DA-3DZZZZ", {"Swaziland", "38", "3D6", U}},
      {13, "3E-3FZZZZ", {"Panama", "7", "HP", U}},
      {15, "3H-3UZZZZ", {"China", "24", "BY", U}},
      {19, "=3Y1EE", {"Peter Island", "12", "3Y/p", U}},
      {20, "3Y-3YZZZZ", {"Bouvet", "38", "3Y", U}},
      {25, "4K1F-4K1FZZ", {"South Shetland", "13", "VP8/s", U}},
      {26, "4K1-4K1ZZZ", {"Antartica", "13", "KC4", U}},
      {31,
       "=4U0ITU;=4U1ITU;=4U2ITU;=4U3ITU;=4U4ITU;=4U5ITU;=4U6ITU;=4U7ITU;=4U8ITU;=4U9ITU",
       {"United Nations HB", "14", "4U1/i", U}},
      {32, "4U1U-4U1UZZ;4U43-4U44ZZ", {"United Nations NY", "5", "4U1/u", U}},
      {40, "5J0M-5J0MZZ", {"Malpelo Island", "7", "HK0/m", U}},
      {41, "5J0-5J0ZZZ", {"San Andres", "7", "HK0/a", U}},
      {42, "5J-5KZZZZ", {"Columbia", "9", "HK", U}},
      {65, "=7J1ACH", {"Minami Torishima", "27", "JD1", U}},
      {66, "7J-7NZZZZ", {"Japan", "25", "JA", U}},
      {112, "AH5P-AH5PZZZ", {"Kingman Reef", "31", "KH5/k", U}},
      {113, "AH5-AH5ZZZ", {"Palmyra Island", "31", "KH5/p", U}},
      {125, "BA-BUZZZZ;BW-BXZZZZ", {"China", "24", "BY", U}},
      {133, "CE0E-CE0FZZ;=CE0ZIJ;=CE0ZIG;=CE0DFL;=CE0GHO", {"Easter Island", "12", "CE0A", U}},
      {134, "CE0I-CE0IZZ;=CE0OGZ", {"Fernandez", "12", "CE0Z", U}},
      {137, "CE0-CE0ZZZ", {"Easter Island", "12", "CE0A", U}},
      {143,
       "CQ3-CQ3ZZZ;CR3-CR3ZZZ;CS3-CS3ZZZ;CT3-CT3ZZZ;CQ9-CQ9ZZZ;CR9-CR9ZZZ;CS9-CS9ZZZ;CT9-CT9ZZZ",
       {"Madeira", "33", "CT3", U}},
      {147, "CY9-CY9ZZZ;=CY0SPI", {"St. Paul Island", "5", "CY9", U}},
      {154, "DA-DAZZZZ;DF-DFZZZZ;DH-DHZZZZ;DJ-DLZZZZ", {"Fed, Rep. of Germany", "14", "DL", U}},
      {160, "EB-EBZZZZ", {"Balearic Islands", "14", "EA6", U}},
      {161, "EA-EHZZZZ", {"Spain", "14", "EA", U}},
      {198, "FT2W-FT2WZZ;FT4W-FT4WZZ;FT5W-FT5WZZ;FT8W-FT8WZZ;FT0W-FT0WZZ",
       {"Crozet", "39", "FT/w", U}},
      {203, "F-FZZZZZ", {"France", "14", "F", "00"}},
      {217, "G-GZZZZZ", {"England", "14", "G", U}},
      {246, "=JD1YAA;=JH1MAO;=JA8KVP", {"Minami Torishama", "27", "JD1", U}},
      {261, "J-JZZZZZ", {"Japan", "25", "JA", U}},
      {262, "=KA2CC;=KA2EX", {"Japan", "25", "JA", U}},
      {266, "=KG6DX;=KG6SL", {"Guam", "27", "KH2", U}},
      {286, "LU1Z-LU1ZZZ", {"South Orkney", "13", "VP8/o", U}},
      {287, "LU2Z-LU2ZZZ", {"South Shetland", "13", "VP8/s", U}},
      {288, "LO-LWZZZZ", {"Argentina", "13", "LU", U}},
      {335,
       "PP0T-PP0TZZ;PQ0T-PQ0TZZ;PR0T-PR0TZZ;PS0T-PS0TZZ;PT0T-PT0TZZ;PU0T-PU0TZZ;PV0T-PV0TZZ;"
       "PW0T-PW0TZZ;PX0T-PX0TZZ;PY0T-PY0TZZ",
       {"Trindade", "11", "PY0", U}},
      {336,
       "PP0-PP0ZZZ;PQ0-PQ0ZZZ;PR0-PR0ZZZ;PS0-PS0ZZZ;PT0-PT0ZZZ;PU0-PU0ZZZ;PV0-PV0ZZZ;"
       "PW0-PW0ZZZ;PX0-PX0ZZZ;PY0-PY0ZZZ",
       {"Fernando de Noronha", "11", "PY0", U}},
      {337, "PP-PYZZZZ", {"Brazil", "11", "PY", U}},
      {341, "R2-R2ZZZ", {"Kaliningradsk", "15", "UA2", U}},
      {349, "RD-RDZZZZZZ", {"Azerbaijan", "21", "UD", U}},
      {357, "R-RZZZZZ", {"European Russia", "16", "UA", U}},
      {391, "TK-TKMMMM", {"Corsica", "15", "TK", U}},
      {424, "=VP8BUB", {"South Georgia", "13", "VP8/g", U}},
      {425, "=VP8BXK", {"South Orkney", "13", "VP8/o", U}},
      {451, "=ZS8AAA;=ZS8BBB", {"Antartica", "13", "KC4", U}},
      {454, "ZV-ZZZZZZ", {"Brazil", "11", "PY", U}},
  };
  // An ASSERT, because the loop indexes the rules without a check of its own and the last listed
  // row, 454, is also the last rule. With a shorter table the test stops here and does not read
  // past the end.
  ASSERT_EQ(Table().rules().size(), 454u);
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.row);
    const PrefixRule& rule = Table().rules()[r.row - 1];
    EXPECT_EQ(Alternatives(rule), r.alternatives);
    EXPECT_EQ(rule.answer, r.answer);
  }
  // Index 402 is row 403. It is kept out of the list above because that list compares whole
  // answers, and here the country is not compared.
  const PrefixRule& tz = Table().rules()[402];
  EXPECT_EQ(Alternatives(tz), "TZ-TZZZZZ");
  EXPECT_EQ(tz.answer.cq_zone, "35");
  EXPECT_EQ(tz.answer.prefix, "TZ");
}

TEST(PrefixTableTest, FranceAloneGivesAnItuZone) {
  std::set<std::string> france;
  for (const PrefixRule& rule : Table().rules()) {
    // What is left after this line are the rules that do give an ITU zone, so a rule of another
    // country that gained one would fail the comparison below.
    if (rule.answer.itu_zone == "UNKNOWN") continue;
    EXPECT_EQ(rule.answer, (PrefixAnswer{"France", "14", "F", "00"}));
    france.insert(Alternatives(rule));
  }
  // The six ranges are collected in a set, so their order in the table does not matter here, but a
  // range added, dropped or altered does.
  EXPECT_EQ(france, (std::set<std::string>{"F-FZZZZZ", "HW-HXZZZZ", "TH-THZZZZ", "TM-TMZZZZ",
                                           "TO-TQZZZZ", "TV-TXZZZZ"}));
}

// These totals catch an edit of the table that the row list would miss. A rule added or removed,
// or an alternative changed from a range to an exact call, shifts at least one of them or the set
// of unusual high keys, unless another edit evens it out.
TEST(PrefixTableTest, MadeOfRangesAndExactCallsAsCounted) {
  int ranges_only = 0, exact_only = 0, both = 0, several = 0;
  size_t most = 0;
  // Zones are held as numbers so that they compare with the ranges built below. A zone that is not
  // a number makes std::stoi throw and fails the test.
  std::set<int> zones;
  std::set<std::string> literal_highs;
  for (const PrefixRule& rule : Table().rules()) {
    int exact = 0, ranges = 0;
    for (const PrefixAlternative& a : rule.alternatives) {
      if (a.exact) {
        ++exact;
        continue;
      }
      ++ranges;
      // The usual high key: six characters, the low key's beginning, one
      // last character at or above the low key's, then Z's.
      size_t n = a.low.size();
      // The size is tested first, so the later terms can index the high key safely for low keys of
      // one to six characters. For 3H-3UZZZZ, n is 2: the "3" agrees, U is not below H, and the
      // rest is Z's. R2-R2ZZZ fails by its five characters, TK-TKMMMM by its M's.
      bool usual = a.high.size() == 6 && a.high.compare(0, n - 1, a.low, 0, n - 1) == 0 &&
                   a.high[n - 1] >= a.low[n - 1] &&
                   a.high.find_first_not_of('Z', n) == std::string::npos;
      if (!usual) literal_highs.insert(a.low + "-" + a.high);
    }
    // The comparisons add 0 or 1. A rule with at least one alternative falls into exactly one of
    // the three groups, so the totals must add up to the number of rules: 438 + 13 + 3 = 454.
    ranges_only += exact == 0;
    exact_only += ranges == 0;
    both += exact > 0 && ranges > 0;
    several += rule.alternatives.size() > 1;
    most = std::max(most, rule.alternatives.size());
    zones.insert(std::stoi(rule.answer.cq_zone));
    // The longest name, "Peoples Dem. Rep. of Yemen", reaches the limit of 26 and still fits the
    // 30 columns between COUNTRY and CQ ZONE on the check screen.
    EXPECT_LE(rule.answer.country.size(), 26u) << rule.answer.country;
    // Prefixes such as "3D2/r" use all five characters. The word UNKNOWN has seven and would fail,
    // so a rule cannot answer with it as its prefix.
    EXPECT_LE(rule.answer.prefix.size(), 5u) << rule.answer.prefix;
  }
  EXPECT_EQ(ranges_only, 438);
  EXPECT_EQ(exact_only, 13);
  EXPECT_EQ(both, 3);
  EXPECT_EQ(several, 60);
  // Ten is reached by row 31, with ten exact calls, and by rows 335 and 336, with ten ranges.
  EXPECT_EQ(most, 10u);
  // Zones 2, 3, 4, 6, 18, 19, 29 and 30 are in no rule. The sets must be equal, so a rule that
  // brought in one of them would need this list changed too.
  std::set<int> expected_zones = {1, 5};
  for (int z = 7; z <= 17; ++z) expected_zones.insert(z);
  for (int z = 20; z <= 28; ++z) expected_zones.insert(z);
  for (int z = 31; z <= 40; ++z) expected_zones.insert(z);
  EXPECT_EQ(zones, expected_zones);
  EXPECT_EQ(literal_highs, (std::set<std::string>{"R2-R2ZZZ", "CV-CXZZZ", "AH5P-AH5PZZZ",
                                                  "RD-RDZZZZZZ", "TK-TKMMMM"}));
}

// Names are compared letter for letter, and two spellings count as two names: row 65 answers
// "Minami Torishima" and row 246 "Minami Torishama", so both are listed. Changing a spelling in
// the table means changing it here and in the row list.
TEST(PrefixTableTest, UsesExactlyTheListedCountryNames) {
  const std::set<std::string> kNames = {
      "Abu Ail", "Agalega & St. Brandon Is.", "Aland Island", "Alaska", "Algeria",
      "American Samoa", "Amsterdam Island", "Andorra", "Angola", "Antartica", "Argentina",
      "Aruba", "Asiatic Russia", "Austria", "Azerbaijan", "Azores", "Bahamas", "Bahrain",
      "Baker Howland Island", "Balearic Islands", "Banaba Island", "Bangladesh", "Barbados",
      "Belau", "Belgium", "Benin", "Bhutan", "Bolivia", "Botswana", "Bouvet", "Brazil",
      "Bulgaria", "Burundi", "Cameroon", "Canary Islands", "Cape Verde", "Central African Rep.",
      "Central Kiribati", "Ceuta & Melilla", "Chad", "Chile", "China", "Cocos Island",
      "Columbia", "Comoros", "Congo", "Conway Reef", "Corsica", "Costa Rica", "Crete", "Crozet",
      "Cuba", "Cyprus", "Czechoslovakia", "Denmark", "Djibouti", "Dodecanese", "Dominica",
      "Dominican Republic", "East Kiribati", "East Malaysia", "Easter Island", "Ecuador",
      "Egypt", "England", "Equatorial Guinea", "Ethiopia", "European Russia", "Faroe Islands",
      "Fed, Rep. of Germany", "Fernandez", "Fernando de Noronha", "Fiji", "Finland", "France",
      "French Guiana", "French Polynesia", "Gabon", "Galapagos", "Ghana", "Greece", "Greenland",
      "Grenada", "Guadeloupe", "Guam", "Guantanamo Bay", "Guatemala", "Guernsey",
      "Guinea-Bissau", "Guyana", "Haiti", "Hawaii", "Honduras", "Hungary", "Iceland", "Iran",
      "Ireland", "Isle of Man", "Israel", "Italy", "Ivory Coast", "Jamaica", "Jan Mayen",
      "Japan", "Jersey", "Johnston Island", "Jordan", "Juan de Nova", "Kaliningradsk", "Kenya",
      "Kerguelen", "Kingman Reef", "Korea", "Kure", "Kuwait", "Lebanon", "Lesotho", "Liberia",
      "Libya", "Liechtenstein", "Luxembourg", "Madagascar", "Madeira", "Malawi",
      "Maldive Islands", "Malpelo Island", "Malta", "Malyj Vysotskij Island", "Mariana Islamds",
      "Mariana Islands", "Market Reef", "Marshall Islands", "Martinique", "Mauritania",
      "Mauritius", "Mayotte", "Micronesia", "Midway Island", "Minami Torishama",
      "Minami Torishima", "Monaco", "Mongolia", "Morrocco", "Mozambique", "Mt. Athos",
      "Navassa Island", "Nepal", "Netherlands", "Netherlands Antilles", "New Caledonia",
      "Niger", "Nigeria", "Northern Ireland", "Norway", "Ogasawara", "Oman", "Pagalu",
      "Pakistan", "Palmyra Island", "Panama", "Papua New Guinea", "Peoples Dem. Rep. of Yemen",
      "Peru", "Peter Island", "Philippines", "Poland", "Portugal", "Puerto Rico", "Qatar",
      "Republic of Guinea", "Republic of Nauru", "Republic of Zaire", "Reunion",
      "Rodriguez Island", "Rotuma", "Rwanda", "Sable Island", "Saint Lucia", "Saint Maarten",
      "Saint Martin", "Saint Pierre & Miquelon", "Saint Vincent", "San Andres",
      "San Felix Island", "San Marino", "Sao Tome", "Sardinia", "Saudi Arabia", "Scotland",
      "Senegal", "Seychelles", "Sierra Leone", "Singapore", "Solomon Islands", "Somalia",
      "South Georgia", "South Orkney", "South Shetland", "Southern Sudan",
      "Sov. Mil. Order of Malta", "Spain", "Spratly Island", "Sri Lanka", "St. Paul Island",
      "Sudan", "Surinam", "Svalbard", "Swaziland", "Sweden", "Sweeden", "Switzerland", "Taiwan",
      "Tanzania", "Thailand", "The Gambia", "Togo", "Tonga", "Trindade", "Trinidad", "Tunisia",
      "Turkey", "Tuvalu", "Uganda", "Ukraine", "United Arab Emirates", "United Nations HB",
      "United Nations NY", "Uruguay", "Vatican City", "Vietnam", "Virgin Islands", "Wake",
      "Wake Island", "Wales", "Wallis", "West Kiribati", "West Malaysia", "Western Sahara",
      "Western Samoa", "White Russia", "Yemen", "Zambia"};
  // A set drops repeats silently, so the count shows a name entered twice in the list above, which
  // the comparison at the end could not tell.
  ASSERT_EQ(kNames.size(), 242u);
  std::set<std::string> used;
  for (const PrefixRule& rule : Table().rules()) used.insert(rule.answer.country);
  // Equality works both ways: a name in the table but not in the list fails, and so does a listed
  // name that no rule uses any more.
  EXPECT_EQ(used, kNames);
}

// Specific rows stand before the general rows they overlap: the first key of
// every alternative is answered by its own row, so no rule is hidden behind
// an earlier one.
TEST(PrefixTableTest, EveryRuleIsReachedByItsOwnFirstKey) {
  // If 3C-3CZZZZ stood before 3C0-3C0ZZZ, the key 3C0 would lie in the wider range and give that
  // rule's index, and the test would fail. Only the low key of each alternative is tried, so a
  // later part of a range may still be taken by an earlier row, as EB is from EA-EHZZZZ.
  const auto& rules = Table().rules();
  for (size_t i = 0; i < rules.size(); ++i) {
    for (const PrefixAlternative& a : rules[i].alternatives) {
      SCOPED_TRACE(a.low);
      EXPECT_EQ(Table().RuleFor(a.low), static_cast<int>(i));
    }
  }
}

// The four texts fail for different reasons: four fields in place of five, an alternative with
// neither "-" nor "=", a low key above its high key, and "=" with no call after it. The second has
// a good first line, so it also shows that the number is that of the faulty line.
TEST(PrefixTableTest, ParseRefusesMalformedLinesByNumber) {
  struct {
    const char* text;
    const char* line;
  } kCases[] = {
      {"A-AZZZZZ|Aland|15|OH0\n", "line 1"},
      {"A-AZZZZZ|X|1|A|UNKNOWN\nAZZZ|X|1|A|UNKNOWN\n", "line 2"},
      {"B-A|X|1|A|UNKNOWN\n", "line 1"},
      {"=|X|1|A|UNKNOWN\n", "line 1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    try {
      // Parsing must throw here. If it returns, the next line records the failure, and the loop
      // goes on to the remaining texts.
      PrefixTable::Parse(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
    }
  }
  // One rule may mix an exact call with a range, a blank line makes no rule, and the last line
  // needs no line end. B is therefore rule 1 although it stands on the third line.
  PrefixTable two = PrefixTable::Parse("=AB1C;A-AZZZZZ|X|1|A|UNKNOWN\n\nB-BZZZZZ|Y|2|B|00");
  ASSERT_EQ(two.rules().size(), 2u);
  EXPECT_EQ(two.RuleFor("AB1C"), 0);
  EXPECT_EQ(two.RuleFor("B"), 1);
}

// The call is typed with blanks around it, in small letters and one letter too long, and the
// screen shows it trimmed, in capitals and cut to DL1ABC. No second answer is typed, so the check
// is still at its next prompt when the keys run out, and Run gives false.
TEST(PrefixCheckScreenTest, ShowsTheAnswerUnderTheNextPrompt) {
  Harness h;
  h.keys.Type("  dl1abcd \r");
  EXPECT_FALSE(h.Run([&] { RunPrefixCheck(h.platform); }));

  EXPECT_EQ(h.screen.Row(1), std::string(26, ' ') + "ZONE, COUNTRY, PREFIX CHECK");
  // The title fills columns 27 to 53. Row leaves out blanks at the end of a line, so the 27
  // columns after the title are read separately.
  EXPECT_EQ(h.Text(1, 54, 27), std::string(27, ' '));
  EXPECT_EQ(h.Fg(1, 30), 0);
  // Column 80 is tested to show that the title's background runs the full width, beyond the last
  // letter.
  EXPECT_EQ(h.Bg(1, 80), 15);
  // The frame is in code page 437 bytes: C3, C4 and B4 draw the dividing line, C0 and D9 the
  // bottom corners, B3 the sides.
  EXPECT_EQ(h.Text(8, 1, 80), "\xC3" + std::string(78, '\xC4') + "\xB4");
  EXPECT_EQ(h.Text(23, 1, 80), "\xC0" + std::string(78, '\xC4') + "\xD9");
  EXPECT_EQ(h.Text(12, 1, 1), "\xB3");
  EXPECT_EQ(h.Text(12, 80, 1), "\xB3");
  EXPECT_EQ(h.Fg(8, 40), kGreen);
  // The new prompt, empty, with the last answer below it.
  EXPECT_EQ(h.screen.Row(5), "\xB3   Enter a Call Sign" + std::string(58, ' ') + "\xB3");
  EXPECT_EQ(h.Fg(5, 5), kYellow);
  EXPECT_EQ(h.Text(11, 3, 36), "The Call Sign you selected is DL1ABC");
  // The 30 characters before the call and its six letters end in column 38. A blank in column 39
  // shows that the seventh letter typed, D, is not on the screen.
  EXPECT_EQ(h.Text(11, 39, 1), " ");
  EXPECT_EQ(h.Fg(11, 3), kYellow);
  EXPECT_EQ(h.Text(15, 3, 7), "COUNTRY");
  EXPECT_EQ(h.Text(15, 33, 7), "CQ ZONE");
  EXPECT_EQ(h.Text(15, 44, 6), "PREFIX");
  EXPECT_EQ(h.Text(15, 55, 8), "ITU ZONE");
  EXPECT_EQ(h.Fg(15, 3), 6);
  EXPECT_EQ(h.Fg(15, 55), 6);
  EXPECT_EQ(h.Text(16, 3, 20), "Fed, Rep. of Germany");
  EXPECT_EQ(h.Text(16, 33, 2), "14");
  EXPECT_EQ(h.Text(16, 44, 2), "DL");
  EXPECT_EQ(h.Text(16, 55, 7), "UNKNOWN");
  EXPECT_EQ(h.Fg(16, 3), kYellow);
}

TEST(PrefixCheckScreenTest, ANewAnswerReplacesTheLastAndAnEmptyOneReturns) {
  Harness h;
  // FIDDLE lies within F-FZZZZZ, so a country stands on the screen before VE3ABC, which no rule
  // covers. The three blanks count as an empty answer and end the check, which is why Run gives
  // true here.
  h.keys.Type("fiddle\rve3abc\r   \r");
  EXPECT_TRUE(h.Run([&] { RunPrefixCheck(h.platform); }));
  EXPECT_EQ(h.Text(11, 3, 37), "The Call Sign you selected is VE3ABC ");
  // The whole width of each column is compared, 30 and then 11 characters, so letters left over
  // from the first answer would show. The last answer stays on the screen after the check has
  // returned.
  EXPECT_EQ(h.Text(16, 3, 30), "UNKNOWN" + std::string(23, ' '));
  EXPECT_EQ(h.Text(16, 33, 11), "UNKNOWN    ");
  EXPECT_EQ(h.Text(16, 44, 11), "UNKNOWN    ");
  EXPECT_EQ(h.Text(16, 55, 7), "UNKNOWN");
}

// A country file of our own: two entities sharing a prefix, told apart by
// exact calls longer than the six characters the table looks at.
constexpr std::string_view kSmallCountryFile =
    "Fiji:                     32:  56:  OC:  -17.78:  -177.92:   -12.0:  3D2:\n"
    "    3D2;\n"
    "Rotuma Island:            32:  56:  OC:  -12.48:  -177.08:   -12.0:  3D2/r:\n"
    "    =3D2AG/P,=3D2R;\n"
    "Spain:                    14:  37:  EU:   40.37:     4.88:    -1.0:  EA:\n"
    "    EA,EB(15)[38]{AF};\n";

// A failed write is recorded as a test failure but the path is still returned, so callers go on to
// load it and should check the result, as the next test does. The file lies in the harness's own
// home directory.
std::string WriteCountryFile(const Harness& h, std::string_view text) {
  std::string path = h.home.path() + "/cty.dat";
  EXPECT_TRUE(WriteText(path, text));
  return path;
}

TEST(PrefixCheckScreenTest, TheCurrentEntityStandsUnderTheTableAnswer) {
  Harness h;
  CurrentCountries current = LoadCurrentCountries(WriteCountryFile(h, kSmallCountryFile));
  ASSERT_TRUE(current.file) << current.fault;
  // The seven characters are needed to tell the two answers apart. The table sees 3D2AG/, which is
  // none of Rotuma's exact calls and falls into 3D2-3D2ZZZ, Fiji. The file is asked for 3D2AG/P,
  // which it lists as an exact call of Rotuma Island.
  h.keys.Type("3d2ag/p\r");
  EXPECT_FALSE(h.Run([&] { RunPrefixCheck(h.platform, current); }));
  // The table answers for the first six characters, the file for the call.
  testing::ExpectScreen(h, R"(
                          ZONE, COUNTRY, PREFIX CHECK
│                                                                              │
│                                                                              │
│                                                                              │
│   Enter a Call Sign                                                          │
│                                                                              │
│                                                                              │
├──────────────────────────────────────────────────────────────────────────────┤
│                                                                              │
│                                                                              │
│ The Call Sign you selected is 3D2AG/                                         │
│                                                                              │
│                                                                              │
│                                                                              │
│ COUNTRY                       CQ ZONE    PREFIX     ITU ZONE                 │
│ Fiji                          32         3D2        UNKNOWN                  │
│                                                                              │
│ CURRENT ENTITY                CQ ZONE    CONTINENT  ITU ZONE                 │
│ Rotuma Island                 32         OC         56                       │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
)");
  EXPECT_EQ(h.Fg(18, 3), 6);
  EXPECT_EQ(h.Fg(18, 55), 6);
  EXPECT_EQ(h.Fg(19, 3), kYellow);
  EXPECT_EQ(h.Fg(19, 55), kYellow);
}

TEST(PrefixCheckScreenTest, EachAnswerOfTheFileReplacesTheLast) {
  Harness h;
  CurrentCountries current = LoadCurrentCountries(WriteCountryFile(h, kSmallCountryFile));
  // EB6XYZ takes the marks written after EB in the file: CQ zone 15, ITU zone 38 and continent AF
  // replace the 14, 37 and EU of Spain's own line. EA has no marks, so EA1AB keeps the entity's
  // values.
  struct {
    const char* call;
    const char* row19;
  } kCases[] = {
      {"EB6XYZ", " Spain                         15         AF         38"},
      {"EA1AB", " Spain                         14         EU         37"},
      // No prefix of the file covers it, though the table's rule does.
      {"F6ABC", " UNKNOWN                       UNKNOWN    UNKNOWN    UNKNOWN"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.call);
    h.keys.Type(std::string(c.call) + "\r");
    h.Run([&] { RunPrefixCheck(h.platform, current); });
    // The expected text is filled with blanks to column 79, the last inside the frame, so anything
    // left by the call before it would be seen.
    EXPECT_EQ(h.Text(19, 2, 78), c.row19 + std::string(78 - std::strlen(c.row19), ' '));
  }
  // The last call was F6ABC: the table still names France in row 16 while the file's row says
  // UNKNOWN, so neither answer depends on the other.
  EXPECT_EQ(h.Text(16, 3, 6), "France");
}

// A file that cannot be used is named with the line at fault, and the
// table still answers; with no file at all the screen is the table's.
TEST(PrefixCheckScreenTest, AFileThatCannotBeUsedIsToldAndTheTableAnswers) {
  Harness h;
  std::string bad = h.home.path() + "/bad.dat";
  std::string_view rotuma_calls = kSmallCountryFile.substr(kSmallCountryFile.find("    =3D2AG"));
  ASSERT_TRUE(WriteText(bad, std::string(kSmallCountryFile.substr(0, kSmallCountryFile.size() -
                                                                     rotuma_calls.size())) +
                                 "    =3D2R(99);\n"));
  std::string truncated = h.home.path() + "/short.dat";
  // The last ten characters are "[38]{AF};" and the line end. The sixth line then stops after
  // EB(15), with neither a comma nor the closing semicolon.
  ASSERT_TRUE(WriteText(truncated, kSmallCountryFile.substr(0, kSmallCountryFile.size() - 10)));
  // The path is longer than the 76 columns of the message, so the screen shows "..." and its last
  // 73 characters, keeping the end that tells files apart.
  std::string long_name = h.home.path() + "/" + std::string(70, 'c') + ".dat";
  // The content has no colon, so its first line counts zero fields. The message before that count
  // is exactly 76 characters long, which pushes the "0" to row 21.
  ASSERT_TRUE(WriteText(long_name, "\x7f\x45\x4c\x46\x02\x01\x01"));
  std::string missing = h.home.path() + "/none.dat";
  struct {
    // A named file is the one used, even when it fails: with a missing file named and a bad one
    // installed, the message is about the missing one. With none named, a faulty installed file is
    // reported, but one that does not exist is passed over in silence.
    std::optional<std::string> named;
    std::string installed;
    std::string row18, row19, row20, row21 = "";
  } kCases[] = {
      {bad, missing, "COUNTRY FILE NOT USED", bad,
       "line 4: the CQ zone is not a whole number from 1 to 40"},
      {truncated, missing, "COUNTRY FILE NOT USED", truncated,
       "line 6: a line of prefixes ends without a comma or the closing ;"},
      {std::nullopt, truncated, "COUNTRY FILE NOT USED", truncated,
       "line 6: a line of prefixes ends without a comma or the closing ;"},
      {long_name, missing, "COUNTRY FILE NOT USED",
       "..." + long_name.substr(long_name.size() - 73),
       "line 1: an entity line has eight fields, each ended by a colon; this one has", "0"},
      {missing, bad, "COUNTRY FILE NOT USED", missing, "it cannot be read"},
      {h.home.path(), missing, "COUNTRY FILE NOT USED", h.home.path(), "it cannot be read"},
      // Nothing installed and nothing named: nothing more than the table.
      {std::nullopt, missing, "", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.row19);
    CurrentCountries current = LoadCurrentCountries(c.named, c.installed);
    EXPECT_FALSE(current.file);
    h.keys.Type("dl1abcd\r");
    h.Run([&] { RunPrefixCheck(h.platform, current); });
    EXPECT_EQ(h.Text(16, 3, 20), "Fed, Rep. of Germany");
    EXPECT_EQ(TrimRight(h.Text(18, 3, 76)), c.row18);
    EXPECT_EQ(TrimRight(h.Text(19, 3, 76)), c.row19);
    EXPECT_EQ(TrimRight(h.Text(20, 3, 76)), c.row20);
    // Row 21 is checked in each case because one message runs over into it. The cases after that
    // one expect it blank, and so would show a "0" left standing.
    EXPECT_EQ(TrimRight(h.Text(21, 3, 76)), c.row21);
  }
}

}  // namespace
}  // namespace dorva
