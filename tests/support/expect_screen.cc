// The golden-screen check.
#include "tests/support/expect_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/cp437.h"

namespace dorva::testing {

namespace {

// Both sides of a comparison pass through here, so blanks at row ends and empty rows at the bottom
// do not count, while inner empty rows stay: the lines "a  ", "", "b", "" give "a", "", "b".
std::vector<std::string> RowsOf(std::string_view text) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last row may lack its newline; start then moves past the end and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string row(text.substr(start, end - start));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows.push_back(row);
    start = end + 1;
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// A row's characters; with `visible_only` a cell whose foreground (blinking
// or not) is its background colour is a blank.
std::string RowText(const Screen& screen, int row, bool visible_only) {
  std::string text = screen.Text(row, 1, kScreenCols);
  if (visible_only) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = screen.At(row, col);
      // The mask drops the blink bit: foreground 16 on background 0 gives 0 == 0 and is blanked.
      if ((cell.fg & 15) == cell.bg) text[col - 1] = ' ';
    }
  }
  return text;
}

void Compare(const Harness& h, std::string_view golden, bool visible_only) {
  if (!golden.empty() && golden.front() == '\n') golden.remove_prefix(1);
  std::vector<std::string> want = RowsOf(golden);
  std::string shown;
  for (int row = 1; row <= kScreenRows; ++row) {
    // Blanking comes before the conversion, while one byte is still one column; in UTF-8 a box
    // line takes several bytes.
    shown += Cp437ToUtf8(RowText(h.screen, row, visible_only)) + "\n";
  }
  std::vector<std::string> have = RowsOf(shown);
  // Running to the longer side, with "" for a missing row, makes an extra row on either side a
  // difference.
  for (size_t row = 0; row < std::max(want.size(), have.size()); ++row) {
    std::string w = row < want.size() ? want[row] : "";
    std::string g = row < have.size() ? have[row] : "";
    if (w != g) {
      ADD_FAILURE() << "row " << row + 1 << " differs\n  wanted: \"" << w << "\"\n  shown:  \"" << g
                    << "\"\n---- shown screen ----\n" << shown;
      return;
    }
  }
}

}  // namespace

void ExpectScreen(const Harness& h, std::string_view golden) { Compare(h, golden, false); }

void ExpectVisibleScreen(const Harness& h, std::string_view golden) { Compare(h, golden, true); }

}  // namespace dorva::testing
