// How long scoring takes on a long Sweepstakes log: the restoration of
// 100,000 contacts with the multiplier, check-off and score replay, and
// what the logger does once the last field of contact 100,001 is entered,
// apart from writing it to the disk: the duplicate check, the count and the
// chart, the multiplier step, the check-off, the scoring and the screen.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "common/catalogue.h"
#include "common/log_files.h"
#include "logger/check_off_tables.h"
#include "logger/contest_files.h"
#include "logger/dupes.h"
#include "logger/numbers.h"
#include "logger/score_contact.h"
#include "logger/restoration.h"
#include "tests/support/contact_builder.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

constexpr int64_t kContacts = 100000;
constexpr int kBands[] = {16, 15, 13, 12, 10};
constexpr int kModes[] = {12, 18};

// Contact i of the log: a Sweepstakes exchange whose section runs through
// the section table, now and then one that names no section (XX, the 78th
// multiplier).
Contact SweepstakesContact(int64_t i) {
  auto sections = CheckOffTable(CheckOffKind::kSections);
  std::string section = i % 97 == 0 ? "XX" : std::string(sections[static_cast<size_t>(i) % sections.size()].accepted[0]);
  const int band = kBands[i % 5];
  const int mode = kModes[(i / 5) % 2];
  std::string call = "W" + std::to_string(i);
  return testing::ContactBuilder()
      .Call(call)
      .Band(band)
      .Mode(mode)
      .Received("A", std::to_string(i % 100) + " " + section)
      .Number(i + 1)
      .Key(TwoDigits(band) + TwoDigits(mode) + call)
      .contact();
}

std::string WriteSweepstakes(testing::Harness& h) {
  LoggerState setup;
  setup.data_dir = h.DataDir("ss");
  setup.settings.contest = "NOVEMBER SWEEPSTAKES";
  setup.settings.own_call = "W1XYZ";
  setup.settings.exch2_name = "NR-PREC";
  setup.settings.exch3_name = "CK-SECTION";
  WriteContestHeader(h.platform, setup.data_dir, setup.settings);
  std::ofstream out(ContactLogPath(h.platform, setup.data_dir), std::ios::binary | std::ios::trunc);
  for (int64_t i = 0; i < kContacts; ++i) out << EncodeContact(RecordOfContact(SweepstakesContact(i)));
  return setup.data_dir;
}

void Restore(testing::Harness& h, LoggerState& state, const std::string& data_dir) {
  state.data_dir = data_dir;
  // The restoration's key, and one for the check-off page.
  h.keys.Press(' ').Press(' ');
  RestoreContest(h.platform, state);
}

void BM_RestoreSweepstakes100000(benchmark::State& bench) {
  testing::Harness h;
  const std::string data_dir = WriteSweepstakes(h);
  for (auto _ : bench) {
    LoggerState state;
    Restore(h, state, data_dir);
    if (state.tallies.contact_count != kContacts || state.score.multipliers.count != 78) {
      bench.SkipWithError("the log was not restored whole");
    }
    benchmark::DoNotOptimize(state.score.check_off.worked.size());
  }
}
BENCHMARK(BM_RestoreSweepstakes100000)->Unit(benchmark::kMillisecond);

// Each iteration logs the next contact after a restored 100,000, so the
// log grows by the iteration count (2,000) while it is timed.
void BM_AfterTheLastField100001(benchmark::State& bench) {
  testing::Harness h;
  LoggerState state;
  Restore(h, state, WriteSweepstakes(h));
  int64_t next = kContacts;
  for (auto _ : bench) {
    Contact contact = SweepstakesContact(next++);
    contact.number = state.tallies.contact_count + 1;
    state.chart.band_code = contact.band_code;
    state.chart.mode_code = contact.mode_code;
    std::string key = BuildDupeKey(state.settings, state.chart, contact.call, state.checking_dupes);
    if (WorkedBefore(h.platform, state.tallies, key, state.checking_dupes)) bench.SkipWithError("a duplicate");
    Tallies& tallies = state.tallies;
    tallies.dupes.Store(tallies.contact_count, key);
    ++tallies.contact_count;
    CountContact(tallies.counts, contact.band_code, contact.mode_code);
    DrawCounts(h.screen, tallies.counts, state.chart);
    ShowTotal(h.screen, tallies.contact_count);
    ScoreContact(h.platform, state, contact, Feedback::kLive);
    benchmark::DoNotOptimize(state.score.multipliers.count);
  }
}
BENCHMARK(BM_AfterTheLastField100001)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace dorva
