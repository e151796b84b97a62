// The country file's two costs: parsing the whole installed file, and one
// lookup in it (an exact call, a long prefix, a one-letter prefix and a call
// that no prefix covers, in turn).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/country_file.h"

namespace dorva {
namespace {

constexpr const char* kInstalled = "/usr/share/hamradio-files/cty.dat";

std::string InstalledText() {
  std::ifstream in(kInstalled, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ParseInstalledCountryFile(benchmark::State& state) {
  const std::string text = InstalledText();
  if (text.empty()) {
    state.SkipWithError("no installed country file");
    return;
  }
  for (auto _ : state) {
    ParsedCountryFile parsed = CountryFile::Parse(text);
    if (!parsed.file) state.SkipWithError(parsed.fault.c_str());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseInstalledCountryFile)->Unit(benchmark::kMillisecond);

void BM_LookupInInstalledCountryFile(benchmark::State& state) {
  ParsedCountryFile parsed = CountryFile::Parse(InstalledText());
  if (!parsed.file) {
    state.SkipWithError("no installed country file");
    return;
  }
  const std::string calls[] = {"3D2AG/P", "KH6ABC", "W1AW/QRP", "VP2EAB", "F6ABC",
                               "DL1ABCD", "JA1XYZ", "QQ9ZZZ"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parsed.file->Lookup(calls[i]));
    i = (i + 1) % std::size(calls);
  }
}
BENCHMARK(BM_LookupInInstalledCountryFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dorva
