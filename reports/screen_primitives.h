// The screen primitives of the reports program: the frame of every menu
// page and the rules of its one-line editor. The single and double boxes,
// the titled full-screen frame and the key wait are the ones both programs
// share.
#pragma once

#include "platform/core/screen.h"
#include "ui/line_editor.h"

namespace dorva {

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
