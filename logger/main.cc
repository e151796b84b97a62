// The logging program on this machine: the command line chooses the drive
// folders, the printer and the speaker; the real terminal, shell and clock
// are wired into a Platform, and the logger runs on it. Anything that ends
// the run by an error leaves the terminal restored before its message.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "dorva/version.h"

#include "logger/logger.h"
#include "logger/state.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/drives.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/printer_sinks.h"
#include "platform/screen.h"
#include "platform/speakers.h"
#include "platform/terminal.h"
#include "platform/terminal_shell.h"

namespace {

// The name the program was started by, for its usage, version and messages:
// "logger" in the build folder, "dorva-logger" once installed.
std::string ProgramName(const char* argv0) {
  std::string_view path = argv0 != nullptr ? argv0 : "";
  std::string_view name = path.substr(path.rfind('/') + 1);
  return name.empty() ? "logger" : std::string(name);
}

int Run(const dorva::CommandLine& options, const std::string& program) {
  dorva::DriveFolders folders = dorva::DriveFolders::Defaults();
  if (options.drive_a) folders.a = *options.drive_a;
  if (options.drive_b) folders.b = *options.drive_b;
  dorva::Drives drives(folders);

  // Made before the terminal, so that a notice about the sound device is
  // printed where it can still be read.
  std::unique_ptr<dorva::Speaker> speaker = dorva::MakeSpeaker(options.sound, program);
  std::unique_ptr<dorva::PrinterSink> sink = dorva::MakePrinterSink(options.printer);
  dorva::Printer printer(*sink);
  dorva::SystemTimeSource time;
  dorva::Clock clock(time);

  dorva::Screen screen;
  dorva::NcursesTerminal terminal(screen);
  terminal.WakeOnTheSecondsOf(clock);
  dorva::PresentingSpeaker presenting_speaker(*speaker, terminal);
  dorva::TerminalShell shell(terminal);
  dorva::Platform platform{screen, terminal, clock, presenting_speaker, printer, drives, shell};
  int status = dorva::RunLogger(platform);
  terminal.Finish();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  dorva::CommandLine options = dorva::ParseOrExit(argc, argv, program, dorva::kSuiteVersion);
  try {
    return Run(options, program);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "%s: stopped by an unexpected error\n", program.c_str());
    return 1;
  }
}
