// A program on this machine from its command line to its exit status: the
// options choose the drive folders, the printer and the speaker; the real
// terminal, shell and clock are wired into a Platform, and the program's own
// course runs on it. Anything that ends the run by an error leaves the
// terminal restored before its message.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/command_line.h"
#include "platform/core/headless.h"
#include "platform/core/platform.h"

namespace dorva {

// A program's course on a machine; returns its exit status.
using ProgramCourse = std::function<int(Platform&)>;
// The same for a program with options of its own, which it reads from the
// parsed command line.
using OptionedCourse = std::function<int(Platform&, const CommandLine&)>;
// What is wrong with a program's own options, found before anything runs
// (a value that names nothing usable); empty when nothing is.
using OptionCheck = std::function<std::string(const CommandLine&)>;

// The exit statuses every program shares; a program may add its own.
inline constexpr int kErrorStatus = 1;
inline constexpr int kUsageStatus = 2;

// The name a program was started by, for its usage, version and messages
// ("dorva-logger" once installed); `fallback` when argv[0] names nothing.
std::string ProgramName(const char* argv0, std::string_view fallback);

// Runs `run` and returns its status. An exception ends it with kErrorStatus
// (kUsageStatus for a UsageError) and puts the line for standard error, "PROGRAM: message" and a newline,
// in `message`; otherwise `message` is left empty.
int StatusOrMessage(std::string_view program, const std::function<int()>& run,
                    std::string* message);

// Parses the command line (the help, the version and a mistake are printed
// and end the program before anything else), then runs `course` on the real
// machine. Returns the exit status: the course's own, kUsageStatus after a
// mistake on the command line, kErrorStatus after an error, whose message
// goes to standard error once the terminal is given back.
int RunProgram(int argc, char** argv, std::string_view name, std::string_view version,
               const ProgramCourse& course);
// The same for a program that takes the options `own` besides the shared ones.
int RunProgram(int argc, char** argv, std::string_view name, std::string_view version,
               std::span<const ProgramOption> own, const OptionedCourse& course);
// The same for a program that also has commands which run without its
// screens. When the command line gives the option of one of `commands`, that
// command runs and the course does not; two of them at once are a mistake on
// the command line. A mistake `check` finds in the options is one too: it is
// said with the usage before the terminal is taken or a command runs.
int RunProgram(int argc, char** argv, std::string_view name, std::string_view version,
               std::span<const ProgramOption> own, std::span<const HeadlessCommand> commands,
               const OptionCheck& check, const OptionedCourse& course);

}  // namespace dorva
