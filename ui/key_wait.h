// The single-key wait of the menus and answers: it blocks with the cursor
// hidden until a key arrives and hands back a letter in upper case, so a
// screen compares with "Y" and never with "y".
#pragma once

#include "platform/platform.h"

namespace dorva {

// Polls until a key arrives with the cursor hidden; a letter comes back in
// upper case, an extended key unchanged.
Key WaitKey(Platform& platform);

}  // namespace dorva
