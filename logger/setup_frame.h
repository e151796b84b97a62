// What every set-up screen of the logger shares: the editor's cancel
// result, the cleared screen with its titled frame, the yellow of the texts
// and the warnings under a field. The start-up, directory, restoration and
// contest screens draw through these so that they look alike.
#pragma once

#include <string_view>

#include "platform/core/platform.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/date_line.h"
#include "ui/notices.h"

namespace dorva {

// The editor's cancel result; the set-up screens take it as no answer.
inline constexpr const char* kCancel = "/";

inline void Yellow(Screen& screen) { screen.SetColor(kYellow, kBlack); }

// A cleared screen with its titled frame, left in yellow for the texts.
inline void FramedScreen(Screen& screen, std::string_view title) {
  screen.Clear();
  TitledFrame(screen, title);
  Yellow(screen);
}

inline void TooLong(Platform& platform) { WarnAt(platform, 12, 35, " TOO LONG "); }

// The text centred on the 80 columns, in the manner of the "SORRY" dialogs.
inline void PrintCentred(Screen& screen, int row, std::string_view text) {
  screen.Print(row, CentredColumn(40, text.size()), text);
}

}  // namespace dorva
