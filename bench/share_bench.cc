// A shared contest on a real redis-server on the loopback network, started
// here on a port of its own (DORVA_BENCH_REDIS_PORT, else 46379) and stopped
// at the end: a position joining late reads 100,000 entries into its table
// of the other positions' keys; a contact sent at one position is refused at
// another; the time from a record's offer (the moment after its fsync) to
// its arrival at another position while twenty positions load the stream;
// and the longest time the key loop spends taking entries while they pour
// in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/records.h"
#include "common/shared_contest.h"
#include "platform/share/redis_link.h"
#include "tests/support/contact_builder.h"

namespace dorva {
namespace {

using Clock = std::chrono::steady_clock;

int Port() {
  const char* port = std::getenv("DORVA_BENCH_REDIS_PORT");
  return port != nullptr ? std::atoi(port) : 46379;
}

std::string Cli(const std::string& args) { return "redis-cli -p " + std::to_string(Port()) + " " + args; }

// The server for the whole run, empty at the start and gone at the end.
class Server {
 public:
  Server() {
    std::string start = "redis-server --port " + std::to_string(Port()) +
                        " --bind 127.0.0.1 --save '' --appendonly no --daemonize yes >/dev/null";
    ok_ = std::system(start.c_str()) == 0;
    for (int i = 0; ok_ && i < 100; ++i) {
      if (std::system((Cli("ping") + " >/dev/null 2>&1").c_str()) == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ok_ = false;
  }
  ~Server() { (void)std::system((Cli("shutdown nosave") + " >/dev/null 2>&1").c_str()); }
  bool ok() const { return ok_; }
  static Server& Get() {
    static Server server;
    return server;
  }

 private:
  bool ok_ = false;
};

std::string Record(int64_t i) {
  return EncodeContact(testing::ContactBuilder().Call("W" + std::to_string(i) + "X").record());
}

// A position on the stream `stream`, up once it has read it.
struct Position {
  Position(const std::string& stream, const std::string& name) {
    std::string error;
    link = MakeRedisLink({"127.0.0.1", Port(), stream, false}, "", &error, name);
    share = std::make_unique<SharedContest>(*link, name);
    share->LocalReady();
  }
  bool WaitUp(double seconds = 10) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
      share->Drain();
      if (share->up()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::unique_ptr<EntryStream> link;
  std::unique_ptr<SharedContest> share;
};

void BM_LatePositionReads100000Entries(benchmark::State& bench) {
  if (!Server::Get().ok()) return bench.SkipWithError("no redis-server");
  const int64_t kEntries = 100000;
  (void)std::system((Cli("del join") + " >/dev/null").c_str());
  {
    Position writer("join", "A");
    Position check("join", "CHECK");
    if (!writer.WaitUp() || !check.WaitUp()) return bench.SkipWithError("not up");
    for (int64_t k = 1; k <= kEntries; ++k) writer.share->Offer(k, Record(k));
    auto until = Clock::now() + std::chrono::seconds(60);
    while (check.share->others_count() < kEntries && Clock::now() < until) {
      check.share->Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (check.share->others_count() != kEntries) return bench.SkipWithError("the entries did not land");
  }
  for (auto _ : bench) {
    Position late("join", "D");
    if (!late.WaitUp()) return bench.SkipWithError("the late position is not up");
    if (late.share->others_count() != kEntries) return bench.SkipWithError("entries missing");
    if (late.share->WorkedAt("1318W77777X") != "A") return bench.SkipWithError("a key not found");
  }
}
BENCHMARK(BM_LatePositionReads100000Entries)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SentAtOneRefusedAtAnother(benchmark::State& bench) {
  if (!Server::Get().ok()) return bench.SkipWithError("no redis-server");
  (void)std::system((Cli("del refuse") + " >/dev/null").c_str());
  Position a("refuse", "A");
  Position b("refuse", "B");
  if (!a.WaitUp() || !b.WaitUp()) return bench.SkipWithError("not up");
  int64_t k = 0;
  double longest = 0;
  for (auto _ : bench) {
    ++k;
    std::string record = Record(k);
    std::string key = "1318W" + std::to_string(k) + "X";
    auto start = Clock::now();
    a.share->Offer(k, record);
    while (b.share->WorkedAt(key).empty()) b.share->Drain();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  bench.counters["longest_ms"] = longest;
}
BENCHMARK(BM_SentAtOneRefusedAtAnother)->Unit(benchmark::kMillisecond)->Iterations(200);

// Twenty positions on one stream: eighteen log in turn, one contact every
// 50 ms among them (each about 4,000 an hour, above a contest's pace), while
// A logs one and B waits
// for it as its key loop does, woken by the link. The figures are the median
// and the longest time from A's offer, which comes right after the record's
// fsync, to the moment B refuses the station.
void BM_RecordReachesAnotherPositionAmongTwenty(benchmark::State& bench) {
  if (!Server::Get().ok()) return bench.SkipWithError("no redis-server");
  (void)std::system((Cli("del twenty") + " >/dev/null").c_str());
  std::vector<std::unique_ptr<Position>> loaders;
  for (int i = 0; i < 18; ++i) loaders.push_back(std::make_unique<Position>("twenty", "L" + std::to_string(i)));
  Position a("twenty", "A");
  Position b("twenty", "B");
  for (auto& loader : loaders) {
    if (!loader->WaitUp()) return bench.SkipWithError("a loader is not up");
  }
  if (!a.WaitUp() || !b.WaitUp()) return bench.SkipWithError("not up");
  std::atomic<bool> loading = true;
  std::thread load([&] {
    for (int64_t turn = 0; loading; ++turn) {
      auto& loader = loaders[static_cast<size_t>(turn) % loaders.size()];
      loader->share->Offer(turn / static_cast<int64_t>(loaders.size()) + 1, Record(1000000 + turn));
      for (auto& each : loaders) each->share->Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  std::vector<double> times;
  int64_t k = 0;
  for (auto _ : bench) {
    ++k;
    std::string key = "1318W" + std::to_string(k) + "X";
    auto start = Clock::now();
    a.share->Offer(k, Record(k));
    while (b.share->WorkedAt(key).empty()) {
      WaitForEvents(*b.link, 5);
      b.share->Drain();
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // Contacts come seconds apart: the next one finds A's link waiting for
    // the others' entries, as a real position's does.
    bench.PauseTiming();
    a.share->Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    bench.ResumeTiming();
  }
  loading = false;
  load.join();
  std::sort(times.begin(), times.end());
  if (times.empty()) return;
  bench.counters["median_ms"] = times[times.size() / 2];
  bench.counters["longest_ms"] = times.back();
}
BENCHMARK(BM_RecordReachesAnotherPositionAmongTwenty)->Unit(benchmark::kMillisecond)->Iterations(300);

// Twenty positions' worth of entries and far more: a writer sends 20,000 as
// fast as it can while the key loop takes what has arrived every 5 ms, as
// the idle pass and the duplicate check do. The figure is the longest take.
void BM_KeyLoopLongestTakeWhileEntriesPourIn(benchmark::State& bench) {
  if (!Server::Get().ok()) return bench.SkipWithError("no redis-server");
  const int64_t kEntries = 20000;
  for (auto _ : bench) {
    (void)std::system((Cli("del pour") + " >/dev/null").c_str());
    Position reader("pour", "B");
    Position writer("pour", "A");
    if (!reader.WaitUp() || !writer.WaitUp()) return bench.SkipWithError("not up");
    std::thread sending([&] {
      for (int64_t k = 1; k <= kEntries; ++k) writer.share->Offer(k, Record(k));
    });
    double longest = 0;
    auto until = Clock::now() + std::chrono::seconds(20);
    while (reader.share->others_count() < kEntries && Clock::now() < until) {
      auto start = Clock::now();
      reader.share->Drain();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    sending.join();
    if (reader.share->others_count() != kEntries) return bench.SkipWithError("entries missing");
    bench.counters["longest_take_ms"] = longest;
  }
}
BENCHMARK(BM_KeyLoopLongestTakeWhileEntriesPourIn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace dorva
