// The fourteen most recent contacts of the run, shown in the chart's place,
// and correction mode over them: the operator moves a cursor over the shown
// lines, types a new value for one field of one contact, and the contact's
// record in the log is rewritten in place with its duplicate key rebuilt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/records.h"
#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// The list's rows and the five field columns of the cursor, in its order.
inline constexpr int kRecentFirstRow = 5;
inline constexpr int kRecentLastRow = 18;
inline constexpr std::array<int, 5> kCorrectionCols = {8, 21, 29, 36, 49};

// Puts the recent-contact line of the contact just logged first; the
// oldest line is dropped. Nothing is drawn.
void AddRecentLine(RecentLines& lines, std::string_view line);

// Draws the list with its headings, the contest's exchange names among
// them, in the chart's place.
void DrawRecentList(Screen& screen, const ContestSettings& settings, const RecentLines& lines);

// Draws the list and runs correction mode until F2. A corrected record is
// rewritten in the contact log of `data_dir` and offered to the share, when
// the contest is shared.
void RunCorrectionMode(Platform& platform, const std::string& data_dir, const ContestSettings& settings,
                       RecentLines& lines, SharedContest* share);

// The line of the list that a contact record shows.
std::string LineOfRecord(const ContactRecord& record);

}  // namespace dorva
