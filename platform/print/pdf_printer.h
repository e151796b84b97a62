// A printer whose paper is a PDF file: the bytes are read as a dot-matrix
// printer reads them (platform/printer_stream.h) and the pages drawn with
// cairo in a monospaced font, each character on the grid of its pitch. Each
// page is drawn into a new file beside the older one as it is finished, and
// the new file takes the older one's place when the printout ends; a
// journal of the finished pages lets the next start complete the file of a
// program that was killed. A program built without cairo has no PDF printer.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/file_lock.h"
#include "platform/core/printer.h"
#include "platform/print/printer_stream.h"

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

// A PDF file is unreadable until its last page is drawn: while it is
// printed, the printer's bytes of its finished pages are kept beside it in
// this file, from which a program killed part way has its PDF completed.
std::string JournalPathOf(const std::string& pdf_path);

// Completes the PDF at `path` from the journal that a killed program left
// beside it, with every page that journal finished, and removes the journal;
// a journal that a program still printing holds is left alone. Returns an
// empty text, or why the PDF could not be written (the journal then stays).
std::string CompleteKilledPrintout(const std::string& path);

class PdfDocument;

class PdfPrinterSink : public PrinterSink {
 public:
  // Completes the PDF a killed program left at `path` first. Throws
  // FatalError when this build has no PDF printer or `path` cannot be
  // written, so that the program says so before it starts.
  explicit PdfPrinterSink(std::string path);
  // Writes the file if Finish() has not, so that a program that ends by an
  // error still leaves what it printed.
  ~PdfPrinterSink() override;
  PdfPrinterSink(const PdfPrinterSink&) = delete;
  PdfPrinterSink& operator=(const PdfPrinterSink&) = delete;

  // Reads the bytes into pages. Each finished page goes into the journal at
  // once and is drawn into the new file by a thread of the sink's own, and
  // then forgotten; the printout waits only when the drawing falls well
  // behind. False when the drawing has failed.
  bool Write(std::string_view bytes) override;
  // Draws the page in progress, ends the file and puts it in the older
  // one's place, and removes the journal; nothing at all when nothing was
  // printed.
  bool Finish() override;

 private:
  // The drawing thread: the queued pages, in turn, into the new file.
  void KeepDrawing();
  void Queue(std::vector<PrintedPage> pages);
  // The journal: the bytes not yet in it go there once a page is finished.
  void Journal();
  void DropJournal();

  const std::string path_;
  PrinterStream stream_;  // the caller's thread alone uses it
  std::string unjournaled_;
  int journal_fd_ = -1;  // -1 before the first finished page, or after a fault
  bool journal_given_up_ = false;  // another program holds it, or it failed
  FileLock journal_lock_;  // held while the journal is this sink's
  bool printed_ = false;  // something was written since Finish() last ended a file

  std::mutex mutex_;  // guards the members below it
  std::condition_variable wake_;   // pages queued, or the end
  std::condition_variable room_;   // a page taken off the queue
  std::deque<PrintedPage> queue_;
  std::unique_ptr<PdfDocument> document_;  // the thread's alone while it runs
  std::string drawing_fault_;      // why the drawing failed
  bool fault_said_ = false;
  bool ending_ = false;
  std::thread drawer_;  // started at the first finished page
};

}  // namespace dorva
