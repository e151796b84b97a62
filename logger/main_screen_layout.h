// Where things stand on the main logging screen: the rows of the labels, the
// input line and the status line, the columns of the fields on them, and
// the boxes on the right. The band/mode chart needs no names: a band's code
// is its row and a mode's code its column.
#pragma once

namespace dorva::layout {

// The top row: the date at its left, the contest in the middle, the clock.
inline constexpr int kTitleRow = 1;
inline constexpr int kTitleDateCol = 2;
inline constexpr int kClockCol = 72;

// The boxes on the right of the chart.
inline constexpr int kTotalRow = 7;
inline constexpr int kElapsedLabelRow = 9;
inline constexpr int kElapsedLabelCol = 65;
inline constexpr int kElapsedRow = 10;
inline constexpr int kElapsedCol = 64;
inline constexpr int kBoxCol = 63;  // the first column inside the boxes
inline constexpr int kBoxWidth = 17;

// The message area, where warnings blink.
inline constexpr int kMessageRow = 12;
inline constexpr int kMessageCol = kBoxCol;
inline constexpr int kMessageWidth = kBoxWidth;

// The score box under the message area: the score or points on row 14 with
// their label on row 15; the VHF/UHF contests use rows 14 to 18, and the
// check-off contests show their multiplier count on rows 17 and 18 over the
// version lines. Nothing in it is written past the box's last column.
inline constexpr int kScoreRow = 14;
inline constexpr int kScoreLabelRow = 15;
inline constexpr int kScoreMiddleRow = 16;
inline constexpr int kMultiplierCountRow = 17;
inline constexpr int kMultiplierLabelRow = 18;
inline constexpr int kBoxLastCol = kBoxCol + kBoxWidth - 1;

// The labels above the input line and the fields on it.
inline constexpr int kLabelRow = 20;
inline constexpr int kInputRow = 21;
inline constexpr int kCallLabelCol = 7;
inline constexpr int kCallCol = 8;
inline constexpr int kExch2LabelCol = 26;
inline constexpr int kExch2Col = 27;
inline constexpr int kExch3LabelCol = 38;
inline constexpr int kExch3Col = 39;
inline constexpr int kSent2Col = 57;
inline constexpr int kSent3Col = 69;

// The status line under the frame: the help text, the Morse mark, the
// duping word and the search figure.
inline constexpr int kStatusRow = 23;
inline constexpr int kHelpCol = 1;
inline constexpr int kMorseCol = 64;
inline constexpr int kDupingCol = 69;
inline constexpr int kSearchCol = 75;
// After the help text a shared contest names the position that worked a
// station refused.
inline constexpr int kWorkedAtCol = 11;
inline constexpr int kWorkedAtWidth = 18;
// Between the help text and the Morse mark: the radio's frequency and mode,
// or what went wrong with the rig control daemon.
inline constexpr int kRadioCol = 31;
inline constexpr int kRadioWidth = 32;

// The free row below the status line, for a printer fault.
inline constexpr int kFaultRow = 24;

// The last row, for the state of a shared contest.
inline constexpr int kShareRow = 25;

}  // namespace dorva::layout
