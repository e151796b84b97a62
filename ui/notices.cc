// The warning helper. The colour in force is put back after the warning, as
// the screen goes on writing in it.
#include "ui/notices.h"

#include "ui/colours.h"

namespace dorva {

void WarnAt(Platform& platform, int row, int col, std::string_view text) {
  ErrorTone(platform.speaker);
  int fg = platform.screen.foreground(), bg = platform.screen.background();
  platform.screen.SetColor(kBlinkRed, kBlack);
  platform.screen.Print(row, col, text);
  platform.screen.SetColor(fg, bg);
}

}  // namespace dorva
