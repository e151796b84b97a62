// The logger's screen primitives: boxes and the titled frame, the key wait
// that returns upper-case keys, the one-line editor of the set-up screens
// and of the contact entry, the console's plain line input, and the date
// and day-name routine.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dorva {

inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlinkRed = 28;      // light red, blinking
inline constexpr int kBlinkMagenta = 29;  // light magenta, blinking

enum BoxStyle { kSingleBox = 1, kDoubleBox = 2, kTitledFrame = 3 };

// Draws the box between two corner texts "rr,cc" in the current colour.
// Style 3 takes the title from `bottom_right`, draws the full-screen frame
// and, as callers rely on, leaves style "01,01".."23,80" single-line behind.
void DrawBox(Screen& screen, int& style, std::string& top_left, std::string& bottom_right);
// The same with values, for callers that do not reuse their variables.
void DrawBox(Screen& screen, int style, std::string_view top_left, std::string_view bottom_right);
// Green single-line frame over rows 1-23 with the title in black on white
// centred on row 1; leaves the colour green.
void TitledFrame(Screen& screen, std::string_view title);

// Polls until a key arrives with the cursor hidden; a letter comes back in
// upper case, an extended key unchanged.
Key WaitKey(Platform& platform);

// Contact-entry field codes of the editor's length rule.
enum FieldCode { kSetupField = 0, kCallField = 12, kExch2Field = 6, kExch3Field = 66, kSentField = 666 };
// A set-up field whose text keeps its case: a Linux path of the data
// directory must reach the file system as it was typed.
inline constexpr int kPathField = 1;

// The one-line editor: starts empty, upper-cases (but for kPathField),
// drops leading blanks.
// Returns the text, "" for Enter on an empty field, or "/" for cancel.
std::string EditLine(Platform& platform, int row, int col, int field_code);

// The console's ordinary line input: the prompt at (row, col), then the typed
// text after it as it is typed; Enter ends it.
std::string LineInput(Platform& platform, int row, int col, std::string_view prompt);

// The error tone and a warning in blinking light red at (row, col); the
// colour in force before stays in force.
void WarnAt(Platform& platform, int row, int col, std::string_view text);
// The same in the main screen's message area (row 12, column 63).
void ShowMessage(Platform& platform, std::string_view message);

struct DateAndDay {
  std::string date_text;  // "05 Sep 1991"
  std::string day_name;   // "THURSDAY"
};
// From a system date text "MM-DD-YYYY".
DateAndDay DateAndDayName(std::string_view system_date);

// The contact time: hours and minutes of a clock text "HH:MM:SS" as HHMM.
std::string ContactTime(std::string_view clock_time);

// Column of a text centred on `centre`: centre - length / 2, halves to even.
int CentredColumn(int centre, size_t length);

}  // namespace dorva
