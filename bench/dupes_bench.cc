// How long the duplicate check of the next contact takes after a long log:
// the key built, the earlier keys searched with the progress figure shown,
// and the new key stored.
#include <benchmark/benchmark.h>

#include "common/catalogue.h"
#include "logger/dupes.h"
#include "logger/state.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

// A Field Day log of 100,000 distinct stations; the check of the 100,001st
// contact scans them all when the station is new, which is the slowest case.
void BM_DupeCheckOfContact100001(benchmark::State& bench) {
  testing::Harness h;
  LoggerState state;
  state.contest = "FIELD DAY";
  state.band_code = 13;
  state.mode_code = 18;
  const int64_t kContacts = 100000;
  for (int64_t i = 0; i < kContacts; ++i) {
    state.dupes.Store(i, DupeKey("W" + std::to_string(i) + "XYZ", 13, 18, "", state.contest));
  }
  state.contact_count = kContacts;
  state.call_in_entry = "K1NEW";
  for (auto _ : bench) {
    BuildDupeKey(state);
    if (CheckAndStoreDupe(h.platform, state)) bench.SkipWithError("a new station was called a duplicate");
  }
}
BENCHMARK(BM_DupeCheckOfContact100001)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorva
