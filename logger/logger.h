// The logging program from start to end on a given machine: start-up, the
// main screen and the entry loop until the operator quits.
#pragma once

#include "platform/platform.h"

namespace dorva {

void RunLogger(Platform& platform);

}  // namespace dorva
