// The file notice's screen: the name and the reason centred, yellow on black.
#include "reports/file_notice.h"

#include <algorithm>

#include "platform/core/keys.h"
#include "ui/colours.h"
#include "ui/date_line.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

// The widest line of a notice: the screen less a column at each edge.
constexpr size_t kNoticeWidth = 78;
// The last row a notice's text takes; row 23 holds the prompt.
constexpr int kLastTextRow = 21;

// Prints `lines` centred from `row` on, as many as fit; returns the row after them.
int PrintCentred(Screen& screen, int row, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (row > kLastTextRow) break;
    screen.Print(row++, CentredColumn(40, line.size()), line);
  }
  return row;
}

}  // namespace

std::vector<std::string> WrappedLines(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) {
      lines.emplace_back(text.substr(0, width));
      text.remove_prefix(width);
    } else {
      lines.emplace_back(text.substr(0, cut));
      text.remove_prefix(cut + 1);
    }
  }
  lines.emplace_back(text);
  return lines;
}

void FileNotice(Platform& platform, std::string_view name, std::string_view why) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  const std::vector<std::string> name_lines = WrappedLines(name, kNoticeWidth);
  const std::vector<std::string> why_lines = WrappedLines(why, kNoticeWidth);
  // Name and reason a line apart, the name on row 9 while they fit below it.
  const int rows = static_cast<int>(name_lines.size() + 1 + why_lines.size());
  const int top = std::max(1, std::min(9, kLastTextRow + 1 - rows));
  PrintCentred(screen, PrintCentred(screen, top, name_lines) + 1, why_lines);
  screen.Print(23, 1, "Press any key to continue");
  platform.speaker.Beep();
  WaitKey(platform);
}

void ListNotice(Platform& platform, std::string_view title, const std::vector<std::string>& lines) {
  Screen& screen = platform.screen;
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    for (std::string& part : WrappedLines(line, kNoticeWidth)) rows.push_back(std::move(part));
  }
  const std::vector<std::string> title_lines = WrappedLines(title, kNoticeWidth);
  const int first_row = static_cast<int>(title_lines.size()) + 3;
  const size_t per_page = static_cast<size_t>(kLastTextRow - first_row + 1);
  platform.speaker.Beep();
  for (size_t at = 0; at < rows.size() || at == 0; at += per_page) {
    screen.SetColor(kYellow, kBlack);
    screen.Clear();
    PrintCentred(screen, 2, title_lines);
    int row = first_row;
    for (size_t i = at; i < rows.size() && i < at + per_page; ++i) screen.Print(row++, 2, rows[i]);
    const bool more = at + per_page < rows.size();
    screen.Print(23, 1, more ? "Press any key for more, Esc to stop" : "Press any key to continue");
    if (WaitKey(platform) == Key::kEsc || !more) return;
  }
}

}  // namespace dorva
