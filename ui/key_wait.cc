// The single-key wait. Only a letter is upper-cased: an extended key comes
// back as it came.
#include "ui/key_wait.h"

namespace dorva {

Key WaitKey(Platform& platform) { return WaitKey(platform, [] {}); }

Key WaitKey(Platform& platform, const std::function<void()>& idle) {
  platform.screen.ShowCursor(false);
  Key key;
  while (key.IsNone()) {
    idle();
    key = platform.keys.Poll();
  }
  key = key.Upper();
  platform.screen.ShowCursor(true);
  return key;
}

}  // namespace dorva
