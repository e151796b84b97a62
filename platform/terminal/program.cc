// The wiring of the real machine that every program shares.
#include "platform/terminal/program.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/command_line.h"
#include "platform/core/drives.h"
#include "platform/core/files.h"
#include "platform/core/printer.h"
#include "platform/core/screen.h"
#include "platform/print/printer_sinks.h"
#include "platform/terminal/speakers.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_shell.h"

namespace dorva {

namespace {

DriveFolders FoldersOf(const CommandLine& options) {
  DriveFolders folders = DriveFolders::Defaults();
  if (options.drive_a) folders.a = *options.drive_a;
  if (options.drive_b) folders.b = *options.drive_b;
  return folders;
}

// Everything below lives on this function's stack, so that when an error
// leaves it the terminal is given back before the caller prints the message.
int RunOnTheMachine(const CommandLine& options, const OptionedCourse& course) {
  Drives drives(FoldersOf(options));

  // Made before the terminal, so that a PDF file that cannot be written
  // is said where it can still be read.
  std::unique_ptr<PrinterSink> sink = MakePrinterSink(options.printer);
  bool no_sound_device = false;
  std::unique_ptr<Speaker> speaker = MakeSpeaker(options.sound, &no_sound_device);
  Printer printer(*sink);
  SystemTimeSource time;
  Clock clock(time);

  Screen screen;
  NcursesTerminal terminal(screen);
  terminal.WakeOnTheSecondsOf(clock);
  BackgroundWork background;
  terminal.WakeForBackground(background);
  PresentingSpeaker presenting_speaker(*speaker, terminal);
  TerminalShell shell(terminal);
  Platform platform{screen, terminal, clock, presenting_speaker, printer,
                    drives, shell, &background, no_sound_device, &terminal};
  int status = course(platform, options);
  // A printer command still at work is waited for with the screen saying so.
  WaitForPrinter(*sink, screen, terminal);
  terminal.Finish();
  // A PDF printout is written now, and a file that could not be is said, as
  // is a printer command that ended with a fault.
  if (!sink->Finish()) throw FatalError(sink->fault());
  return status;
}

// A headless command touches neither the terminal nor the speaker nor the
// printer: only the drives, the clock and standard output.
int RunHeadless(const CommandLine& options, const HeadlessCommand& command) {
  Drives drives(FoldersOf(options));
  SystemTimeSource time;
  Clock clock(time);
  HeadlessMachine machine{drives, clock, std::cout};
  int status = command.run(machine, options);
  std::cout.flush();
  return status;
}

// The one of `commands` whose option `options` gives; nullptr when none is
// given. Sets `clash` to the second one's option when two are given.
const HeadlessCommand* ChosenCommand(const CommandLine& options,
                                     std::span<const HeadlessCommand> commands,
                                     std::string* clash) {
  clash->clear();
  const HeadlessCommand* chosen = nullptr;
  for (const HeadlessCommand& command : commands) {
    if (options.own.find(command.option) == options.own.end()) continue;
    if (chosen != nullptr) {
      *clash = std::string(command.option);
      return chosen;
    }
    chosen = &command;
  }
  return chosen;
}

}  // namespace

std::string ProgramName(const char* argv0, std::string_view fallback) {
  std::string_view path = argv0 != nullptr ? argv0 : "";
  std::string_view name = path.substr(path.rfind('/') + 1);
  return std::string(name.empty() ? fallback : name);
}

int StatusOrMessage(std::string_view program, const std::function<int()>& run,
                    std::string* message) {
  message->clear();
  try {
    return run();
  } catch (const UsageError& e) {
    *message = std::string(program) + ": " + e.what() + "\n";
    return kUsageStatus;
  } catch (const std::exception& e) {
    *message = std::string(program) + ": " + e.what() + "\n";
  } catch (...) {
    *message = std::string(program) + ": stopped by an unexpected error\n";
  }
  return kErrorStatus;
}

int RunProgram(int argc, char** argv, std::string_view name, std::string_view version,
               const ProgramCourse& course) {
  return RunProgram(argc, argv, name, version, {},
                    [&](Platform& platform, const CommandLine&) { return course(platform); });
}

int RunProgram(int argc, char** argv, std::string_view name, std::string_view version,
               std::span<const ProgramOption> own, const OptionedCourse& course) {
  return RunProgram(argc, argv, name, version, own, {}, {}, course);
}

int RunProgram(int argc, char** argv, std::string_view name, std::string_view version,
               std::span<const ProgramOption> own, std::span<const HeadlessCommand> commands,
               const OptionCheck& check, const OptionedCourse& course) {
  const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr, name);
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  ParsedCommandLine parsed = ParseCommandLine(args, program, version, own);
  if (!parsed.options) {
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.error.c_str(), stderr);
    return parsed.exit_status;
  }
  if (check) {
    if (std::string mistake = check(*parsed.options); !mistake.empty()) {
      std::fprintf(stderr, "%s: %s\n%s", program.c_str(), mistake.c_str(),
                   UsageText(program, own).c_str());
      return kUsageStatus;
    }
  }
  std::string clash;
  const HeadlessCommand* command = ChosenCommand(*parsed.options, commands, &clash);
  if (!clash.empty()) {
    std::fprintf(stderr, "%s: '%s' and '%s' cannot be given together\n", program.c_str(),
                 std::string(command->option).c_str(), clash.c_str());
    return kUsageStatus;
  }
  std::string message;
  int status = StatusOrMessage(
      program,
      [&] {
        return command != nullptr ? RunHeadless(*parsed.options, *command)
                                  : RunOnTheMachine(*parsed.options, course);
      },
      &message);
  std::fputs(message.c_str(), stderr);
  return status;
}

}  // namespace dorva
