// Commands of a program that run without its screens: what they reach of
// the machine, and how a program names them beside its screens' course.
#pragma once

#include <functional>
#include <iostream>
#include <ostream>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/command_line.h"
#include "platform/core/drives.h"

namespace dorva {

// What a command that runs without the screens reaches of the machine: the
// drive folders, the clock, standard output and standard error. No terminal
// is taken, so such a command runs without a tty, from a script or a cron
// job.
struct HeadlessMachine {
  Drives& drives;
  Clock& clock;
  std::ostream& out;
  // What the command tells beside its result, which `out` may be carrying.
  std::ostream& err = std::cerr;
};

// A command of a program's own that runs instead of its screens when its
// option is on the command line (the option is one of the program's own, so
// its value is in CommandLine::own). Its status is the program's; an
// exception ends it with the message on standard error and kErrorStatus
// (kUsageStatus for a UsageError).
struct HeadlessCommand {
  std::string_view option;  // "--export"
  std::function<int(HeadlessMachine&, const CommandLine&)> run;
};

}  // namespace dorva
