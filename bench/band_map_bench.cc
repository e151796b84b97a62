// The band map at its largest: the spot table full (3,000 spots), all on
// one band, beside a log of 100,000 contacts, half of the spotted stations
// worked. A keystroke marks and draws only the rows shown (microseconds);
// an idle pass in a new second takes the fresh spots from the table and
// sorts them again (under a millisecond).
#include <benchmark/benchmark.h>

#include <string>

#include "common/catalogue.h"
#include "common/spot_table.h"
#include "logger/band_map.h"
#include "logger/state.h"

namespace dorva {
namespace {

// A keystroke redraws the map from the spots taken at the last second; an
// idle pass in a new second takes them from the table again.
void BandMapOf3000SpotsBeside100000Contacts(benchmark::State& bench, bool new_second) {
  constexpr int64_t kNow = 1'800'000'000;
  LoggerState state;
  state.settings.contest = "CQ PREFIX CONTEST";
  state.chart.band_code = 13;
  state.chart.mode_code = 18;
  for (int64_t i = 0; i < 100000; ++i) {
    state.tallies.dupes.Store(i, DupeKey("W" + std::to_string(i) + "XX", 13, 18, DupingRule::kNone,
                                         state.settings.contest));
  }
  state.tallies.contact_count = 100000;
  SpotTable table;
  for (int64_t i = 0; i < static_cast<int64_t>(SpotTable::kDefaultCapacity); ++i) {
    // Every other spotted station is one of the log's.
    std::string call = (i % 2 == 0 ? "W" : "K") + std::to_string(i * 30) + "XX";
    table.Add(Spot{call, 14000000 + i * 100, "DL1XX", "CQ", kNow - i % 600});
  }
  BandMap map;
  map.table = &table;
  Screen screen;
  int64_t second = 0;
  for (auto _ : bench) {
    if (new_second) second = 1 - second;
    TakeFreshSpots(map, kNow + second);
    DrawBandMap(screen, 1, 9, map, state);
  }
  if (map.spots.size() != SpotTable::kDefaultCapacity) bench.SkipWithError("spots lost");
  if (screen.Row(1).find("3000 SPOTS") == std::string::npos) bench.SkipWithError("the map does not show them all");
}
void BM_BandMapKeystrokeAt3000SpotsAnd100000Contacts(benchmark::State& bench) {
  BandMapOf3000SpotsBeside100000Contacts(bench, false);
}
void BM_BandMapNewSecondAt3000SpotsAnd100000Contacts(benchmark::State& bench) {
  BandMapOf3000SpotsBeside100000Contacts(bench, true);
}
BENCHMARK(BM_BandMapKeystrokeAt3000SpotsAnd100000Contacts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandMapNewSecondAt3000SpotsAnd100000Contacts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorva
