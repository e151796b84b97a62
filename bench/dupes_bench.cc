// How long the duplicate check of the next contact takes after a long log.
#include <benchmark/benchmark.h>

#include "common/catalogue.h"
#include "logger/state.h"

namespace dorva {
namespace {

// A log of 100,000 distinct keys; the check of the 100,001st contact scans
// them all when the station is new, which is the slowest case.
void BM_DupeCheckAfter100000(benchmark::State& bench) {
  DupeTable table;
  const int64_t kContacts = 100000;
  for (int64_t i = 0; i < kContacts; ++i) {
    table.Store(i, DupeKey("W" + std::to_string(i) + "XYZ", 13, 18, "", "FIELD DAY"));
  }
  std::string fresh = DupeKey("K1NEW", 13, 18, "", "FIELD DAY");
  for (auto _ : bench) {
    benchmark::DoNotOptimize(table.Find(fresh, kContacts));
  }
}
BENCHMARK(BM_DupeCheckAfter100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorva
