// The printer-line writer of every printed report. A line is built left to
// right from text, blanks up to a column and the configured printer codes,
// each code sent inline as the one byte of its value. Every byte of code 32
// and above counts one column, printer-code bytes included (the initialise
// code's byte at the start of a title line takes column 1); bytes below 32
// take none; a line end starts the count again; a column that the count has
// already passed moves the output to a new line, padded there; and a byte
// that would pass the line width goes to a new line, as a printer's output
// layer breaks a line. Lines are handed to the printer a few kilobytes at a
// time, so that a long log is not held back by one write per field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/station_config.h"
#include "platform/core/printer.h"

namespace dorva {

// The text that ends every report's footer, after the condensed code.
inline constexpr std::string_view kPrintedByText =
    "Printed by: DORVA CONTEST LOG, a free software project - Ver. 910321";

class PrintLines {
 public:
  // `codes` as the configuration stores them: a never-written record sends
  // every code as a zero byte.
  PrintLines(Printer& printer, const PrinterCodes& codes) : printer_(printer), codes_(codes) {}
  ~PrintLines() { Flush(); }
  PrintLines(const PrintLines&) = delete;
  PrintLines& operator=(const PrintLines&) = delete;

  PrintLines& Text(std::string_view text);
  // Blanks until column - 1 bytes are counted on the line; when more are
  // counted already, a new line first and the blanks there.
  PrintLines& At(int column);
  PrintLines& At(int column, std::string_view text) { return At(column).Text(text); }
  PrintLines& EndLine();

  // One byte of `value`, counted as a column when it is 32 or above. A value
  // that is no byte (the set-up refuses them, a file written elsewhere may
  // hold one) sends nothing.
  PrintLines& Byte(int64_t value);
  PrintLines& Initialise() { return Byte(codes_.escape).Byte(codes_.init); }
  PrintLines& Condensed() { return Byte(codes_.condensed); }
  PrintLines& DoubleWide() { return Byte(codes_.double_wide); }
  PrintLines& Normal() { return Byte(codes_.normal); }
  PrintLines& FormFeed() { return Byte(codes_.form_feed); }
  PrintLines& Reserved() { return Byte(codes_.reserved); }
  // Escape, the underlining code and byte 1 (on) or 0 (off).
  PrintLines& Underline(bool on) { return Byte(codes_.escape).Byte(codes_.underline).Byte(on ? 1 : 0); }
  // Escape, the left-margin code and the byte of the margin column.
  PrintLines& LeftMargin(int column) { return Byte(codes_.escape).Byte(codes_.left_margin).Byte(column); }

  // The printer's line width: 80 until a wide report sets 132 or 136.
  void SetWidth(int width) { width_ = width; }
  // The bytes counted on the current line.
  int column() const { return column_; }

  // Hands what is written so far to the printer; a printout that ends
  // without a line end (a form feed) ends with this.
  void Flush();
  // False once the printer refused bytes; nothing more is sent until the
  // fault is cleared. A report looks after each line and stops there; the
  // fault shows at the latest a few kilobytes after the printer went.
  bool ok() const { return printer_.ok(); }
  const std::string& fault() const { return printer_.fault(); }
  // Drops what was not sent; the next bytes start a line.
  void ClearFault();
  const PrinterCodes& codes() const { return codes_; }

 private:
  static constexpr size_t kFlushBytes = 4096;
  void Put(char byte);
  void NewLine();

  Printer& printer_;
  PrinterCodes codes_;
  std::string pending_;
  int width_ = 80;
  int column_ = 0;
};

}  // namespace dorva
