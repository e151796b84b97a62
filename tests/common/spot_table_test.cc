// The spot table: how long spots are kept, which spot takes another's
// place, its bound, and the spots of a band in frequency order.
#include "common/spot_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorva {
namespace {

// The base for the times in these tests. The table is handed the current time as an argument, so
// the tests move time by adding seconds and never wait.
constexpr int64_t kStart = 1798761600;  // 2027-01-01 04:00 UTC
// Above every frequency used here, so that Between(0, kAnyHz, now) asks for all the spots still
// young enough at that time.
constexpr int64_t kAnyHz = 1000000000000;

// The spotter and comment are fixed: only call, frequency and time heard vary, and the cases below
// turn on those three.
Spot SpotOf(const std::string& call, int64_t hertz, int64_t heard) { return {call, hertz, "W1AW", "", heard}; }

// Keeps the order of the spots, so a comparison checks the sorting as well as the contents. The
// frequency is in hundreds of hertz: 14025000 gives "K1ABC@140250", and spots less than 100 Hz
// apart can look alike.
std::vector<std::string> CallsOf(const std::vector<Spot>& spots) {
  std::vector<std::string> calls;
  for (const Spot& spot : spots) calls.push_back(spot.call + "@" + std::to_string(spot.frequency_hz / 100));
  return calls;
}

// The age limit is exclusive: at 30 minutes a spot is kept at 1799 seconds and gone at 1800. The
// leeway for a spot heard later than now is inclusive: 60 seconds ahead stays, 61 goes.
TEST(SpotTableTest, KeepsASpotForItsAgeAndNoLonger) {
  struct {
    int age_minutes;
    int64_t seconds_later;
    bool kept;
  } kCases[] = {
      {30, 0, true}, {30, 30 * 60 - 1, true}, {30, 30 * 60, false}, {5, 299, true},
      {5, 300, false}, {0, 59, true},  // an age below a minute is a minute
      {0, 60, false},
      // The clock set back since the spot came (the options menu's clock
      // screen): a spot heard later than now is of unknown age and goes,
      // past a minute's leeway for the clock read a moment apart.
      {30, -60, true}, {30, -61, false}, {30, -5 * 3600, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.age_minutes << " min, " << c.seconds_later << " s");
    SpotTable table(c.age_minutes);
    table.Add(SpotOf("K1ABC", 14025000, kStart));
    // Asked before Expire is called, so Between has to leave out an old spot by the time it is
    // given and cannot lean on an earlier clearing.
    EXPECT_EQ(table.Between(0, kAnyHz, kStart + c.seconds_later).size(), c.kept ? 1u : 0u);
    table.Expire(kStart + c.seconds_later);
    EXPECT_EQ(table.size(), c.kept ? 1u : 0u);
  }
}

TEST(SpotTableTest, DefaultAgeIsThirtyMinutesAndOldSpotsGoWhenNewOnesCome) {
  SpotTable table;
  EXPECT_EQ(table.age_minutes(), 30);
  table.Add(SpotOf("K1ABC", 14025000, kStart));
  table.Add(SpotOf("K2ABC", 14030000, kStart + 10 * 60));
  table.Add(SpotOf("K3ABC", 14035000, kStart + 30 * 60));
  EXPECT_EQ(CallsOf(table.Between(0, kAnyHz, kStart + 30 * 60)), (std::vector<std::string>{"K2ABC@140300", "K3ABC@140350"}));
  // The first spot is exactly 30 minutes old when the third is added. The test never calls Expire,
  // so the smaller size shows that the old spot was removed and not merely passed over.
  EXPECT_EQ(table.size(), 2u);
}

// A repeat is judged by call and band together, not by frequency. The last two cases use bands
// outside the chart's: two spots on 17 metres still replace each other, while 17 and 12 metres
// stay apart, so such frequencies must not be lumped together as one unknown band.
TEST(SpotTableTest, ANewerSpotOfACallOnTheSameBandTakesTheOldersPlace) {
  struct {
    const char* name;
    Spot first, second;
    std::vector<std::string> kept;
  } kCases[] = {
      {"same call, same band", SpotOf("K1ABC", 14025000, kStart), SpotOf("K1ABC", 14200000, kStart + 5),
       {"K1ABC@142000"}},
      {"same call, same frequency", SpotOf("K1ABC", 7010000, kStart), SpotOf("K1ABC", 7010000, kStart + 5),
       {"K1ABC@70100"}},
      {"same call, other band", SpotOf("K1ABC", 14025000, kStart), SpotOf("K1ABC", 21025000, kStart + 5),
       {"K1ABC@140250", "K1ABC@210250"}},
      {"other call, same frequency", SpotOf("K1ABC", 14025000, kStart), SpotOf("K2ABC", 14025000, kStart + 5),
       {"K1ABC@140250", "K2ABC@140250"}},
      {"17 metres, near", SpotOf("K1ABC", 18070000, kStart), SpotOf("K1ABC", 18150000, kStart + 5),
       {"K1ABC@181500"}},
      {"17 metres and 12 metres", SpotOf("K1ABC", 18070000, kStart), SpotOf("K1ABC", 24900000, kStart + 5),
       {"K1ABC@180700", "K1ABC@249000"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SpotTable table;
    table.Add(c.first);
    table.Add(c.second);
    EXPECT_EQ(CallsOf(table.Between(0, kAnyHz, kStart + 5)), c.kept);
  }
}

TEST(SpotTableTest, AFullTableLetsTheOldestGo) {
  SpotTable table(30, 3);
  // The times rise with i, so with room for three the spots numbered 0 and 1 are the ones to go.
  for (int i = 0; i < 5; ++i) table.Add(SpotOf("K" + std::to_string(i) + "AB", 14000000 + i * 1000, kStart + i));
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(CallsOf(table.Between(0, kAnyHz, kStart + 5)),
            (std::vector<std::string>{"K2AB@140020", "K3AB@140030", "K4AB@140040"}));
  // A spot that replaces one makes room of its own: nothing else goes.
  table.Add(SpotOf("K2AB", 14090000, kStart + 6));
  EXPECT_EQ(CallsOf(table.Between(0, kAnyHz, kStart + 6)),
            (std::vector<std::string>{"K3AB@140030", "K4AB@140040", "K2AB@140900"}));
}

TEST(SpotTableTest, TheDefaultBoundHoldsAFewThousand) {
  SpotTable table;
  // Ten spots share each second and the last is heard at 499 seconds, well within the default age,
  // so only the bound removes any. The oldest one kept, K2000A, begins a new second, so the result
  // does not depend on how equal times are ordered.
  for (int i = 0; i < 5000; ++i) table.Add(SpotOf("K" + std::to_string(i) + "A", 14000000 + i * 10, kStart + i / 10));
  EXPECT_EQ(table.size(), SpotTable::kDefaultCapacity);
  const std::vector<Spot> all = table.Between(0, kAnyHz, kStart + 500);
  // Must hold before front() and back() are read, which are undefined on an empty vector.
  ASSERT_EQ(all.size(), SpotTable::kDefaultCapacity);
  EXPECT_EQ(all.front().call, "K2000A");
  EXPECT_EQ(all.back().call, "K4999A");
}

// Both edges belong to the band, and a spot 100 Hz below is left out. The spots are added out of
// order, so the sorting has work to do.
TEST(SpotTableTest, ABandsSpotsLieWithinItsEdgesSortedByFrequency) {
  SpotTable table;
  table.Add(SpotOf("K3ABC", 14300000, kStart));
  table.Add(SpotOf("K1ABC", 14000000, kStart));  // the low edge
  table.Add(SpotOf("K9ABC", 14350000, kStart));  // the high edge
  table.Add(SpotOf("K2ABC", 14025000, kStart));
  table.Add(SpotOf("K0ABC", 14025000, kStart));  // same frequency: by call
  table.Add(SpotOf("DL1AB", 13999900, kStart));  // just below the band
  table.Add(SpotOf("DL2AB", 7025000, kStart));
  table.Add(SpotOf("DL3AB", 18100000, kStart));  // 17 metres: no chart band
  EXPECT_EQ(CallsOf(table.OnBand(Band::k20Mtr, kStart)),
            (std::vector<std::string>{"K1ABC@140000", "K0ABC@140250", "K2ABC@140250", "K3ABC@143000",
                                      "K9ABC@143500"}));
  EXPECT_EQ(CallsOf(table.OnBand(Band::k40Mtr, kStart)), (std::vector<std::string>{"DL2AB@70250"}));
  EXPECT_TRUE(table.OnBand(Band::k160Mtr, kStart).empty());
  // The 17 metre spot is not put under the extra band either; it is reached only by asking Between
  // for its range.
  EXPECT_TRUE(table.OnBand(Band::kExtra, kStart).empty());
  EXPECT_EQ(CallsOf(table.Between(18068000, 18168000, kStart)), (std::vector<std::string>{"DL3AB@181000"}));
}

// The whole text must be digits: a sign, a blank or a trailing letter gives none, as does a number
// too large for an int. Zero is refused here, though a table built with an age of 0 takes it as
// one minute.
TEST(SpotTableTest, SpotAgeIsWholeMinutesFromOneToADay) {
  struct {
    const char* text;
    std::optional<int> minutes;
  } kCases[] = {
      {"30", 30}, {"1", 1}, {"1440", 1440}, {"0005", 5}, {"0", std::nullopt}, {"1441", std::nullopt},
      {"", std::nullopt}, {"-5", std::nullopt}, {"5m", std::nullopt}, {" 5", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SpotAgeOf(c.text), c.minutes);
  }
}

// Only growth is checked, not its size. An Expire that removes nothing must leave the count alone:
// at 30 seconds the one-minute spot stays and the count stands still, at 60 it goes and the count
// rises.
TEST(SpotTableTest, ChangesCountEveryAddAndEveryExpiry) {
  SpotTable table(1);
  const uint64_t at_start = table.changes();
  table.Add(SpotOf("K1ABC", 14025000, kStart));
  EXPECT_GT(table.changes(), at_start);
  const uint64_t after_add = table.changes();
  table.Expire(kStart + 30);  // nothing old yet
  EXPECT_EQ(table.changes(), after_add);
  table.Expire(kStart + 60);
  EXPECT_GT(table.changes(), after_add);
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace dorva
