// The screen primitives of the reports program: its four box styles (the
// single and double boxes, the frame of every menu page and the titled
// full-screen frame) and the rules of its one-line editor. The key wait is
// the one both programs share.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"
#include "ui/line_editor.h"

namespace dorva {

enum class ReportBox {
  kSingle = 1,
  kDouble = 2,
  kMenuFrame = 3,    // fixed place; the corner texts are not read
  kTitledFrame = 4,  // the second text carries the title
};

// Draws a box of `style` between two corner texts "rr,cc" in the current
// colour. The titled frame, as callers of it rely on, leaves its caller's
// variables as the single-line box "01,01".."23,80" that it drew. A style
// that is none of the four draws nothing and leaves everything as it was:
// the programming error is the tests' to catch, not the user's to meet.
void DrawReportBox(Screen& screen, ReportBox& style, std::string& top_left,
                   std::string& bottom_right);
// The same with values, for callers that do not reuse their variables.
void DrawReportBox(Screen& screen, ReportBox style, std::string_view top_left,
                   std::string_view bottom_right);

// The green menu frame of the four pages, with "DORVA" in cyan on its
// bottom line; the page title goes at row 2, column 31.
void MenuFrame(Screen& screen);

// The editor of every typed line of the reports program: upper case, blanks
// vanish as they are typed, no length limit, Delete erases 40 columns and
// Backspace on an empty field beeps.
inline constexpr LineRules kReportLine{.letters = LetterCase::kUpper,
                                       .tab = KeyRule::kIgnore,
                                       .del = KeyRule::kErase,
                                       .back_on_empty = KeyRule::kBeep,
                                       .blanks_vanish = true,
                                       .erase_width = 40};
// The PATH keeps its letter case, so that a Linux folder is found as typed;
// on a drive letter case does not count.
inline constexpr LineRules kPathLine{.letters = LetterCase::kKeep,
                                     .tab = KeyRule::kIgnore,
                                     .del = KeyRule::kErase,
                                     .back_on_empty = KeyRule::kBeep,
                                     .blanks_vanish = true,
                                     .erase_width = 40};

}  // namespace dorva
