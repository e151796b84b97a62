// The single-key wait of the menus and answers: it blocks with the cursor
// hidden until a key arrives and hands back a letter in upper case, so a
// screen compares with Key::Letter('Y') and never with 'y'.
#pragma once

#include <functional>

#include "platform/core/platform.h"

namespace dorva {

// Polls until a key arrives with the cursor hidden; a letter comes back in
// upper case, an extended key unchanged.
Key WaitKey(Platform& platform);
// The same, with `idle` run before each look for a key: the work a screen
// keeps going while it waits.
Key WaitKey(Platform& platform, const std::function<void()>& idle);

}  // namespace dorva
