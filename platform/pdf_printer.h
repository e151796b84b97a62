// A printer whose paper is a PDF file: the bytes are read as a dot-matrix
// printer reads them (platform/printer_stream.h) and the pages drawn with
// cairo in a monospaced font, each character on the grid of its pitch. The
// file is written whole when the printout ends, and also as pages are
// finished, now and then, so that a program that is killed still leaves
// them; a program built without cairo has no PDF printer.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "platform/printer_stream.h"

namespace dorva {

// False in a build without cairo.
bool PdfPrintingAvailable();

// The paper of a page, in points: letter size while the page's text fits
// the 8 inches of an 80-column printer, the 14 7/8-inch form of a 136-column
// printer while it fits that printer's carriage, and wider by what a last
// double-wide character may stand out past the carriage's end.
struct Paper {
  double width = 0;
  double height = 0;
  bool operator==(const Paper&) const = default;
};
Paper PaperFor(const PrintedPage& page);

// Where a page's lines go on its paper, in points down from the top edge.
// A quarter inch at the top and one at the bottom are left unprinted, as a
// printer cannot print on the edges of its paper, and the lines stand six
// to the inch from the top margin down; a page printed so far down the form
// that its last line would cross the bottom margin has them closer, so
// that no line is cut off.
struct LinePlaces {
  double top = 0;    // the top of the form's first line
  double pitch = 0;  // from the top of one line to the top of the next
  bool operator==(const LinePlaces&) const = default;
};
LinePlaces LinePlacesFor(const PrintedPage& page, const Paper& paper);

// Writes `pages` as a PDF file at `path`, through a temporary file beside it
// that is renamed over it, so that a failed write leaves an older file
// whole. Returns an empty text, or why the file could not be written.
std::string WritePdf(const std::vector<PrintedPage>& pages, const std::string& path);

class PdfPrinterSink : public PrinterSink {
 public:
  // Throws FatalError when this build has no PDF printer or `path` cannot
  // be written, so that the program says so before it starts.
  explicit PdfPrinterSink(std::string path);
  // Writes the file if Finish() has not, so that a program that ends by an
  // error still leaves what it printed.
  ~PdfPrinterSink() override;
  PdfPrinterSink(const PdfPrinterSink&) = delete;
  PdfPrinterSink& operator=(const PdfPrinterSink&) = delete;

  // Reads the bytes into pages. The pages finished so far are written by a
  // thread of the sink's own, at most about once a second and never
  // holding up the printout, also after the printout has stopped: a
  // program killed while it waits for a key leaves every page it finished.
  // False when the last of those writings failed.
  bool Write(std::string_view bytes) override;
  // Writes the PDF of everything printed; nothing at all when nothing was.
  bool Finish() override;

 private:
  // The writing thread: each time pages were finished since it last wrote,
  // it writes the file with those pages, then rests a second.
  void KeepWriting();
  void StopWriting();

  const std::string path_;
  std::mutex mutex_;  // guards the members below it
  std::condition_variable wake_;
  PrinterStream stream_;
  size_t pages_in_file_ = 0;  // finished pages the thread last wrote
  std::string thread_fault_;  // why the thread's last writing failed
  bool stopping_ = false;
  bool written_ = true;  // nothing printed since Finish() last wrote the file
  std::thread writer_;   // started at the first finished page
};

}  // namespace dorva
