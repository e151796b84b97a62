// The way both programs hand the terminal to the user's command shell: the
// screen is cleared, the shell runs until the user leaves it, and the
// caller redraws its own screen afterwards.
#pragma once

#include "platform/core/platform.h"

namespace dorva {

void EnterCommandShell(Platform& platform);

}  // namespace dorva
