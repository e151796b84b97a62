// The logging program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the logger's course on it.
// --rig names the rig control daemon the chart follows, --cw the daemon that
// keys the message banks. --share and --station make it one position of a
// contest shared through a Redis server; the password comes from
// DORVA_SHARE_PASSWORD or from the file --share-password-file names, never
// from the command line itself.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dorva/version.h"

#include "common/shared_contest.h"
#include "logger/cw_daemon.h"
#include "logger/logger.h"
#include "logger/rig_control.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/redis_link.h"

namespace {

constexpr std::array<dorva::ProgramOption, 5> kOwnOptions = {
    {{"--rig", "ADDR", "follow the radio via rigctld at HOST[:PORT] (port 4532)"},
     {"--cw", "KEYER", "cwdaemon[:HOST[:PORT]]: key the banks via cwdaemon"},
     {"--share", "URL", "a contest shared through Redis: redis://HOST[:PORT]/CONTEST"},
     {"--station", "NAME", "this position's name there, 1 to 8 letters or digits"},
     {"--share-password-file", "FILE", "\n                   the password, the file's first line (else $DORVA_SHARE_PASSWORD)"}}};

std::string Option(const dorva::CommandLine& options, const char* name) {
  auto at = options.own.find(name);
  return at == options.own.end() ? "" : at->second;
}

// The shared contest the command line asks for, or nullopt; a mistake is
// said in `mistake`.
std::optional<dorva::ShareChoice> ShareOf(const dorva::CommandLine& options, std::string* mistake) {
  std::optional<dorva::ShareChoice> choice = dorva::ShareChoiceOf(options, mistake);
  if (!choice && mistake->empty() && !Option(options, "--share-password-file").empty()) {
    *mistake = "--share-password-file goes with --share";
  }
  if (choice) {
    if (std::string refusal = dorva::RedisLinkRefusal(choice->address); !refusal.empty()) {
      *mistake = "--share: " + refusal;
      return std::nullopt;
    }
  }
  return choice;
}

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
  if (mistake->empty()) ShareOf(options, mistake);
  return start;
}

int Course(dorva::Platform& platform, const dorva::CommandLine& options) {
  std::string mistake;
  dorva::LoggerStart start = StartOf(options, &mistake);
  std::optional<dorva::ShareChoice> choice = ShareOf(options, &mistake);
  if (!mistake.empty()) throw dorva::FatalError(mistake);
  std::unique_ptr<dorva::EntryStream> link;
  std::unique_ptr<dorva::SharedContest> share;
  if (choice) {
    std::string error;
    link = dorva::MakeRedisLink(choice->address, dorva::SharePasswordOf(options), &error);
    if (!link) throw dorva::FatalError("--share: " + error);
    share = std::make_unique<dorva::SharedContest>(*link, choice->station);
    start.share = share.get();
  }
  return dorva::RunLogger(platform, start);
}

}  // namespace

int main(int argc, char** argv) {
  // A value of --rig, --cw or --share that names nothing usable is refused
  // before the terminal is taken, as any other mistake on the command line.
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
