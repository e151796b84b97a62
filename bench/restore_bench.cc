// How long the restoration of a long contest takes: the header read back
// and every record of a long log replayed into the duplicate table and the
// chart counts. The longest log also reports the memory the restoration
// takes at its peak and what it keeps once done.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/log_files.h"
#include "logger/contest_files.h"
#include "logger/restoration.h"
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

// A contest of `contacts` contacts written into the harness's data home.
std::string WriteContest(testing::Harness& h, int64_t contacts) {
  LoggerState setup;
  setup.data_dir = h.DataDir("big");
  setup.settings.contest = "FIELD DAY";
  setup.settings.own_call = "W1XYZ";
  WriteContestHeader(h.platform, setup.data_dir, setup.settings);
  WriteLog(ContactLogPath(h.platform, setup.data_dir), contacts);
  return setup.data_dir;
}

// The resident set and its high-water mark, in kilobytes, from the
// kernel's account of this process.
struct Resident {
  int64_t now_kb = 0;
  int64_t peak_kb = 0;
};

Resident ResidentNow() {
  std::ifstream status("/proc/self/status");
  Resident resident;
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    int64_t kb = 0;
    fields >> name >> kb;
    if (name == "VmRSS:") resident.now_kb = kb;
    if (name == "VmHWM:") resident.peak_kb = kb;
  }
  return resident;
}

// What one restoration adds to the process at its peak and what it keeps,
// in kilobytes. It runs in a child process, so that neither the timed runs
// nor the allocator's reuse of their freed memory blur the figures: the
// child starts from the parent's resident set, sets its high-water mark
// back to that, restores once and reads both figures while the restored
// state is still alive.
struct RestoreMemory {
  int64_t peak_kb = -1;
  int64_t kept_kb = -1;
};

RestoreMemory MeasureRestoreMemory(testing::Harness& h, const std::string& data_dir) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    std::ofstream("/proc/self/clear_refs") << "5";
    Resident before = ResidentNow();
    RestoreMemory memory;
    {
      LoggerState state;
      state.data_dir = data_dir;
      // The restoration's key, and one for the check-off page.
      h.keys.Press(' ').Press(' ');
      RestoreContest(h.platform, state);
      Resident after = ResidentNow();
      memory.peak_kb = after.peak_kb - before.now_kb;
      memory.kept_kb = after.now_kb - before.now_kb;
      benchmark::DoNotOptimize(state.tallies.dupes.size());
    }
    ssize_t written = write(pipe_ends[1], &memory, sizeof memory);
    _exit(written == sizeof memory ? 0 : 1);
  }
  close(pipe_ends[1]);
  RestoreMemory memory;
  if (child < 0 || read(pipe_ends[0], &memory, sizeof memory) != sizeof memory) memory = {};
  close(pipe_ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return memory;
}

void RestoreLog(benchmark::State& bench, int64_t contacts, bool measure_memory) {
  testing::Harness h;
  const std::string data_dir = WriteContest(h, contacts);
  if (measure_memory) {
    RestoreMemory memory = MeasureRestoreMemory(h, data_dir);
    if (memory.peak_kb < 0) bench.SkipWithError("the child process measured nothing");
    bench.counters["peak_MB"] = static_cast<double>(memory.peak_kb) / 1000;
    bench.counters["kept_MB"] = static_cast<double>(memory.kept_kb) / 1000;
  }
  for (auto _ : bench) {
    LoggerState state;
    state.data_dir = data_dir;
    h.keys.Press(' ').Press(' ');
    RestoreContest(h.platform, state);
    if (state.tallies.contact_count != contacts) bench.SkipWithError("not every record was restored");
    benchmark::DoNotOptimize(state.tallies.dupes.size());
  }
}

void BM_Restore100000(benchmark::State& bench) { RestoreLog(bench, 100000, false); }
BENCHMARK(BM_Restore100000)->Unit(benchmark::kMillisecond);

// The longest log a restoration takes: one record more is refused as too
// large to be a contact log.
void BM_Restore999999(benchmark::State& bench) { RestoreLog(bench, kMostContactRecords, true); }
BENCHMARK(BM_Restore999999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
