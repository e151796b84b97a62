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
#include "platform/printer_sinks.h"
#include "reports/dupe_sheet.h"
#include "reports/log_sheets.h"
#include "reports/summary_sheet.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

// No key is ever pressed.
class NoKeys : public KeySource {
 public:
  Key Poll() override { return Key(); }
  Key PollNow() override { return Key(); }
};

// A Field Day log of `contacts` contacts on four bands and two modes, one
// in twenty a repeat of an earlier call.
void WriteLog(const std::string& path, int64_t contacts) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  static const char* kBands[] = {"20 Mtr", "40 Mtr", "80 Mtr", "15 Mtr"};
  for (int64_t i = 0; i < contacts; ++i) {
    ContactRecord r;
    const int64_t station = i % 20 == 19 ? i / 2 : i;
    r.call = "W" + std::to_string(station);
    r.band = kBands[station % 4];
    r.mode = station % 3 == 0 ? "VOICE" : "CW";
    r.dupe_key = "1318" + r.call;
    r.date = "17 Sep 91";
    r.time = "1423";
    r.rcvd2 = "2A";
    r.rcvd3 = "CT";
    r.sent2 = "1A";
    r.sent3 = "EMA";
    r.number = NumberText(i + 1);
    out << EncodeContact(r);
  }
}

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
    ContestHeader header;
    header.own_call = "W1XYZ";
    header.contest = "FIELD DAY";
    header.year = "1991";
    header.slots[9] = "2";
    WriteHeaderFile(session.path + "/" + kHeaderName, header);
    StationConfig config;
    config.codes = kDefaultCodes;
    WriteConfigFile(session.path + "/" + kConfigName, config);
    WriteLog(session.path + "/" + kContactLogName, contacts);
  }
  testing::Harness h;
  ReportsSession session;
  NoKeys keys;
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
