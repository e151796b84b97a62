// How long the contact list editor takes to show a page of a long log: the
// last page of a log of 100,000 contacts, reached with End, read as its own
// twenty records.
#include <benchmark/benchmark.h>

#include <string>

#include "common/records.h"
#include "platform/core/files.h"
#include "reports/contact_editor.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

void BM_EndOfALogOf100000Contacts(benchmark::State& bench) {
  testing::Harness h;
  std::string dir = h.DataDir();
  ContactRecord record;
  record.dupe_key = "1318W1AW";
  record.call = "W1AW";
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += EncodeContact(record);
  if (!WriteText(dir + "/" + kContactLogName, bytes)) bench.SkipWithError("the log was not written");
  ReportsSession session;
  session.path = dir;
  for (auto _ : bench) {
    h.keys.Keys("<end><esc>");
    h.Run([&] { RunContactEditor(h.platform, session); });
  }
}
BENCHMARK(BM_EndOfALogOf100000Contacts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
