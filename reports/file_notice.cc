// The file notice's screen: the name and the reason centred, yellow on black.
#include "reports/file_notice.h"

#include "ui/colours.h"
#include "ui/date_line.h"
#include "ui/key_wait.h"

namespace dorva {

void FileNotice(Platform& platform, std::string_view name, std::string_view why) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, 0);
  screen.Clear();
  screen.Print(9, CentredColumn(40, name.size()), name);
  screen.Print(11, CentredColumn(40, why.size()), why);
  screen.Print(23, 1, "Press any key to continue");
  platform.speaker.Beep();
  WaitKey(platform);
}

}  // namespace dorva
