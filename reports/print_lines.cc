// The printer-line writer over the printer's own column count.
#include "reports/print_lines.h"

namespace dorva {

PrintLines& PrintLines::Text(std::string_view text) {
  printer_.Print(text);
  return *this;
}

PrintLines& PrintLines::At(int column) {
  printer_.Tab(column);
  return *this;
}

PrintLines& PrintLines::EndLine() {
  printer_.EndLine();
  return *this;
}

PrintLines& PrintLines::Byte(int64_t value) {
  if (value < 0 || value > 255) return *this;
  const char byte = static_cast<char>(static_cast<unsigned char>(value));
  // Through the printer's text path, so that a byte of 32 and above counts.
  printer_.Print(std::string_view(&byte, 1));
  return *this;
}

}  // namespace dorva
