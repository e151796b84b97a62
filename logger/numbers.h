// Contacts per band/mode cell of the chart: counting a contact in its cell,
// drawing the counts into the chart with the cell of the chart's cursor
// highlighted, the total contacts, and the VOICE contact count. The Field
// Day score counts by its own rule, which leaves repeated keys out.
#pragma once

#include "logger/state.h"
#include "platform/core/screen.h"

namespace dorva {

// Counts a contact on a band and mode in its cell; codes that name no cell
// of the chart (a restored key without band part, say) count nothing.
void CountContact(ChartCounts& counts, int band_code, int mode_code);
// Writes every count into the chart, and the count of the cursor's cell in
// the highlight, 0 included.
void DrawCounts(Screen& screen, const ChartCounts& counts, const ChartPosition& chart);
// The contact count on row 7, moving left as it grows.
void ShowTotal(Screen& screen, int64_t contact_count);

// The count of a cell; 0 for codes that name no cell.
int64_t CellCount(const ChartCounts& counts, int band_code, int mode_code);
// The sum of every cell.
int64_t ContactsInCells(const ChartCounts& counts);
// The sum of the VOICE column.
int64_t VoiceCount(const ChartCounts& counts);

}  // namespace dorva
