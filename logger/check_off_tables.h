// The four check-off tables: every state and province, every section, the
// ITU zones 1-75 and the CQ zones 1-40, one row per position in table order.
// A row lists the texts that check it off (a few positions take more than
// one: NFLD/LAB, YUKON, YU/NWT), the text the page shows, and where the page
// shows it. One contest uses at most one table.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "common/contests.h"

namespace dorva {

// The heading of the state and section pages: the call areas at row 3.
inline constexpr std::array<std::string_view, 11> kCallAreas = {"1", "2", "3", "4", "5", "6",
                                                                "7", "8", "9", "0", "VE"};
inline constexpr std::array<int, 11> kCallAreaColumns = {3, 10, 17, 24, 31, 38, 45, 52, 59, 66, 73};
inline constexpr int kCallAreaRow = 3;

struct CheckOffPosition {
  // The texts that check the position off, compared exactly; unused slots
  // are empty and never match, since an empty text is never compared.
  std::array<std::string_view, 3> accepted;
  std::string_view shown;
  // Where the shown text starts on the check-off page. For the state and
  // section tables, area is the index into kCallAreas of its column; the
  // zone tables have no call areas (-1).
  int row;
  int column;
  int area;
};

// The rows of a table in table order; empty for kNone.
std::span<const CheckOffPosition> CheckOffTable(CheckOffKind kind);

// The table a contest checks its multipliers against (kNone for a contest
// without one, the operator's own contests among them).
CheckOffKind CheckOffKindOf(const ContestName& contest);

// The position whose accepted texts hold the text exactly, the first in
// table order, or -1.
int CheckOffPositionOf(CheckOffKind kind, std::string_view text);

}  // namespace dorva
