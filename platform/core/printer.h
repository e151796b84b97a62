// The printer is a byte stream with line-printer semantics: lines end in CR
// LF, a line longer than the printer's width (80, or 132/136 for wide
// reports) wraps, and control bytes pass through without taking a column.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace dorva {

// Where printed bytes go: a file, a command's input, or memory in tests. A
// sink that cannot take bytes says so and why; it never ends the program,
// since a printer that fails must not stop a contest.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // False when the bytes could not all be taken; fault() then says why.
  virtual bool Write(std::string_view bytes) = 0;
  // The printout ends with the program: a sink that keeps its pages until
  // then puts them out now, and one that hands them to a command waits for
  // it. False when that failed; fault() then says why.
  virtual bool Finish() { return true; }
  // For the end of the program, before Finish(): the sink is given the end
  // of its input, and says whether it is still at work on the printout (a
  // command that has not ended), so that the wait can be told and broken
  // off with StopWaiting(), which leaves the command running unwaited for.
  virtual void EndInput() {}
  virtual bool Busy() { return false; }
  virtual void StopWaiting() {}
  // What the sink is waiting for, for the screen: "the printer command 'lp'".
  virtual std::string WaitingFor() const { return "the printer"; }
  // The reason of the last refused write, for the operator.
  const std::string& fault() const { return fault_; }

 protected:
  bool Refuse(std::string reason) {
    fault_ = std::move(reason);
    return false;
  }

 private:
  std::string fault_;
};

// Keeps the bytes; after Fail() it refuses them as a printer that went away.
class MemoryPrinterSink : public PrinterSink {
 public:
  bool Write(std::string_view bytes) override {
    if (!failure_.empty()) return Refuse(failure_);
    bytes_.append(bytes);
    return true;
  }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }
  // Every write from now on is refused with `reason`; an empty one takes
  // bytes again.
  void Fail(std::string reason) { failure_ = std::move(reason); }

 private:
  std::string bytes_;
  std::string failure_;
};

class Screen;
class KeySource;

// At the end of a program: gives `sink` the end of its input and, while it
// is still at work, says on `screen` that the program waits for it and
// waits, until it is done or Esc is pressed, which stops the wait.
void WaitForPrinter(PrinterSink& sink, Screen& screen, KeySource& keys);

class Printer {
 public:
  explicit Printer(PrinterSink& sink) : sink_(sink) {}

  // Text at the print head; wraps with CR LF at the line width.
  void Print(std::string_view text);
  // Blanks up to 1-based column `col`; past it, a new line first (as BASIC's TAB).
  void Tab(int col);
  void EndLine();
  // Control bytes sent as they are; the print head does not move.
  void Raw(std::string_view bytes);
  void SetWidth(int width) { width_ = width; }
  int width() const { return width_; }
  // The 0-based position of the print head on the line.
  int column() const { return column_; }

  // False once the sink refused bytes. Nothing more is sent until the fault
  // is cleared, so a page started on a failed printer is not half printed.
  bool ok() const { return !failed_; }
  // Why the sink refused them.
  const std::string& fault() const { return sink_.fault(); }
  // The next bytes are tried again, from the start of a line.
  void ClearFault();

 private:
  void Send(std::string_view bytes);

  PrinterSink& sink_;
  int width_ = 80;
  int column_ = 0;
  bool failed_ = false;
};

}  // namespace dorva
