// How long a printout takes as a PDF: reading the printer's stream into
// pages, drawing those pages into a file, and the two together through the
// sink, for log sheets of up to 17,273 pages (863,650 contacts), with the
// time that ending the printout takes and the program's peak memory. The
// peak is the process's own, so each length is best run alone:
//   platform_bench --benchmark_filter='PrintThroughTheSink/17273$'
#include <sys/resource.h>

#include <chrono>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/print/pdf_printer.h"
#include "platform/print/printer_stream.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

// Page `page` of a log sheet in the bytes the reports send: a title, the
// column heads, 50 contact lines and a condensed footer.
std::string LogSheetPage(int page) {
  std::string bytes = "\x1b@1991 FIELD DAY Logsheet" + std::string(45, ' ') + "Page " +
                      std::to_string(page) +
                      "\r\n\r\nCall Sign Used: W1XYZ\r\n\r\n#    CALL SIGN    BAND    MODE   Date      Time\r\n" +
                      std::string(80, '-') + "\r\n";
  for (int line = 0, contact = (page - 1) * 50; line < 50; ++line, ++contact) {
    std::string number = "000" + std::to_string(contact % 10000);
    bytes += number.substr(number.size() - 4) + " W" + std::to_string(contact) +
             "         20 Mtr  CW    17 Sep 91 1423 1A      CT     2A     NNY     4\r\n";
  }
  return bytes + "\r\n\x0fPrinted by: DORVA CONTEST LOG\x12\x0c";
}

// A log sheet of `pages` pages (50,000 contacts).
std::string LogSheetStream(int pages) {
  std::string bytes;
  for (int page = 1; page <= pages; ++page) bytes += LogSheetPage(page);
  return bytes;
}

void BM_ReadStream(benchmark::State& state) {
  const std::string bytes = LogSheetStream(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PrinterStream stream;
    stream.Feed(bytes);
    benchmark::DoNotOptimize(stream.Pages());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadStream)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State& state) {
  if (!PdfPrintingAvailable()) {
    state.SkipWithError("built without cairo");
    return;
  }
  testing::TempDir dir;
  PrinterStream stream;
  stream.Feed(LogSheetStream(static_cast<int>(state.range(0))));
  const std::vector<PrintedPage> pages = stream.Pages();
  for (auto _ : state) {
    std::string fault = WritePdf(pages, dir.path() + "/sheet.pdf");
    if (!fault.empty()) state.SkipWithError(fault.c_str());
  }
}
BENCHMARK(BM_WritePdf)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The program's peak resident memory so far, in megabytes.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The whole printout through the sink, a line at a time as the reports
// send it, and its end: the last pages drawn and the file put in place.
void BM_PrintThroughTheSink(benchmark::State& state) {
  if (!PdfPrintingAvailable()) {
    state.SkipWithError("built without cairo");
    return;
  }
  testing::TempDir dir;
  const int pages = static_cast<int>(state.range(0));
  double ending = 0;
  for (auto _ : state) {
    PdfPrinterSink sink(dir.path() + "/sheet.pdf");
    // Each page made as it is sent, so that the peak is the sink's.
    for (int page = 1; page <= pages; ++page) {
      const std::string bytes = LogSheetPage(page);
      for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        end = end == std::string::npos ? bytes.size() : end + 1;
        sink.Write(std::string_view(bytes).substr(at, end - at));
        at = end;
      }
    }
    const auto started = std::chrono::steady_clock::now();
    if (!sink.Finish()) state.SkipWithError(sink.fault().c_str());
    ending = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.counters["pages"] = pages;
  state.counters["ending_s"] = ending;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintThroughTheSink)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(17273)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace dorva
