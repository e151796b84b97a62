// Where the printer's bytes go on this machine: appended to a file, or fed
// to a command's standard input ("|lp -o raw" for a CUPS queue). Both are
// opened when the first byte is printed. A sink that cannot take the bytes
// refuses them with the reason and lets go of the file or the command, so
// that a later write opens the file or starts the command afresh.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/printer.h"

namespace dorva {

class FilePrinterSink : public PrinterSink {
 public:
  explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
  ~FilePrinterSink() override;
  FilePrinterSink(const FilePrinterSink&) = delete;
  FilePrinterSink& operator=(const FilePrinterSink&) = delete;
  // Every write reaches the file before it returns. A file deleted while it
  // is open is created again rather than written into the deleted one.
  bool Write(std::string_view bytes) override;

 private:
  void Close();
  std::string path_;
  int fd_ = -1;
};

// The command runs under /bin/sh -c with its output and errors sent to
// /dev/null, so that it never writes over the screen. It gets the end of its
// input, and is waited for, at the end of the program: Finish() is false
// when it ended with a status other than 0 or by a signal, however little it
// was given. A command that has ended, has closed its input or has taken
// nothing for a few seconds refuses the bytes; the next write starts it
// again.
class PipePrinterSink : public PrinterSink {
 public:
  explicit PipePrinterSink(std::string command, int stall_ms = 5000)
      : command_(std::move(command)), stall_ms_(stall_ms) {}
  ~PipePrinterSink() override;
  PipePrinterSink(const PipePrinterSink&) = delete;
  PipePrinterSink& operator=(const PipePrinterSink&) = delete;
  bool Write(std::string_view bytes) override;
  bool Finish() override;
  void EndInput() override;
  bool Busy() override;
  void StopWaiting() override;
  std::string WaitingFor() const override { return Name(); }

 private:
  bool Start();
  std::string Name() const { return "the printer command '" + command_ + "'"; }
  // Lets go of the command after a refused write; the text says why.
  std::string Abandon();
  // Whether the command has ended, looked at without waiting; when it has,
  // `reason` says how.
  bool Ended(std::string* reason);
  void ReapAbandoned();
  std::string command_;
  int stall_ms_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::string ended_;            // how the command ended at the end of the program
  std::vector<pid_t> abandoned_;  // left running when given up, reaped later
};

// The sink of a printer destination: a file, a command or a PDF file.
// Throws FatalError when a PDF file cannot be made (see PdfPrinterSink).
std::unique_ptr<PrinterSink> MakePrinterSink(const PrinterDestination& destination);

}  // namespace dorva
