// A printer whose paper is a PDF file: the bytes are read as a dot-matrix
// printer reads them (platform/printer_stream.h) and the pages drawn with
// cairo in a monospaced font, each character on the grid of its pitch. The
// file is written whole when the printout ends, and also as pages are
// finished, now and then, so that a program that is killed still leaves
// them; a program built without cairo has no PDF printer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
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

  // Writes the file when a page was finished and the last writing is long
  // enough ago: a second, or twenty times what it took, whichever is more,
  // so that a long printout is not held up by drawing it again and again.
  // False when that writing failed.
  bool Write(std::string_view bytes) override;
  // Writes the PDF of everything printed; nothing at all when nothing was.
  bool Finish() override;

 private:
  std::string path_;
  PrinterStream stream_;
  bool written_ = true;  // nothing printed since the file was last written
  std::chrono::steady_clock::time_point next_write_{};
};

}  // namespace dorva
