// The logging program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the logger's course on it.
// --rig names the rig control daemon the chart follows, --cw the daemon that
// keys the message banks.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "dorva/version.h"

#include "logger/cw_daemon.h"
#include "logger/logger.h"
#include "logger/rig_control.h"
#include "platform/files.h"
#include "platform/program.h"

namespace {

constexpr std::array<dorva::ProgramOption, 2> kOwnOptions = {
    {{"--rig", "ADDR", "follow the radio via rigctld at HOST[:PORT] (port 4532)"},
     {"--cw", "KEYER", "cwdaemon[:HOST[:PORT]]: key the banks via cwdaemon"}}};

// The radio links of the command line; a value that names none is a
// mistake, said in `mistake`.
dorva::LoggerStart StartOf(const dorva::CommandLine& options, std::string* mistake) {
  dorva::LoggerStart start;
  if (auto rig = options.own.find("--rig"); rig != options.own.end()) {
    start.rig = dorva::ParseHostPort(rig->second, dorva::kRigctldPort);
    if (!start.rig) *mistake = "--rig takes HOST or HOST:PORT, the port from 1 to 65535";
  }
  if (auto cw = options.own.find("--cw"); cw != options.own.end()) {
    start.cw = dorva::ParseCwdaemonChoice(cw->second);
    if (!start.cw) *mistake = "--cw takes cwdaemon, cwdaemon:HOST or cwdaemon:HOST:PORT";
  }
  return start;
}

int Course(dorva::Platform& platform, const dorva::CommandLine& options) {
  std::string mistake;
  dorva::LoggerStart start = StartOf(options, &mistake);
  if (!mistake.empty()) throw dorva::FatalError(mistake);
  return dorva::RunLogger(platform, start);
}

}  // namespace

int main(int argc, char** argv) {
  // A value of --rig or --cw that names no daemon is refused before the
  // terminal is taken, as any other mistake on the command line.
  const std::string program = dorva::ProgramName(argc > 0 ? argv[0] : nullptr, "logger");
  std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
  dorva::ParsedCommandLine parsed = dorva::ParseCommandLine(args, program, dorva::kSuiteVersion, kOwnOptions);
  if (parsed.options) {
    std::string mistake;
    StartOf(*parsed.options, &mistake);
    if (!mistake.empty()) {
      std::fprintf(stderr, "%s: %s\n%s", program.c_str(), mistake.c_str(),
                   dorva::UsageText(program, kOwnOptions).c_str());
      return dorva::kUsageStatus;
    }
  }
  return dorva::RunProgram(argc, argv, "logger", dorva::kSuiteVersion, kOwnOptions, Course);
}
