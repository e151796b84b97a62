// How long the hour/band breakdown and each layout of the data conversion
// take on a log of 100,000 contacts over two days on every band, with the
// printer going to a file.
#include <benchmark/benchmark.h>

#include <string>

#include "common/records.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "platform/print/printer_sinks.h"
#include "reports/breakdown.h"
#include "reports/conversion.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

constexpr int64_t kContacts = 100000;

// A data directory with a header and a log of kContacts, a time-off record
// every thousand.
std::string WriteBigLog(const testing::Harness& h) {
  // The whole log is built in memory and written in one go, so both benchmarks call this before
  // their timed loops.
  std::string dir = h.DataDir();
  const char* bands[] = {"23 Cm", "2 Mtr", "6 Mtr", "10 Mtr", "15 Mtr", "20 Mtr", "40 Mtr",
                         "80 Mtr", "160 Mtr", "1.2 Mtr"};
  std::string bytes;
  bytes.reserve(kContacts * kContactLength);
  for (int64_t i = 1; i <= kContacts; ++i) {
    ContactRecord r;
    // Records 1000, 2000 and so on to 100,000 are time-off records, 100 in all, which leaves
    // 99,900 contacts. They reuse the contact's fields: the date and band hold the two clock
    // times, with FOR between them.
    if (i % 1000 == 0) {
      r.call = "TIME-OFF";
      r.date = "15:30";
      r.time = "FOR";
      r.band = "14:10";
      r.mode = "TO";
    } else {
      r.call = "W" + std::to_string(i) + "XY";
      // Records 1 to 50,000 fall on the first day, the rest on the second.
      r.date = i * 2 <= kContacts ? "21 Sep 91" : "22 Sep 91";
      // The hour moves on every hundred records and the minute stays below 60: record 12345 gives
      // 3 * 100 + 45, so "0345".
      r.time = ZeroPadded((i / 100) % 24 * 100 + i % 60, 4);
      r.band = bands[i % 10];
      r.mode = "CW";
      r.rcvd2 = "599";
      r.rcvd3 = "CT";
      r.sent2 = "599";
      r.sent3 = "ME";
      r.number = NumberText(i);
    }
    bytes += EncodeContact(r);
  }
  WriteText(dir + "/" + kContactLogName, bytes);
  ContestHeader header;
  header.own_call = "K1ABC";
  header.contest = "ARRL 10-Meter Contest";
  header.year = "1991";
  WriteText(dir + "/" + kHeaderName, EncodeHeader(header));
  return dir;
}

void BM_Breakdown100000(benchmark::State& bench) {
  testing::Harness h;
  ReportsSession session;
  session.path = WriteBigLog(h);
  FilePrinterSink sink(h.home.path() + "/printer.prn");
  Printer printer(sink);
  // The harness's own parts, but with the printer that writes to the file.
  Platform platform{h.screen, h.keys, h.clock, h.speaker, printer, h.drives, h.shell};
  for (auto _ : bench) RunBreakdown(platform, session);
  // Asked once, after the loop, so that the check is not timed.
  if (!printer.ok()) bench.SkipWithError("the printer file could not be written");
}
BENCHMARK(BM_Breakdown100000)->Unit(benchmark::kMillisecond);

void BM_Conversion100000(benchmark::State& bench) {
  testing::Harness h;
  std::string dir = WriteBigLog(h);
  // The argument counts layouts from A: 0 is A, 3 is D.
  auto layout = static_cast<ConvertedLayout>('A' + bench.range(0));
  for (auto _ : bench) {
    if (!ConvertLog(layout, dir + "/" + kContactLogName, dir + "/" + kConvertedName, h.screen).ok()) {
      bench.SkipWithError("DORVA-5.DTA could not be written");
    }
  }
  bench.SetLabel(std::string("layout ") + static_cast<char>(layout));
}
// Both ends of the range are run, so layouts A to D are each timed, on a log written afresh.
BENCHMARK(BM_Conversion100000)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
