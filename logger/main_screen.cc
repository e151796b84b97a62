// Drawing of the main logging screen.
#include "logger/main_screen.h"

#include "common/text.h"
#include "logger/main_screen_layout.h"
#include "logger/numbers.h"
#include "logger/recent_contacts.h"
#include "ui/colours.h"
#include "ui/date_line.h"

namespace dorva {

namespace {

// The cells of one chart row, 48 characters for columns 13 to 60: dashes at 13, 19, 25, 31 and 37,
// then at 44, 51 and 58. BlankChartCells holds the same row with one blank in front, so a change
// of spacing has to be made in both.
constexpr const char* kChartDashes = "-     -     -     -     -      -      -      -  ";

// `c` is unsigned so that the line-drawing codes above 127 can be given as plain numbers. `n` must
// not be negative: it would turn into a huge length.
std::string Repeat(int n, uint8_t c) { return std::string(n, static_cast<char>(c)); }

void DrawChart(Screen& screen, const ChartPosition& chart) {
  screen.SetColor(kGreen, kBlack);
  screen.Print(4, 1, "\xBA" + Blanks(60) + "\xBA");
  screen.SetColor(kYellow, kBlack);
  screen.Print(3, 2, Blanks(60));
  screen.Print(3, 11, std::string(kModeHeading) + chart.extra_mode_name);
  for (int band = kFirstBand; band < kExtraBand; ++band) {
    // Label from column 3, dashes from column 13: a 58-character row.
    screen.Print(band, 3, Fit(BandChartLabel(band), 10) + kChartDashes);
  }
  // This label is not fitted to ten characters as the others are; the dashes printed after it
  // overwrite whatever reaches column 13.
  screen.Print(kExtraBand, 3, chart.extra_band_label);
  screen.Print(kExtraBand, 13, kChartDashes);
}

// With an empty name nothing is printed, and a label already on the screen is not erased.
void DrawThirdLabel(Screen& screen, const ContestSettings& settings) {
  if (!settings.exch3_name.empty()) {
    screen.Print(layout::kLabelRow, layout::kExch3LabelCol, TrimRight(settings.exch3_name) + ":");
  }
}

void DrawFixedTexts(Platform& platform, const MainScreenView& shown, bool reset_score) {
  Screen& screen = platform.screen;
  const ContestSettings& settings = shown.settings;
  screen.SetColor(kYellow, kBlack);
  screen.Print(layout::kLabelRow, layout::kCallLabelCol, "CALL SIGN: ");
  screen.Print(layout::kTitleRow, CentredColumn(40, settings.contest.size()), settings.contest.text());
  ShowTitleDate(screen, DateAndDayName(platform.clock.DateText()).date_text);
  screen.Print(3, 65, "Station  Call");
  // Column 71 is the middle of the box, which spans columns 63 to 79; a call of 6 characters
  // starts at column 68.
  screen.Print(4, CentredColumn(71, settings.own_call.size()), settings.own_call);
  screen.Print(6, 64, "Total  Contacts");
  // Once the alarm has sounded the label blinks until the next call sign is
  // started, through any redraw in between.
  screen.SetColor(shown.alarm_shown ? kBlinkRed : kYellow, kBlack);
  screen.Print(layout::kElapsedLabelRow, layout::kElapsedLabelCol, "Elapsed  Time");
  screen.SetColor(kYellow, kBlack);
  screen.Print(layout::kLabelRow, layout::kExch2LabelCol, settings.exch2_name + ": ");
  DrawThirdLabel(screen, settings);
  // Leaving here keeps rows 14 to 18 as they are, so a score already written there survives the
  // redraw.
  if (!reset_score) return;
  screen.Print(14, 64, "      NOT      ");
  screen.Print(15, 64, "  CALCULATING  ");
  screen.SetColor(kGreen, kBlack);
  screen.Print(16, 62, "\xC7" + Repeat(17, 196) + "\xB6");
  screen.SetColor(kYellow, kBlack);
  screen.Print(16, 62, "\xC7");
  screen.Print(16, 80, "\xB6");
  screen.Print(17, 65, std::string(" DORVA (") + kVersionText + ")");
  screen.Print(18, 64, "  Contest Log  ");
  DrawThirdLabel(screen, settings);
}

void DrawLines(Screen& screen) {
  screen.SetColor(kGreen, kBlack);
  screen.Print(2, 1, Repeat(79, 205));
  screen.Print(19, 1, Repeat(79, 205));
  for (int row = 3; row <= 18; ++row) {
    screen.PutChar(row, 62, 186);
    screen.PutChar(row, 80, 186);
    screen.PutChar(row, 1, 186);
  }
  // Row 16 is left out because the score box may hold text there; its line comes with the score
  // reset in DrawFixedTexts, and only its two end pieces are drawn below.
  for (int row : {5, 8, 11, 13}) screen.Print(row, 63, Repeat(17, 196));
  // Corners and junctions come after the straight lines, since they replace single characters of
  // them.
  screen.PutChar(2, 1, 201);
  screen.PutChar(2, 62, 203);
  screen.PutChar(2, 80, 187);
  for (int row : {5, 8, 11, 13, 16}) {
    screen.PutChar(row, 62, 199);
    screen.PutChar(row, 80, 182);
  }
  screen.PutChar(19, 1, 204);
  screen.PutChar(19, 62, 202);
  screen.PutChar(19, 80, 185);
  for (int row : {layout::kLabelRow, layout::kInputRow}) {
    screen.PutChar(row, 1, 186);
    screen.PutChar(row, 80, 186);
  }
  screen.Print(22, 1, "\xC8" + Repeat(78, 205) + "\xBC");
  screen.PutChar(19, 50, 203);
  screen.PutChar(20, 50, 186);
  screen.PutChar(21, 50, 186);
  screen.PutChar(22, 50, 202);
  // Each field starts one column after its opening bracket, at 8, 27, 39, 57 and 69 as in the
  // layout. That leaves 12 columns for the call and 6 for each of the others.
  for (int col : {7, 26, 38, 56, 68}) screen.PutChar(layout::kInputRow, col, '[');
  for (int col : {20, 33, 45, 63, 75}) screen.PutChar(layout::kInputRow, col, ']');
  screen.SetColor(kYellow, kBlack);
  screen.Print(layout::kLabelRow, layout::kSent2Col, "Information Sent:");
}

}  // namespace

void ShowTitleDate(Screen& screen, std::string_view date_text) {
  screen.Print(layout::kTitleRow, layout::kTitleDateCol, date_text);
}

void DrawMainScreen(Platform& platform, const MainScreenView& shown, ScreenSelector selector) {
  switch (selector) {
    case kDrawChartAndTexts:
      DrawChart(platform.screen, shown.chart);
      DrawFixedTexts(platform, shown, true);
      break;
    case kDrawLines:
      DrawLines(platform.screen);
      break;
    case kDrawTextsOnly:
      DrawFixedTexts(platform, shown, true);
      break;
    case kDrawChartKeepScore:
      DrawChart(platform.screen, shown.chart);
      DrawFixedTexts(platform, shown, false);
      break;
  }
}

void RedrawMainScreen(Platform& platform, const MainScreenView& shown) {
  // The drawing routines erase little of what stood before, such as the list or an old label, so
  // the screen has to be cleared first.
  platform.screen.Clear();
  if (shown.recent_shown) {
    DrawMainScreen(platform, shown, kDrawTextsOnly);
    // Lines follow the texts, as the score reset leaves the ends of row 16 yellow and this turns
    // them green again.
    DrawMainScreen(platform, shown, kDrawLines);
    ShowTotal(platform.screen, shown.tallies.contact_count);
    DrawRecentList(platform.screen, shown.settings, shown.recent_lines);
  } else {
    // This selector resets the score box too, so a score shown before gives way to "NOT
    // CALCULATING".
    DrawMainScreen(platform, shown, kDrawChartAndTexts);
    DrawMainScreen(platform, shown, kDrawLines);
    DrawCounts(platform.screen, shown.tallies.counts, shown.chart);
    ShowTotal(platform.screen, shown.tallies.contact_count);
  }
}

void BlankChartCells(Screen& screen) {
  for (int row = kFirstBand; row <= kExtraBand; ++row) {
    // Starts at column 12, one before the dashes, and runs to column 60; the band label is
    // untouched up to column 11.
    screen.Print(row, 12, " -     -     -     -     -      -      -      -  ");
  }
}

void DrawMovedChartCursor(Screen& screen, const ChartPosition& chart, const ChartCounts& counts) {
  // Set before the blanking, which prints in the colour in force and so also wipes the old black
  // on white mark.
  screen.SetColor(kYellow, kBlack);
  BlankChartCells(screen);
  DrawCounts(screen, counts, chart);
  screen.SetColor(kBlack, kWhite);
  // Printed last, or the blanking and the counts would overwrite it. It covers three columns,
  // hiding what the cell held until the cursor moves on.
  screen.Print(chart.band_code, chart.mode_code, " * ");
  screen.SetColor(kYellow, kBlack);
}

}  // namespace dorva
