// The reports that read a whole log, beside their floors in the same run, at
// 10,000, 100,000 and 999,999 contacts (the longest log the logger takes):
// the Cabrillo and ADIF exports of a Field Day log and of a serial-number
// contest beside the comma layout of the data conversion of the same log, and the dupe sheet beside `sort` of the same file. Each run
// reports how far the process's resident set rose above what it held when
// the report began (rise_MB), the peak being reset before each run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "long_log.h"
#include "platform/core/memory_advice.h"
#include "platform/print/printer_sinks.h"
#include "reports/conversion.h"
#include "reports/dupe_sheet.h"
#include "reports/export_command.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

int64_t StatusKb(std::string_view wanted) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    int64_t kb = 0;
    fields >> name >> kb;
    if (name == wanted) return kb;
  }
  return -1;
}

// Resets the peak resident set to what is resident now, and returns that.
int64_t ResetPeakKb() {
  // What earlier runs freed is given back first, so that it is not reused
  // unseen.
  GiveBackFreedMemory();
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKb("VmRSS:");
}

struct Bench {
  explicit Bench(int64_t contacts, LongLogContest contest = LongLogContest::kFieldDay) {
    session.path = h.DataDir("big");
    log_path = session.path + "/" + kContactLogName;
    WriteLongLogDirectory(session.path, contacts, contest);
  }
  testing::Harness h;
  ReportsSession session;
  std::string log_path;
  testing::NoKeys keys;
  FilePrinterSink sink{h.home.path() + "/printer.prn"};
  Printer printer{sink};
  Platform platform{h.screen, keys, h.clock, h.speaker, printer, h.drives, h.shell};
};

// Runs `work` once per iteration and reports the rise of the resident set.
template <typename Work>
void Measured(benchmark::State& state, Work work) {
  const int64_t before = ResetPeakKb();
  for (auto _ : state) work();
  state.counters["rise_MB"] = static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
}

// The contest of a benchmark's log from its second argument: 0 for Field
// Day, 1 for the serial-number contest.
LongLogContest ContestOf(const benchmark::State& state) {
  return state.range(1) == 0 ? LongLogContest::kFieldDay : LongLogContest::kSerials;
}

// The floor of the exports: the comma layout of the data conversion.
void BM_CommaLayout(benchmark::State& state) {
  Bench bench(state.range(0), ContestOf(state));
  Measured(state, [&] {
    if (!ConvertLog(ConvertedLayout::kCommas, bench.log_path, bench.session.path + "/" + kConvertedName,
                    bench.h.screen)
             .ok()) {
      state.SkipWithError("DORVA-5.DTA could not be written");
    }
  });
}

void BM_Export(benchmark::State& state) {
  Bench bench(state.range(0), ContestOf(state));
  const auto format = state.range(2) == 0 ? ExportFormat::kCabrillo : ExportFormat::kAdif;
  std::ostringstream unused;
  Measured(state, [&] {
    ExportDirectory(format, bench.h.drives, bench.session.path,
                    bench.session.path + "/" + ExportFileName(format), {{}, "0.6.0"}, 0, unused);
  });
  state.SetLabel(std::string(format == ExportFormat::kCabrillo ? "cabrillo" : "adif") +
                 (ContestOf(state) == LongLogContest::kFieldDay ? " field-day" : " serials"));
}

// The floor of the dupe sheet: sort(1) of the log file, a record a line.
void BM_SortOfTheLog(benchmark::State& state) {
  Bench bench(state.range(0));
  // The log has no line ends: each record is made a line, as the sheet makes
  // each contact one.
  const std::string command = "fold -b -w " + std::to_string(kContactLength) + " " + bench.log_path + " | sort -o /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sort failed");
  }
}

void BM_DupeSheetOf(benchmark::State& state) {
  Bench bench(state.range(0));
  Measured(state, [&] { RunDupeSheet(bench.platform, bench.session); });
}

constexpr int64_t kSizes[] = {10'000, 100'000, 999'999};

void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Arg(n);
}
// Sizes and the two contests, arguments (contacts, contest).
void SizesAndContests(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Args({n, 0})->Args({n, 1});
}
// Sizes, contests and formats, arguments (contacts, contest, format).
void SizesContestsAndFormats(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) {
    for (int64_t contest : {0, 1}) b->Args({n, contest, 0})->Args({n, contest, 1});
  }
}

BENCHMARK(BM_CommaLayout)->Apply(SizesAndContests)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Apply(SizesContestsAndFormats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortOfTheLog)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DupeSheetOf)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
