// The single-key wait. Only a one-character key is upper-cased: an extended
// key, a zero byte and a scan code, comes back as it came.
#include "ui/key_wait.h"

namespace dorva {

Key WaitKey(Platform& platform) { return WaitKey(platform, [] {}); }

Key WaitKey(Platform& platform, const std::function<void()>& idle) {
  platform.screen.ShowCursor(false);
  Key key;
  while (key.empty()) {
    idle();
    key = platform.keys.Poll();
  }
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  platform.screen.ShowCursor(true);
  return key;
}

}  // namespace dorva
