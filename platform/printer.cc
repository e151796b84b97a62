// Line-printer semantics over a byte sink.
#include "platform/printer.h"

namespace dorva {

void Printer::Print(std::string_view text) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == '\r') {
      Send("\r");
      column_ = 0;
    } else if (u < 32) {
      Send(std::string_view(&c, 1));
    } else {
      // Wrapping waits for the next character, so a line of exactly 80 at width 80 gets no blank
      // line after it when EndLine() follows.
      if (column_ >= width_) EndLine();
      Send(std::string_view(&c, 1));
      ++column_;
    }
  }
}

void Printer::Tab(int col) {
  int target = col - 1;
  if (target < column_) EndLine();
  // At width 80, Tab(100) blanks no further than column 79, so one more character still fits.
  if (target >= width_) target = width_ - 1;
  if (target > column_) Print(std::string(target - column_, ' '));
}

void Printer::EndLine() {
  Send("\r\n");
  column_ = 0;
}

void Printer::Raw(std::string_view bytes) { Send(bytes); }

void Printer::Send(std::string_view bytes) {
  // Once a write is refused the sink is no longer called, though column_ still moves.
  if (!failed_ && !sink_.Write(bytes)) failed_ = true;
}

void Printer::ClearFault() {
  failed_ = false;
  column_ = 0;
}

}  // namespace dorva
