// Duplicate detection: the key of the call sign in entry under the contest's
// key form or duping rule, the search of the earlier contacts' keys with its
// progress figure, and storing the key of a new contact.
#pragma once

#include "logger/state.h"
#include "platform/platform.h"

namespace dorva {

// Builds state.dupe_key; duping rule "4" switches checking off.
void BuildDupeKey(LoggerState& state);
// True (after the tone and "  WORKED BEFORE  ") when the key was logged
// before; otherwise the key is stored in entry contact_count.
bool CheckAndStoreDupe(Platform& platform, LoggerState& state);

}  // namespace dorva
