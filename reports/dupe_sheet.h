// The dupe sheet: the whole log sorted by call sign, then band, then mode,
// so that repeated contacts stand next to each other, printed 50 to a page.
// The sort is stable, so contacts with equal keys keep the order they were
// logged in and the sheet is the same on every run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/platform.h"
#include "reports/session.h"

namespace dorva {

// Reads, sorts and prints the log of `session`, with a progress screen for
// each step; F10 or Esc stops the printing after the current line. A
// printer that fails is told on a notice; the caller's page follows.
void RunDupeSheet(Platform& platform, const ReportsSession& session);

// The sort key of a stored record: the call sign without trailing blanks, a
// blank, the band without leading blanks (its trailing ones stay), a blank,
// and the mode likewise.
std::string DupeSortKey(std::string_view call, std::string_view band, std::string_view mode);

// The record numbers (from 1) of `keys` in the sheet's order: ascending by
// character code, a key that begins another before it, equal keys in their
// order in `keys`. A key is at most 26 characters, as DupeSortKey makes
// them of stored records.
std::vector<int64_t> DupeSheetOrder(const std::vector<std::string>& keys);

}  // namespace dorva
