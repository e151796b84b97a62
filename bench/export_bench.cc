// How long the Cabrillo and ADIF files of a 100,000-contact Field Day log
// take to build, from the records in memory to the whole text.
#include <benchmark/benchmark.h>

#include "reports/adif.h"
#include "reports/cabrillo.h"
#include "reports/export_log.h"

namespace dorva {
namespace {

// Builds a Field Day log in memory and times turning it into Cabrillo or ADIF text. Each benchmark
// calls FieldDayLog before its timed loop, so building the records is not in the figure, and every
// iteration formats the same const log. Band repeats every four contacts and mode every three, so
// their combinations recur every twelve.
ExportLog FieldDayLog(int64_t contacts) {
  ExportLog log;
  log.settings.own_call = "N1XYZ";
  log.settings.contest = "FIELD DAY";
  log.settings.exch2_name = "CLASS";
  log.settings.exch3_name = "SECTION";
  log.settings.year = "2026";
  static const char* kBands[] = {"20 Mtr", "40 Mtr", "80 Mtr", "15 Mtr"};
  for (int64_t i = 0; i < contacts; ++i) {
    ContactRecord r;
    r.call = "W" + std::to_string(i);
    r.dupe_key = "1318" + r.call;
    r.date = "27 Jun 26";
    r.time = "1805";
    r.band = kBands[i % 4];
    r.mode = i % 3 == 0 ? "VOICE" : "CW";
    r.rcvd2 = "2A";
    r.rcvd3 = "CT";
    r.sent2 = "3A";
    r.sent3 = "EMA";
    // The round trip through the stored form gives the exporters fields as decoding a log record
    // yields them, not as they were assigned above.
    log.records.push_back(DecodeContact(EncodeContact(r)));
  }
  return log;
}

void BM_CabrilloOfFieldDay(benchmark::State& state) {
  const ExportLog log = FieldDayLog(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(CabrilloText(log, {}, "DORVA CONTEST LOG"));
  // Counts contacts, not files, so the reported rate is contacts per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CabrilloOfFieldDay)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AdifOfFieldDay(benchmark::State& state) {
  const ExportLog log = FieldDayLog(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(AdifText(log, "20260628 120000", "0.6.0"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdifOfFieldDay)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
