// The restoration of a contest from its header and contact log after a
// stop, and the note on the main screen that serial numbers go on from the
// log.
#pragma once

#include "logger/state.h"
#include "platform/core/platform.h"

namespace dorva {

// Rebuilds the contest from the header and every whole record of the
// contact log. A header that is no regular file, or a log too large to be
// one, is refused with its reason and the directory screen, and the
// restoration starts again in the directory chosen there. The log rebuilds
// most parts of the state, so it takes the whole of it.
void RestoreContest(Platform& platform, LoggerState& state);

// On the main screen after a restoration that gave the serial numbering
// back: the note that serial numbers go on from the log, with the number
// after `contact_count`, on the free row under the status line until the
// next call sign (the entry keeps that it is shown). Nothing when no sent
// item carries a serial number.
void ShowRestoredSerials(Screen& screen, ContactInEntry& entry, int64_t contact_count);

}  // namespace dorva
