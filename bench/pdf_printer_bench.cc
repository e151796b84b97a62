// How long a printout takes as a PDF: reading the printer's stream into
// pages, drawing those pages into a file, and the two together through the
// sink, for log sheets of up to 1,000 pages (50,000 contacts).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/pdf_printer.h"
#include "platform/printer_stream.h"
#include "tests/support/harness.h"

namespace dorva {
namespace {

// A log sheet of `pages` pages in the bytes the reports send: a title, the
// column heads, 50 contact lines and a condensed footer to each page.
std::string LogSheetStream(int pages) {
  std::string bytes;
  int contact = 0;
  for (int page = 1; page <= pages; ++page) {
    bytes += "\x1b@1991 FIELD DAY Logsheet" + std::string(45, ' ') + "Page " + std::to_string(page) +
             "\r\n\r\nCall Sign Used: W1XYZ\r\n\r\n#    CALL SIGN    BAND    MODE   Date      Time\r\n" +
             std::string(80, '-') + "\r\n";
    for (int line = 0; line < 50; ++line, ++contact) {
      std::string number = "000" + std::to_string(contact % 10000);
      bytes += number.substr(number.size() - 4) + " W" + std::to_string(contact) +
               "         20 Mtr  CW    17 Sep 91 1423 1A      CT     2A     NNY     4\r\n";
    }
    bytes += "\r\n\x0fPrinted by: DORVA CONTEST LOG\x12\x0c";
  }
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

// The whole printout through the sink, a line at a time as the reports
// send it: the pages written now and then as they are finished, and once
// more at the end.
void BM_PrintThroughTheSink(benchmark::State& state) {
  if (!PdfPrintingAvailable()) {
    state.SkipWithError("built without cairo");
    return;
  }
  testing::TempDir dir;
  const std::string bytes = LogSheetStream(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PdfPrinterSink sink(dir.path() + "/sheet.pdf");
    for (size_t at = 0; at < bytes.size(); at += 4096) sink.Write(std::string_view(bytes).substr(at, 4096));
    if (!sink.Finish()) state.SkipWithError(sink.fault().c_str());
  }
}
BENCHMARK(BM_PrintThroughTheSink)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorva
