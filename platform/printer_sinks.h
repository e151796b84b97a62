// Where the printer's bytes go on this machine: appended to a file, or fed
// to a command's standard input ("|lp -o raw" for a CUPS queue). Both are
// opened when the first byte is printed; a sink that cannot take the bytes
// throws FatalError.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace dorva {

class FilePrinterSink : public PrinterSink {
 public:
  explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
  ~FilePrinterSink() override;
  FilePrinterSink(const FilePrinterSink&) = delete;
  FilePrinterSink& operator=(const FilePrinterSink&) = delete;
  // Every write reaches the file before it returns.
  void Write(std::string_view bytes) override;

 private:
  std::string path_;
  int fd_ = -1;
};

// The command runs under /bin/sh -c with its output and errors sent to
// /dev/null, so that it never writes over the screen. It gets the end of its
// input, and is waited for, when the sink goes at the end of the program.
class PipePrinterSink : public PrinterSink {
 public:
  explicit PipePrinterSink(std::string command) : command_(std::move(command)) {}
  ~PipePrinterSink() override;
  PipePrinterSink(const PipePrinterSink&) = delete;
  PipePrinterSink& operator=(const PipePrinterSink&) = delete;
  void Write(std::string_view bytes) override;

 private:
  void Start();
  std::string command_;
  int fd_ = -1;
  pid_t child_ = -1;
};

// The sink of a --printer value: "|COMMAND" or a file path.
std::unique_ptr<PrinterSink> MakePrinterSink(std::string_view destination);

}  // namespace dorva
