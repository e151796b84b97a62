// How long the reports of a long log take with the printer going to a file:
// the re-dupe at 10,000, 100,000 and 1,000,000 contacts, and the dupe sheet
// and the log sheet of every contact at 100,000, and the Field Day summary
// sheet's count at 100,000 and 1,000,000. Each run also reports the
// process's peak resident set so far: the reports run from the smallest to
// the largest, so each figure is an upper bound of what that report took.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "common/log_files.h"
#include "common/station_config.h"
#include "platform/print/printer_sinks.h"
#include "long_log.h"
#include "reports/dupe_sheet.h"
#include "reports/log_sheets.h"
#include "reports/summary_sheet.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

int64_t PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    int64_t kb = 0;
    fields >> name >> kb;
    if (name == "VmHWM:") return kb;
  }
  return -1;
}

// A data directory with the log, a Field Day header and the printer codes,
// and a platform whose printer writes to a file there.
struct Bench {
  explicit Bench(int64_t contacts) {
    session.path = h.DataDir("big");
    WriteLongLogDirectory(session.path, contacts);
  }
  testing::Harness h;
  ReportsSession session;
  testing::NoKeys keys;
  FilePrinterSink sink{h.home.path() + "/printer.prn"};
  Printer printer{sink};
  Platform platform{h.screen, keys, h.clock, h.speaker, printer, h.drives, h.shell};
};

void BM_DupeSheet(benchmark::State& state) {
  Bench bench(state.range(0));
  for (auto _ : state) RunDupeSheet(bench.platform, bench.session);
  state.counters["peak_MB"] = PeakKb() / 1024.0;
}
BENCHMARK(BM_DupeSheet)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_LogSheetOfAll(benchmark::State& state) {
  Bench bench(state.range(0));
  for (auto _ : state) RunLogSheet(bench.platform, bench.session, LogSheetRun::kAll);
  state.counters["peak_MB"] = PeakKb() / 1024.0;
}
BENCHMARK(BM_LogSheetOfAll)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_Redupe(benchmark::State& state) {
  Bench bench(state.range(0));
  for (auto _ : state) RunLogSheet(bench.platform, bench.session, LogSheetRun::kRedupe);
  state.counters["peak_MB"] = PeakKb() / 1024.0;
}
BENCHMARK(BM_Redupe)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The Field Day summary sheet's count of the log, before the one page it
// prints.
void BM_FieldDayCount(benchmark::State& state) {
  Bench bench(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(CountFieldDayLog(bench.platform, bench.session));
  state.counters["peak_MB"] = PeakKb() / 1024.0;
}
BENCHMARK(BM_FieldDayCount)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
