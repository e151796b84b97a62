// The PATH screen: the directory of the data files, asked until an answer
// is typed. The answer is taken as typed; whether the folder or its files
// are there is for the modules that open them to find out.
#pragma once

#include <string>

#include "platform/core/platform.h"
#include "reports/page_entries.h"
#include "reports/session.h"

namespace dorva {

// Shows the screen until a PATH is typed (an empty answer beeps and asks
// again) and returns it.
std::string AskForPath(Platform& platform);

// "Change the PATH": the screen again; the answer becomes the session's PATH.
AfterEntry ChangePath(Platform& platform, ReportsSession& session);

}  // namespace dorva
