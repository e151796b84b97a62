// The printer-line writer: the column count, the breaks at the width, and
// the lines handed to the printer in pieces of a few kilobytes.
#include "reports/print_lines.h"

namespace dorva {

void PrintLines::Put(char byte) {
  const unsigned char u = static_cast<unsigned char>(byte);
  if (u == '\r') {
    column_ = 0;
  } else if (u >= 32) {
    if (column_ >= width_) NewLine();
    ++column_;
  }
  pending_.push_back(byte);
}

void PrintLines::NewLine() {
  pending_.append("\r\n");
  column_ = 0;
}

PrintLines& PrintLines::Text(std::string_view text) {
  for (char c : text) Put(c);
  return *this;
}

PrintLines& PrintLines::At(int column) {
  int target = column - 1;
  if (target < column_) NewLine();
  if (target >= width_) target = width_ - 1;
  if (target > column_) pending_.append(static_cast<size_t>(target - column_), ' ');
  if (target > column_) column_ = target;
  return *this;
}

PrintLines& PrintLines::EndLine() {
  NewLine();
  if (pending_.size() >= kFlushBytes) Flush();
  return *this;
}

PrintLines& PrintLines::Byte(int64_t value) {
  if (value < 0 || value > 255) return *this;
  Put(static_cast<char>(static_cast<unsigned char>(value)));
  return *this;
}

void PrintLines::Flush() {
  if (pending_.empty()) return;
  printer_.Raw(pending_);
  pending_.clear();
}

void PrintLines::ClearFault() {
  pending_.clear();
  column_ = 0;
  printer_.ClearFault();
}

}  // namespace dorva
