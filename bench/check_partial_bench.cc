// Check partial's figures: a call database of 50,000 calls read from its
// file form (under 100 ms), and the lookup of each keystroke against it and
// against a log of 100,000 contacts' calls, the panel's matches and count
// together (under 1 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "common/check_partial.h"

namespace dorva {
namespace {

// Calls of the usual shapes: a prefix of one or two letters and a digit,
// then a suffix of two or three letters, spread over the alphabet.
std::string CallNumber(int64_t i) {
  static constexpr const char* kPrefixes[] = {"K", "W", "N", "AA", "DL", "G", "JA", "VE", "OK", "PY", "ZL", "EA"};
  std::string call = kPrefixes[i % 12];
  call += static_cast<char>('0' + (i / 12) % 10);
  int64_t rest = i / 120;
  for (int k = 0; k < 3 && (k < 2 || rest > 0); ++k) {
    call += static_cast<char>('A' + rest % 26);
    rest /= 26;
  }
  return call;
}

std::string DatabaseText(int64_t calls) {
  std::string text = "# a call database\n";
  for (int64_t i = 0; i < calls; ++i) text += CallNumber(i) + "\n";
  return text;
}

void BM_ReadCallDatabaseOf50000(benchmark::State& bench) {
  const std::string text = DatabaseText(50000);
  for (auto _ : bench) {
    CallDatabaseRead read = ReadCallDatabase(text);
    if (read.calls.size() != 50000) bench.SkipWithError("calls lost in reading");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadCallDatabaseOf50000)->Unit(benchmark::kMillisecond);

// One keystroke's lookups: the database's best matches and their count,
// and the log's matches, for a partial that many calls hold.
void BM_KeystrokeLookupAt50000CallsAnd100000Contacts(benchmark::State& bench) {
  CallIndex database = ReadCallDatabase(DatabaseText(50000)).calls;
  CallIndex log;
  for (int64_t i = 0; i < 100000; ++i) log.Add(CallNumber(i * 7 + 3));
  for (auto _ : bench) {
    for (const char* typed : {"K1", "K1A", "DL5", "Q"}) {
      // The panel's matches with their count, the message area's count,
      // and the log's matches: all a keystroke looks up.
      size_t count = 0;
      benchmark::DoNotOptimize(database.Matches(typed, 24, &count));
      benchmark::DoNotOptimize(database.CountMatches(typed));
      benchmark::DoNotOptimize(log.Matches(typed, 18));
    }
  }
  bench.SetLabel("four keystrokes an iteration");
}
BENCHMARK(BM_KeystrokeLookupAt50000CallsAnd100000Contacts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorva
