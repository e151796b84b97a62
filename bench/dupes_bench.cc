// How long the duplicate check of the next contact takes after a long log:
// the key built, the earlier keys searched with the progress figure shown,
// and the new key stored.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/catalogue.h"
#include "logger/dupes.h"
#include "logger/state.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

// A Field Day log of a million distinct stations; the check of the next
// contact, of a new station, is the slowest case for a search of the keys.
void BM_DupeCheckOfContact1000001(benchmark::State& bench) {
  testing::Harness h;
  LoggerState state;
  state.settings.contest = "FIELD DAY";
  state.chart.band_code = 13;
  state.chart.mode_code = 18;
  const int64_t kContacts = 1000000;
  for (int64_t i = 0; i < kContacts; ++i) {
    state.tallies.dupes.Store(
        i, DupeKey("W" + std::to_string(i) + "XYZ", 13, 18, DupingRule::kNone, state.settings.contest));
  }
  state.tallies.contact_count = kContacts;
  for (auto _ : bench) {
    std::string key = BuildDupeKey(state.settings, state.chart, "K1NEW", state.checking_dupes);
    if (WorkedBefore(h.platform, state.tallies, key, state.checking_dupes)) {
      bench.SkipWithError("a new station was called a duplicate");
    }
  }
}
BENCHMARK(BM_DupeCheckOfContact1000001)->Unit(benchmark::kMicrosecond);

// Filling the table as a restoration does, a million keys in a row.
void BM_StoreAMillionKeys(benchmark::State& bench) {
  std::vector<std::string> keys;
  for (int64_t i = 0; i < 1000000; ++i) keys.push_back(DupeKey("W" + std::to_string(i) + "XYZ", 13, 18, DupingRule::kNone, "FIELD DAY"));
  for (auto _ : bench) {
    DupeTable table;
    table.Reserve(static_cast<int64_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) table.Store(static_cast<int64_t>(i), keys[i]);
    benchmark::DoNotOptimize(table.size());
  }
}
BENCHMARK(BM_StoreAMillionKeys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
