// The printer is a byte stream with line-printer semantics: lines end in CR
// LF, a line longer than the printer's width (80, or 132/136 for wide
// reports) wraps, and control bytes pass through without taking a column.
#pragma once

#include <string>
#include <string_view>

namespace dorva {

// Where printed bytes go: a file, a command's input, or memory in tests.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class MemoryPrinterSink : public PrinterSink {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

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

 private:
  PrinterSink& sink_;
  int width_ = 80;
  int column_ = 0;
};

}  // namespace dorva
