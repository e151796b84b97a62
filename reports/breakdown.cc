// The counting of the breakdown, its screen and its page. A count that does
// not fit its column in the printed form is written shorter, so that every
// figure stays apart from its neighbours (see FittedNumber).
#include "reports/breakdown.h"

#include <string>

#include "common/log_files.h"
#include "common/station_config.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "reports/file_notice.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// The band keys in printed order; "2 " and "6 " end in a blank so that 2 m
// and 6 m are not taken for 20 m or 160 m.
constexpr std::array<std::string_view, kBreakdownBands> kBandKeys = {
    "23", "33", "70", "1.", "2 ", "6 ", "10", "12", "15", "17", "20", "30", "40", "80", "16"};

constexpr int kFirstBandColumn = 6;
constexpr int kBandColumnGap = 4;
constexpr int kHourTotalColumn = 68;
constexpr int kRunningTotalColumn = 74;

std::string_view FirstTwo(std::string_view text) { return text.substr(0, 2); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A count in the columns up to the next figure's: the number-printing form
// (" 7 ") when it fits `width`, then without its trailing blank (" 100"),
// then in thousands, rounded down, with a "k" (" 12k" for 12,000 to 12,999),
// then in millions with an "M". `leading` drops the leading blank, for the
// totals row that writes its figures as plain digits with a free column
// before each.
std::string FittedNumber(int64_t n, size_t width, bool leading = true) {
  std::string lead = leading ? " " : "";
  std::string digits = std::to_string(n);
  if (leading && lead.size() + digits.size() + 1 <= width) return lead + digits + " ";
  if (lead.size() + digits.size() <= width) return lead + digits;
  for (const char* unit : {"k", "M", "G"}) {
    n /= 1000;
    std::string shorter = lead + std::to_string(n) + unit;
    if (shorter.size() <= width) return shorter;
  }
  return lead + std::to_string(n / 1000) + "T";
}

std::string VersionedFooter() {
  // The breakdown carries its own version stamp.
  return std::string(kPrintedByText.substr(0, kPrintedByText.size() - 6)) + "910712";
}

void DrawProgressScreen(Screen& screen) {
  screen.Clear();
  DrawBox(screen, BoxLines::kDouble, {6, 29, 11, 52});
  screen.Print(7, 35, "Please  Wait");
  screen.Print(8, 31, "Doing the arithmetic");
}

}  // namespace

std::optional<int> BreakdownBandOf(std::string_view band) {
  std::string_view key = FirstTwo(band);
  for (int i = 0; i < kBreakdownBands; ++i) {
    if (kBandKeys[i] == key) return i;
  }
  return std::nullopt;
}

std::optional<int> BreakdownSlotOf(std::string_view date, std::string_view time,
                                   std::string_view first_day) {
  std::string_view hour = FirstTwo(time);
  if (FirstTwo(date) != FirstTwo(first_day)) {
    // A later day: the hour read as a number, plus 24. A key that reads as
    // no number ("FO") reads as 0.
    double later = ReadNumber(hour) + 24;
    if (later != static_cast<int64_t>(later) || later < 0 || later >= kBreakdownSlots) {
      return std::nullopt;
    }
    return static_cast<int>(later);
  }
  if (hour.size() != 2 || !IsDigit(hour[0]) || !IsDigit(hour[1])) return std::nullopt;
  int slot = (hour[0] - '0') * 10 + (hour[1] - '0');
  if (slot >= kBreakdownSlots) return std::nullopt;
  return slot;
}

void CountForBreakdown(const ContactView& record, std::string_view first_day,
                       BreakdownCounts& counts) {
  // A break is no contact: its band field holds the hour it began.
  if (IsTimeOff(record)) return;
  std::optional<int> band = BreakdownBandOf(record.Stored(&ContactRecord::band));
  if (!band) return;
  ++counts.band_totals[*band];
  std::optional<int> slot = BreakdownSlotOf(record.Stored(&ContactRecord::date),
                                            record.Stored(&ContactRecord::time), first_day);
  if (!slot) return;
  ++counts.cells[*band][*slot];
  ++counts.hour_totals[*slot];
}

void PrintBreakdownPage(PrintLines& out, const ContestHeader& header,
                        const BreakdownCounts& counts) {
  // Wide enough that a running total of any length stays on its line; no
  // line of a log of ordinary size comes near 80 columns.
  out.SetWidth(132);
  out.Initialise().DoubleWide().Text(Fit(header.year, 4)).Text(" ").Text(Fit(header.contest, 26));
  out.EndLine();
  out.EndLine();
  out.Text("Station: ").Text(Fit(header.own_call, 10)).EndLine();
  out.EndLine();
  const std::string rule(79, '-');
  out.Text(rule).EndLine();
  out.At(23, "BREAKDOWN of CONTACTS by HOUR/BAND").EndLine();
  out.Text(rule).EndLine();
  out.EndLine();
  out.Text("      23  33  70  1.25 2  6   10  12  15  17  20  30  40  80  160   Num./ Cume")
      .EndLine();
  out.Text("UTC   Cm  Cm  Cm  Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr Mtr   Hour  Total")
      .EndLine();
  out.EndLine();

  int64_t running = 0;
  for (int slot = 0; slot < kBreakdownSlots; ++slot) {
    running += counts.hour_totals[slot];
    out.At(1, ZeroPadded((slot % 24) * 100, 4));
    for (int band = 0; band < kBreakdownBands; ++band) {
      out.At(kFirstBandColumn + kBandColumnGap * band,
             FittedNumber(counts.cells[band][slot], kBandColumnGap));
    }
    out.At(kHourTotalColumn,
           FittedNumber(counts.hour_totals[slot], kRunningTotalColumn - kHourTotalColumn));
    out.At(kRunningTotalColumn, NumberPrint(running));
    out.EndLine();
    if (!out.ok()) return;
  }
  out.At(1, "TOTAL");
  for (int band = 0; band < kBreakdownBands; ++band) {
    out.At(kFirstBandColumn + 1 + kBandColumnGap * band,
           FittedNumber(counts.band_totals[band], kBandColumnGap - 1, false));
  }
  out.At(kHourTotalColumn + 1, "----");
  out.At(kRunningTotalColumn + 1, std::to_string(running));
  out.EndLine();

  out.Condensed().EndLine();
  out.At(1, VersionedFooter()).EndLine();
  out.EndLine();
  out.FormFeed();
  out.Flush();
}

void RunBreakdown(Platform& platform, const ReportsSession& session) {
  Screen& screen = platform.screen;
  screen.ShowCursor(false);
  StationConfig config = ReadConfigFile(session.FileOf(platform.drives, kConfigName));
  ContestHeader header = ReadHeaderFile(session.FileOf(platform.drives, kHeaderName));
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  PrintLines out(platform.printer, config.codes);
  BreakdownCounts counts;
  const std::string log_path = session.FileOf(platform.drives, kContactLogName);
  std::string why;
  std::optional<RecordFile> log = OpenContactLogForReading(log_path, &why);
  if (!why.empty()) {
    // A breakdown of no contacts would be no breakdown of this log.
    FileNotice(platform, log_path, why);
    return;
  }
  DrawProgressScreen(screen);
  if (log) {
    ContactLogReader reader(*log, log->Count(), ContactLogReader::kBlockRecords);
    // The first day is the first contact's: a break before it has the time
    // it ended in its date field.
    std::optional<std::string> first_day;
    for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
      for (int64_t i = 0; i < block.size(); ++i) {
        if (!first_day && !IsTimeOff(block[i])) first_day = std::string(FirstTwo(block[i].Stored(&ContactRecord::date)));
        CountForBreakdown(block[i], first_day.value_or(""), counts);
      }
      // Once a block, at a pace the eye can follow.
      screen.Print(10, 38, NumberPrint(block.first() + block.size() - 1));
    }
  }
  screen.Clear();
  PrintBreakdownPage(out, header, counts);
  if (!out.ok()) {
    FileNotice(platform, "The printer stopped the breakdown", out.fault());
    out.ClearFault();
  }
}

}  // namespace dorva
