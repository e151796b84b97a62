// The hour/band breakdown of the report chooser: one page that counts the
// contacts of every clock hour (UTC) on each of the fifteen bands, with the
// hour's count and the running total, over a contest of two days. The hours
// of any day after the first fold into the second day's 24 rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/contact_log_reader.h"
#include "common/records.h"
#include "platform/core/platform.h"
#include "reports/print_lines.h"
#include "reports/session.h"

namespace dorva {

inline constexpr int kBreakdownBands = 15;
inline constexpr int kBreakdownSlots = 48;

// The band column (0-14, 23 cm first, 160 m last) that the first two
// characters of a stored band text select, if any.
std::optional<int> BreakdownBandOf(std::string_view band);

// The hour slot (0-47) of a record: its hour on the first day, or the hour
// plus 24 on any day whose first two date characters differ from
// `first_day`. None when the hour key names no slot.
std::optional<int> BreakdownSlotOf(std::string_view date, std::string_view time,
                                   std::string_view first_day);

struct BreakdownCounts {
  std::array<std::array<int64_t, kBreakdownSlots>, kBreakdownBands> cells{};
  std::array<int64_t, kBreakdownSlots> hour_totals{};
  // Every record of the band, whether its hour names a slot or not.
  std::array<int64_t, kBreakdownBands> band_totals{};
};

// Counts `record` into `counts`, with the first-day mark of the log (the
// first contact's); a time-off record is no contact and counts nowhere.
void CountForBreakdown(const ContactView& record, std::string_view first_day,
                       BreakdownCounts& counts);

// Prints the page of `counts` with the header's year, contest and call.
void PrintBreakdownPage(PrintLines& out, const ContestHeader& header,
                        const BreakdownCounts& counts);

// Reads the log of the session (empty when missing), counts it with the
// progress screen and prints the page; a failing printer is told on a notice.
void RunBreakdown(Platform& platform, const ReportsSession& session);

}  // namespace dorva
