// The logging program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the logger's course on it.
// --rig names the rig control daemon the chart follows, --cw the daemon that
// keys the message banks. --share and --station make it one position of a
// contest shared through a Redis server; the password comes from
// DORVA_SHARE_PASSWORD or from the file --share-password-file names, never
// from the command line itself.
#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "dorva/version.h"

#include "common/text.h"
#include "logger/cw_daemon.h"
#include "logger/logger.h"
#include "logger/rig_control.h"
#include "logger/share.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/redis_link.h"

namespace {

constexpr std::array<dorva::ProgramOption, 5> kOwnOptions = {
    {{"--rig", "HOST[:PORT]", "follow the radio through hamlib's rigctld (port 4532 by default)"},
     {"--cw", "cwdaemon[:HOST[:PORT]]",
      "key the message banks through cwdaemon (localhost:6789 by default)"},
     {"--share", "URL", "a contest shared through Redis: redis://HOST[:PORT]/CONTEST"},
     {"--station", "NAME", "this position's name there, 1 to 8 letters or digits"},
     {"--share-password-file", "FILE", "the password (else $DORVA_SHARE_PASSWORD)"}}};

constexpr const char* kPasswordVariable = "DORVA_SHARE_PASSWORD";

std::string Option(const dorva::CommandLine& options, const char* name) {
  auto at = options.own.find(name);
  return at == options.own.end() ? "" : at->second;
}

// The first line of the file, or the variable's value.
std::string Password(const dorva::CommandLine& options) {
  std::string file = Option(options, "--share-password-file");
  if (file.empty()) {
    const char* value = std::getenv(kPasswordVariable);
    return value != nullptr ? value : "";
  }
  std::ifstream in(file);
  if (!in) throw dorva::FatalError("--share-password-file: cannot read " + file);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The link to the shared contest, or none without --share.
std::unique_ptr<dorva::EntryStream> ShareLink(const dorva::CommandLine& options, std::string* station) {
  std::string url = Option(options, "--share");
  *station = dorva::Upper(Option(options, "--station"));
  if (url.empty()) {
    if (!station->empty() || !Option(options, "--share-password-file").empty()) {
      throw dorva::FatalError("--station and --share-password-file go with --share");
    }
    return nullptr;
  }
  if (!dorva::IsStationName(*station)) {
    throw dorva::FatalError("--share needs --station NAME, one to eight letters or digits");
  }
  std::string error;
  std::optional<dorva::ShareAddress> address = dorva::ParseShareAddress(url, &error);
  if (!address) throw dorva::FatalError("--share " + url + ": " + error);
  std::unique_ptr<dorva::EntryStream> link = dorva::MakeRedisLink(*address, Password(options), &error);
  if (!link) throw dorva::FatalError("--share: " + error);
  return link;
}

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
  std::string station;
  std::unique_ptr<dorva::EntryStream> link = ShareLink(options, &station);
  std::unique_ptr<dorva::SharedContest> share;
  if (link) {
    share = std::make_unique<dorva::SharedContest>(*link, station);
    start.share = share.get();
  }
  return dorva::RunLogger(platform, start);
}

}  // namespace

int main(int argc, char** argv) {
  return dorva::RunProgram(argc, argv, "logger", dorva::kSuiteVersion, kOwnOptions, Course);
}
