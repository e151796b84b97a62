// How long the restoration of a long contest takes: the header read back
// and every record of a 100,000-contact log replayed into the duplicate
// table and the chart counts.
#include <benchmark/benchmark.h>

#include <fstream>

#include "common/log_files.h"
#include "logger/contest_files.h"
#include "logger/setup.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

void WriteLog(const std::string& path, int64_t contacts) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int64_t i = 0; i < contacts; ++i) {
    ContactRecord r;
    r.call = "W" + std::to_string(i);
    r.dupe_key = "1318" + r.call;
    r.date = "17 Sep 91";
    r.time = "1423";
    r.band = "20 Mtr";
    r.mode = "CW";
    r.rcvd2 = "2A";
    r.rcvd3 = "CT";
    r.number = NumberText(i + 1);
    out << EncodeContact(r);
  }
}

void BM_Restore100000(benchmark::State& bench) {
  testing::Harness h;
  LoggerState setup;
  setup.data_dir = h.DataDir("big");
  setup.settings.contest = "FIELD DAY";
  setup.settings.own_call = "W1XYZ";
  WriteContestHeader(h.platform, setup.data_dir, setup.settings);
  WriteLog(ContactLogPath(h.platform, setup.data_dir), 100000);
  for (auto _ : bench) {
    LoggerState state;
    state.data_dir = setup.data_dir;
    h.keys.Press(' ');
    RestoreContest(h.platform, state);
    if (state.tallies.contact_count != 100000) bench.SkipWithError("not every record was restored");
    benchmark::DoNotOptimize(state.tallies.dupes.size());
  }
}
BENCHMARK(BM_Restore100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
