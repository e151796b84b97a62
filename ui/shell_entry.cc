// The command shell's entry from a menu.
#include "ui/shell_entry.h"

namespace dorva {

void EnterCommandShell(Platform& platform) {
  platform.screen.Clear();
  platform.shell.Run();
}

}  // namespace dorva
