// Line-printer semantics over a byte sink.
#include "platform/printer.h"

namespace dorva {

void Printer::Print(std::string_view text) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == '\r') {
      sink_.Write("\r");
      column_ = 0;
    } else if (u < 32) {
      sink_.Write(std::string_view(&c, 1));
    } else {
      if (column_ >= width_) EndLine();
      sink_.Write(std::string_view(&c, 1));
      ++column_;
    }
  }
}

void Printer::Tab(int col) {
  int target = col - 1;
  if (target < column_) EndLine();
  if (target >= width_) target = width_ - 1;
  if (target > column_) Print(std::string(target - column_, ' '));
}

void Printer::EndLine() {
  sink_.Write("\r\n");
  column_ = 0;
}

void Printer::Raw(std::string_view bytes) { sink_.Write(bytes); }

}  // namespace dorva
