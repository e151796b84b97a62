// The logging program on this machine: the command line chooses the drive
// folders, the printer and the speaker; the real terminal, shell and clock
// are wired into a Platform, and the logger runs on it. Anything that ends
// the run by an error leaves the terminal restored before its message.
#include <cstdio>
#include <exception>
#include <memory>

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

int Run(const dorva::CommandLine& options) {
  dorva::DriveFolders folders = dorva::DriveFolders::Defaults();
  if (options.drive_a) folders.a = *options.drive_a;
  if (options.drive_b) folders.b = *options.drive_b;
  dorva::Drives drives(folders);

  // Made before the terminal, so that a notice about the sound device is
  // printed where it can still be read.
  std::unique_ptr<dorva::Speaker> speaker = dorva::MakeSpeaker(options.sound, "logger");
  std::unique_ptr<dorva::PrinterSink> sink = dorva::MakePrinterSink(options.printer);
  dorva::Printer printer(*sink);
  dorva::SystemTimeSource time;
  dorva::Clock clock(time);

  dorva::Screen screen;
  dorva::NcursesTerminal terminal(screen);
  dorva::PresentingSpeaker presenting_speaker(*speaker, terminal);
  dorva::TerminalShell shell(terminal);
  dorva::Platform platform{screen, terminal, clock, presenting_speaker, printer, drives, shell};
  int status = dorva::RunLogger(platform);
  terminal.Finish();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  dorva::CommandLine options = dorva::ParseOrExit(argc, argv, "logger", dorva::kVersionText);
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "logger: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "logger: stopped by an unexpected error\n");
    return 1;
  }
}
