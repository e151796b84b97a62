// Line-printer semantics over a byte sink.
#include "platform/core/printer.h"

#include <vector>

#include "platform/core/keys.h"
#include "platform/core/screen.h"

namespace dorva {

// Turns text into bytes for a PrinterSink while tracking the column of the print head, and at the
// program's end waits for the sink. Print, Tab, EndLine and Raw all pass through Send, which after
// one refused write drops everything until ClearFault. WaitForPrinter borrows the screen for its
// notice and puts the cells back afterwards.
void Printer::Print(std::string_view text) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == '\r') {
      Send("\r");
      column_ = 0;
    } else if (u < 32) {
      Send(std::string_view(&c, 1));
    } else {
      // The wrap waits for the next character, so a line of exactly 80 characters followed by
      // EndLine gets one line end, not two.
      if (column_ >= width_) EndLine();
      Send(std::string_view(&c, 1));
      ++column_;
    }
  }
}

void Printer::Tab(int col) {
  int target = col - 1;
  if (target < column_) EndLine();
  // Tab(90) at width 80 stops at position 79, leaving room for one character before the wrap.
  if (target >= width_) target = width_ - 1;
  if (target > column_) Print(std::string(target - column_, ' '));
}

void Printer::EndLine() {
  Send("\r\n");
  column_ = 0;
}

void Printer::Raw(std::string_view bytes) { Send(bytes); }

void Printer::Send(std::string_view bytes) {
  if (!failed_ && !sink_.Write(bytes)) failed_ = true;
}

void Printer::ClearFault() {
  failed_ = false;
  column_ = 0;
}

void WaitForPrinter(PrinterSink& sink, Screen& screen, KeySource& keys) {
  sink.EndInput();
  if (!sink.Busy()) return;
  // The screen the program ended on comes back after the wait.
  std::vector<Cell> before;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) before.push_back(screen.At(row, col));
  }
  const int fg = screen.foreground(), bg = screen.background();
  const bool cursor = screen.cursor_visible();
  std::string what = sink.WaitingFor();
  if (what.size() > 60) what = what.substr(0, 56) + " ...'";
  const std::string line = "Waiting for " + what + " to end";
  const std::string hint = "Press Esc to stop waiting; the command goes on by itself";
  screen.SetColor(14, 0);
  screen.Clear();
  screen.ShowCursor(false);
  // Centres the text: 40 characters start at column 21 and end at 60.
  screen.Print(11, 41 - static_cast<int>(line.size() + 1) / 2, line);
  screen.Print(13, 41 - static_cast<int>(hint.size() + 1) / 2, hint);
  // A wait for a key ends at the next second at the latest, so the end of
  // the command shows within a second.
  while (sink.Busy()) {
    if (keys.Poll() == Key::kEsc) {
      sink.StopWaiting();
      break;
    }
  }
  // PutChar writes in the current colours, so each cell's own are set first and the saved pair
  // last. Index 80 is row 2, column 1.
  for (size_t i = 0; i < before.size(); ++i) {
    screen.SetColor(before[i].fg, before[i].bg);
    screen.PutChar(static_cast<int>(i) / kScreenCols + 1, static_cast<int>(i) % kScreenCols + 1, before[i].ch);
  }
  screen.SetColor(fg, bg);
  screen.ShowCursor(cursor);
}

}  // namespace dorva
