// The logging program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the logger's course on it.
// --rig names the rig control daemon the chart follows, --cw the daemon that
// keys the message banks.
#include <array>

#include "dorva/version.h"

#include "logger/cw_daemon.h"
#include "logger/logger.h"
#include "logger/rig_control.h"
#include "platform/files.h"
#include "platform/program.h"

namespace {

constexpr std::array<dorva::ProgramOption, 2> kOwnOptions = {
    {{"--rig", "HOST[:PORT]", "follow the radio through hamlib's rigctld (port 4532 by default)"},
     {"--cw", "cwdaemon[:HOST[:PORT]]",
      "key the message banks through cwdaemon (localhost:6789 by default)"}}};

int Course(dorva::Platform& platform, const dorva::CommandLine& options) {
  dorva::LoggerStart start;
  if (auto rig = options.own.find("--rig"); rig != options.own.end()) {
    start.rig = dorva::ParseHostPort(rig->second, dorva::kRigctldPort);
    if (!start.rig) throw dorva::FatalError("--rig takes HOST or HOST:PORT, the port from 1 to 65535");
  }
  if (auto cw = options.own.find("--cw"); cw != options.own.end()) {
    start.cw = dorva::ParseCwdaemonChoice(cw->second);
    if (!start.cw) {
      throw dorva::FatalError("--cw takes cwdaemon, cwdaemon:HOST or cwdaemon:HOST:PORT, the port from 1 to 65535");
    }
  }
  return dorva::RunLogger(platform, start);
}

}  // namespace

int main(int argc, char** argv) {
  return dorva::RunProgram(argc, argv, "logger", dorva::kSuiteVersion, kOwnOptions, Course);
}
