// The band map from a few spots: the rows of the map's band in frequency
// order with their marks, the band taken from the chart or the radio, the
// window of rows around the radio, the rows drawn, and the key that takes
// a spot into the call field and steps to the next when pressed again.
#include "logger/band_map.h"

#include <gtest/gtest.h>

#include "common/log_files.h"
#include "common/records.h"
#include "common/shared_contest.h"
#include "common/text.h"
#include "logger/contest_files.h"
#include "logger/entry_loop.h"
#include "logger/live_aids.h"
#include "logger/main_screen.h"
#include "logger/main_screen_layout.h"
#include "logger/multipliers.h"
#include "tests/support/contact_builder.h"
#include "tests/support/fake_entry_stream.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

using testing::Harness;

constexpr int k20m = 13, k40m = 15, k80m = 16;

Spot SpotOf(const char* call, int64_t hertz, int64_t heard = 100) { return Spot{call, hertz, "DL1XX", "", heard}; }

// Heard from a cluster: one station spotted twice on 20 m, two at the same
// frequency, one on 40 m, one on 17 m (the extra band when it is named so)
// and a call too long for the call field.
const std::vector<Spot> kSpots = {
    SpotOf("K1ABC", 14025000, 100), SpotOf("W1AW", 14010000),        SpotOf("N2IC", 14025000),
    SpotOf("DL1ABC", 7010000),      SpotOf("K1ABC", 14030000, 200),  SpotOf("JA1XYZ", 18100000),
    SpotOf("VK2ABC/MM/QRP", 14020000),
};

struct Expected {
  const char* call;
  int64_t hertz;
  SpotMark mark = SpotMark::kNew;
};

void ExpectRows(const std::vector<BandMapRow>& rows, const std::vector<Expected>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].spot.call, expected[i].call);
    EXPECT_EQ(rows[i].spot.frequency_hz, expected[i].hertz);
    EXPECT_EQ(rows[i].mark, expected[i].mark);
  }
}

TEST(BandMapTest, RowsOfTheMapsBandInFrequencyOrder) {
  struct {
    const char* name;
    int chart_band;
    std::optional<int64_t> radio_hz;
    const char* extra_band_label;
    std::vector<Expected> rows;
  } kCases[] = {
      // K1ABC where it was heard last; N2IC before K1ABC at the same
      // frequency would come by the call; the long call is left out.
      {"the chart's band", k20m, std::nullopt, "", {{"W1AW", 14010000}, {"N2IC", 14025000}, {"K1ABC", 14030000}}},
      {"another band of the chart", k40m, std::nullopt, "", {{"DL1ABC", 7010000}}},
      {"the radio's band over the chart's", k20m, 7150000, "", {{"DL1ABC", 7010000}}},
      {"a band with no spots", k80m, std::nullopt, "", {}},
      {"the radio outside every band", k20m, 18100000, "", {}},
      {"the radio on the named extra band", k20m, 18120000, "17 Mtr", {{"JA1XYZ", 18100000}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LoggerState state;
    state.chart.band_code = c.chart_band;
    state.chart.extra_band_label = c.extra_band_label;
    ExpectRows(BandMapRows(kSpots, MapBand(state.chart, c.radio_hz), state), c.rows);
  }
}

TEST(BandMapTest, SameFrequencyGoesByCall) {
  LoggerState state;
  state.chart.band_code = k20m;
  const std::vector<Spot> spots = {SpotOf("W9XYZ", 14025000), SpotOf("K1ABC", 14025000), SpotOf("N2IC", 14025000)};
  ExpectRows(BandMapRows(spots, k20m, state), {{"K1ABC", 14025000}, {"N2IC", 14025000}, {"W9XYZ", 14025000}});
}

// A contact logged on a band and mode, its key as the entry stores it.
void Logged(LoggerState& state, const char* call, int band, int mode) {
  state.tallies.dupes.Store(state.tallies.contact_count,
                            DupeKey(call, band, mode, state.settings.duping_rule, state.settings.contest));
  ++state.tallies.contact_count;
}

TEST(BandMapTest, MarksWorkedBeforeNewMultiplierOrNew) {
  const std::vector<Spot> spots = {SpotOf("K1ABC", 14030000), SpotOf("W1AW", 14010000), SpotOf("N2IC", 14025000)};
  struct {
    const char* name;
    const char* contest;
    DupingRule rule;
    int chart_band, chart_mode;
    std::vector<Expected> rows;
  } kCases[] = {
      // The prefix contest dupes by band: K1ABC worked here; W1 is worked
      // (by W1XX), N2 is not.
      {"prefix contest on the band worked", "CQ PREFIX CONTEST", DupingRule::kNone, k20m, 18,
       {{"W1AW", 14010000, SpotMark::kNew},
        {"N2IC", 14025000, SpotMark::kNewMultiplier},
        {"K1ABC", 14030000, SpotMark::kWorked}}},
      // Field Day dupes by band and mode, and its multiplier is the section
      // of the exchange, which no spot says.
      {"field day on another mode", "FIELD DAY", DupingRule::kNone, k20m, 12,
       {{"W1AW", 14010000}, {"N2IC", 14025000}, {"K1ABC", 14030000}}},
      {"field day on the mode worked", "FIELD DAY", DupingRule::kNone, k20m, 18,
       {{"W1AW", 14010000}, {"N2IC", 14025000}, {"K1ABC", 14030000, SpotMark::kWorked}}},
      // A contest of the operator's own that dupes nothing marks nothing.
      {"a contest that dupes nothing", "MY OWN TEST", DupingRule::kNothing, k20m, 18,
       {{"W1AW", 14010000}, {"N2IC", 14025000}, {"K1ABC", 14030000}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LoggerState state;
    state.settings.contest = c.contest;
    state.settings.duping_rule = c.rule;
    state.generic = state.settings.contest.named() == nullptr;
    state.chart.band_code = c.chart_band;
    state.chart.mode_code = c.chart_mode;
    Logged(state, "K1ABC", k20m, 18);
    Logged(state, "W1XX", k40m, 18);
    AddMultiplier(state.score.multipliers, PrefixOf("W1XX"), true, k40m);
    AddMultiplier(state.score.multipliers, PrefixOf("K1ABC"), true, k20m);
    ExpectRows(BandMapRows(spots, c.chart_band, state), c.rows);
  }
}

// A shared Field Day at position A: B worked K1ABC on 20 m CW and N2IC on
// 40 m. The entry refuses K1ABC here, so the map marks it worked as well;
// N2IC stays new on 20 m, and on a contest that dupes nothing no mark.
TEST(BandMapTest, AStationWorkedAtAnotherPositionIsMarkedWorked) {
  const std::vector<Spot> spots = {SpotOf("K1ABC", 14030000), SpotOf("N2IC", 14025000)};
  struct {
    const char* name;
    DupingRule rule;
    int chart_mode;
    std::vector<Expected> rows;
  } kCases[] = {
      {"the band and mode B worked", DupingRule::kNone, 18,
       {{"N2IC", 14025000}, {"K1ABC", 14030000, SpotMark::kWorked}}},
      {"another mode", DupingRule::kNone, 12, {{"N2IC", 14025000}, {"K1ABC", 14030000}}},
      {"nothing duped", DupingRule::kNothing, 18, {{"N2IC", 14025000}, {"K1ABC", 14030000}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::FakeEntryStream link;
    SharedContest share{link, "A"};
    link.Joined(1);
    link.Entry(1, EncodeSharedRecord({"B", 1, EncodeContact(testing::ContactBuilder().Call("K1ABC").Band(k20m).Mode(18).record())}));
    link.Entry(1, EncodeSharedRecord({"B", 2, EncodeContact(testing::ContactBuilder().Call("N2IC").Band(k40m).Mode(18).record())}));
    link.CaughtUp(1);
    share.Drain();
    LoggerState state;
    state.settings.contest = "FIELD DAY";
    state.settings.duping_rule = c.rule;
    state.chart.band_code = k20m;
    state.chart.mode_code = c.chart_mode;
    state.share = &share;
    ExpectRows(BandMapRows(spots, k20m, state), c.rows);
  }
}

// Spots 14000.0 to 14090.0 kHz, 10 kHz apart.
std::vector<BandMapRow> TenRows() {
  std::vector<BandMapRow> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({SpotOf("K1ABC", 14000000 + i * 10000), SpotMark::kNew});
  return rows;
}

TEST(BandMapTest, RowsShownAreCentredOnTheRadio) {
  const std::vector<BandMapRow> rows = TenRows();
  struct {
    size_t shown;
    std::optional<int64_t> radio_hz;
    size_t first;
  } kCases[] = {
      {4, std::nullopt, 0},   // no radio: from the lowest
      {4, 13900000, 0},       // below the lowest spot
      {4, 14041000, 2},       // nearest 14040.0, the 5th: two rows before it
      {4, 14045000, 2},       // as near 14040.0 as 14050.0: the lower
      {4, 14052000, 3},
      {4, 14090000, 6},       // the top rows stay full
      {5, 14060000, 4},       // an odd number: as many after as before
      {10, 14090000, 0},      // every row fits
      {12, 14090000, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.radio_hz) + " " + std::to_string(c.shown));
    EXPECT_EQ(FirstShownRow(rows, c.shown, c.radio_hz), c.first);
  }
}

TEST(BandMapTest, TheKeyTakesTheNearestThenStepsRound) {
  const std::vector<BandMapRow> rows = {{SpotOf("W1AW", 14010000)}, {SpotOf("N2IC", 14025000)}, {SpotOf("K1ABC", 14030000)}};
  struct {
    const char* name;
    std::optional<Spot> last;
    std::optional<int64_t> radio_hz;
    std::optional<size_t> row;
  } kCases[] = {
      {"first press without a radio", std::nullopt, std::nullopt, 0},
      {"first press with the radio near K1ABC", std::nullopt, 14029000, 2},
      {"first press with the radio below the band's spots", std::nullopt, 14000000, 0},
      {"again after N2IC", SpotOf("N2IC", 14025000), 14025000, 2},
      {"again after the last: round to the first", SpotOf("K1ABC", 14030000), 14030000, 0},
      {"after a spot no longer held: the next above it", SpotOf("ZZ9ZZ", 14020000), std::nullopt, 1},
      {"a spot at the same frequency, after by call", SpotOf("AA1AA", 14025000), std::nullopt, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RowToTake(rows, c.last, c.radio_hz), c.row);
  }
  EXPECT_EQ(RowToTake({}, std::nullopt, 14025000), std::nullopt);
}

TEST(BandMapTest, DrawnDownTheColumnsWithMarksAndTheSpotTaken) {
  LoggerState state;
  state.settings.contest = "CQ PREFIX CONTEST";
  state.chart.band_code = k20m;
  Logged(state, "K1ABC", k20m, 18);
  BandMap map;
  map.spots = {SpotOf("K1ABC", 14030000), SpotOf("W1AW", 14010000), SpotOf("N2IC", 14025000),
               SpotOf("DL1ABC", 7010000)};
  AddMultiplier(state.score.multipliers, "W1", true, k20m);
  map.taken = SpotOf("N2IC", 14025000);
  Screen screen;
  EXPECT_EQ(DrawBandMap(screen, 3, 3, map, state), 3);
  EXPECT_EQ(screen.Row(3), " BAND MAP 20 Mtr  3 SPOTS  (* worked before  + new mult)");
  EXPECT_EQ(screen.Row(4), "   14010.0 W1AW" + Blanks(11) + "   14030.0 K1ABC*");
  EXPECT_EQ(screen.Row(5), ">  14025.0 N2IC+");
  EXPECT_EQ(screen.Row(6), "");

  // The 80 m band has no spots: its rows are blanked.
  state.chart.band_code = k80m;
  EXPECT_EQ(DrawBandMap(screen, 3, 3, map, state), 3);
  EXPECT_EQ(screen.Row(3), " BAND MAP 80 Mtr  NO SPOTS");
  EXPECT_EQ(screen.Row(4), "");
  EXPECT_EQ(screen.Row(5), "");
  // No rows asked for, none drawn.
  EXPECT_EQ(DrawBandMap(screen, 3, 0, map, state), 0);
}

TEST(BandMapTest, SpotsFollowTheTableAndTheirAge) {
  constexpr int64_t kNow = 1'800'000'000;
  SpotTable table(30);
  table.Add(Spot{"W1AW", 14010000, "", "", kNow});
  BandMap map;
  map.table = &table;
  auto calls = [&] {
    std::string text;
    for (const BandMapRow& row : map.RowsOfBand(k20m, "")) text += row.spot.call + " ";
    return text;
  };
  TakeFreshSpots(map, kNow);
  EXPECT_EQ(calls(), "W1AW ");
  // A spot that comes within the same second is there at once.
  table.Add(Spot{"K1ABC", 14005000, "", "", kNow});
  TakeFreshSpots(map, kNow);
  EXPECT_EQ(calls(), "K1ABC W1AW ");
  table.Add(Spot{"N2IC", 14020000, "", "", kNow + 20 * 60});
  TakeFreshSpots(map, kNow + 20 * 60);
  EXPECT_EQ(calls(), "K1ABC W1AW N2IC ");
  // Half an hour after the first two, only the third is left.
  TakeFreshSpots(map, kNow + 30 * 60);
  EXPECT_EQ(calls(), "N2IC ");
  EXPECT_EQ(map.RowsOfBand(k40m, "").size(), 0u);
}

TEST(BandMapTest, AidsPanelKeepsItsRowsAndAddsTheMapBelowThem) {
  LoggerState state;
  state.chart.band_code = k20m;
  LiveAids aids;
  state.aids = &aids;
  Screen without;
  DrawAids(without, 1, kAidsRows, aids, state, std::nullopt);
  BandMap map;
  map.spots = {SpotOf("W1AW", 14010000)};
  aids.band_map = &map;
  Screen with;
  DrawAids(with, 1, kAidsRows, aids, state, std::nullopt);
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(with.Row(row), without.Row(row)) << row;
  EXPECT_EQ(with.Row(7), " BAND MAP 20 Mtr  1 SPOTS  (* worked before  + new mult)");
  EXPECT_EQ(with.Row(8), "   14010.0 W1AW");
}

class TakeSpotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.data_dir = h.DataDir();
    state.settings.own_call = "W1AW";
    state.settings.contest = "FIELD DAY";
    state.settings.exch2_name = "CLASS";
    state.settings.exch3_name = "SECTION";
    state.chart.band_code = k20m;
    state.chart.band_name = BandName(k20m);
    state.chart.mode_code = 18;
    state.chart.mode_name = ModeName(18);
    state.timer.start = h.clock.Now();
    state.aids = &aids;
    aids.band_map = &map;
    map.table = &table;
    map.keys = &keys;
    const int64_t now = static_cast<int64_t>(h.clock.Now());
    for (Spot spot : {SpotOf("K1ABC", 14030000), SpotOf("W1AW", 14010000), SpotOf("N2IC", 14025000)}) {
      spot.heard = now;
      table.Add(spot);
    }
    RedrawMainScreen(h.platform, state);
  }

  bool Run(std::string_view notation) {
    h.keys.Wait(0.1);
    h.keys.Keys(notation);
    h.keys.Wait(0.1);
    return h.Run([&] { RunEntryLoop(platform, state); });
  }
  std::string CallField() const { return h.Text(layout::kInputRow, layout::kCallCol, 12); }
  std::string LogBytes() const { return h.FileBytes(ContactLogPath(h.platform, state.data_dir)); }

  Harness h;
  LoggerState state;
  LiveAids aids;
  SpotTable table;
  BandMap map;
  SpotKeys keys{h.keys};
  Platform platform{h.screen, keys, h.clock, h.speaker, h.printer, h.drives, h.shell};
};

TEST_F(TakeSpotTest, TheCallIsTypedAndTheKeyAgainStepsToTheNext) {
  std::string first, second;
  h.keys.Wait(0.1);
  h.keys.Keys("<a-s>").Wait(0.1).Do([&] { first = CallField(); });
  h.keys.Keys("<a-s>").Wait(0.1).Do([&] { second = CallField(); });
  // Taken, the call goes on as if typed: Enter, the class and the section.
  h.keys.Keys("<enter>1a<enter>ct<enter>");
  h.keys.Wait(0.1);
  h.Run([&] { RunEntryLoop(platform, state); });
  EXPECT_EQ(first, "W1AW        ");
  EXPECT_EQ(second, "N2IC        ");
  ASSERT_EQ(LogBytes().size(), 87u);
  EXPECT_EQ(LogBytes().substr(0, 30), "1318N2IC          N2IC        ");
  EXPECT_EQ(DecodeContact(LogBytes()).rcvd3, "CT    ");
}

TEST_F(TakeSpotTest, AfterTheContactTheKeyTakesTheNextAndAWorkedOneIsRefused) {
  // N2IC logged by hand; the key then takes W1AW, then N2IC (worked before),
  // and the key in the exchange fields changes nothing.
  Run("n2ic<enter>1a<enter>ct<enter><a-s><enter>2<a-s>b<enter>ema<enter><a-s><enter>");
  const std::string log = LogBytes();
  ASSERT_EQ(log.size(), 2 * 87u);
  EXPECT_EQ(log.substr(87 + 18, 12), "W1AW        ");
  EXPECT_EQ(DecodeContact(log.substr(87)).rcvd2, "2B    ");
  EXPECT_EQ(h.Text(layout::kMessageRow, layout::kMessageCol, 17), "  WORKED BEFORE  ");
}

TEST_F(TakeSpotTest, WithoutABandMapTheKeyDoesNothing) {
  aids.band_map = nullptr;
  std::string before, after;
  h.keys.Wait(0.1).Do([&] { before = h.Dump(); });
  h.keys.Keys("<a-s><a-s>").Wait(0.1).Do([&] { after = h.Dump(); });
  h.Run([&] { RunEntryLoop(platform, state); });
  EXPECT_EQ(after, before);
  EXPECT_EQ(CallField(), "            ");
  EXPECT_EQ(LogBytes(), "");
}

}  // namespace
}  // namespace dorva
