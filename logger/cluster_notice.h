// What the DX cluster link says, in the main screen's message area: written
// when the link says something new and the area is free (blank, or holding
// the link's own earlier words), so that it never hides a warning or the
// check-partial count; without the error tone, since nothing the operator
// did brought it.
#pragma once

#include "logger/state.h"
#include "platform/core/screen.h"

namespace dorva {

// The idle pass's part; nothing without a cluster link.
void ShowClusterNotice(Screen& screen, RadioLinks& radio);

}  // namespace dorva
