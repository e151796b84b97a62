// The logging program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the logger's course on it.
// --rig names the rig control daemon the chart follows, --cw the daemon that
// keys the message banks, --cluster the DX cluster node whose spots it keeps
// for --spot-age minutes. --share and --station make it one position of a
// contest shared through a Redis server; the password comes from
// DORVA_SHARE_PASSWORD or from the file --share-password-file names, never
// from the command line itself.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "dorva/version.h"

#include "common/shared_contest.h"
#include "logger/cw_daemon.h"
#include "logger/dx_cluster.h"
#include "logger/logger.h"
#include "logger/rig_control.h"
#include "platform/core/files.h"
#include "platform/share/redis_link.h"
#include "platform/terminal/program.h"

namespace {

constexpr std::array<dorva::ProgramOption, 8> kOwnOptions = {
    {{"--rig", "ADDR", "follow the radio via rigctld at HOST[:PORT] (port 4532)"},
     {"--cw", "KEYER", "cwdaemon[:HOST[:PORT]]: key the banks via cwdaemon"},
     {"--share", "URL", "a contest shared through Redis: redis://HOST[:PORT]/CONTEST"},
     {"--station", "NAME", "this position's name there, 1 to 8 letters or digits"},
     {"--share-password-file", "FILE", "\n                   the password, the file's first line (else $DORVA_SHARE_PASSWORD)"},
     {"--scp", "FILE", "check partial calls against FILE, one call a line (Alt-A: the aids)"},
     {"--cluster", "ADDR", "take spots from the DX cluster node at HOST[:PORT] (port 7300)\n                   to the band map (Alt-A; Alt-S takes a spot into the call field)"},
     {"--spot-age", "MIN", "keep each spot MIN minutes, 1 to 1440 (30)"}}};

// What the command line asks of the logger: its radio links and the shared
// contest. A value that names nothing usable is a mistake, said in
// `mistake`.
struct LoggerChoices {
  dorva::LoggerStart start;
  std::optional<dorva::ShareChoice> share;
};

LoggerChoices ChoicesOf(const dorva::CommandLine& options, std::string* mistake) {
  LoggerChoices choices;
  if (auto rig = options.own.find("--rig"); rig != options.own.end()) {
    choices.start.rig = dorva::ParseHostPort(rig->second, dorva::kRigctldPort);
    if (!choices.start.rig) *mistake = "--rig takes HOST or HOST:PORT, the port from 1 to 65535";
  }
  if (auto cw = options.own.find("--cw"); cw != options.own.end()) {
    choices.start.cw = dorva::ParseCwdaemonChoice(cw->second);
    if (!choices.start.cw) *mistake = "--cw takes cwdaemon, cwdaemon:HOST or cwdaemon:HOST:PORT";
  }
  if (auto scp = options.own.find("--scp"); scp != options.own.end()) choices.start.scp = scp->second;
  if (auto cluster = options.own.find("--cluster"); cluster != options.own.end()) {
    choices.start.cluster = dorva::ParseHostPort(cluster->second, dorva::kDxClusterPort);
    if (!choices.start.cluster) *mistake = "--cluster takes HOST or HOST:PORT, the port from 1 to 65535";
  }
  if (auto age = options.own.find("--spot-age"); age != options.own.end()) {
    std::optional<int> minutes = dorva::SpotAgeOf(age->second);
    if (!minutes) *mistake = "--spot-age takes the minutes a spot is kept, 1 to 1440";
    if (!choices.start.cluster && mistake->empty()) *mistake = "--spot-age goes with --cluster";
    choices.start.spot_age_minutes = minutes.value_or(dorva::kDefaultSpotAgeMinutes);
  }
  if (!mistake->empty()) return choices;
  choices.share = dorva::ShareChoiceOf(options, mistake);
  if (!choices.share && mistake->empty() && !options.Own("--share-password-file").empty()) {
    *mistake = "--share-password-file goes with --share";
  }
  if (choices.share) {
    if (std::string refusal = dorva::RedisLinkRefusal(choices.share->address); !refusal.empty()) {
      *mistake = "--share: " + refusal;
      choices.share.reset();
    }
  }
  return choices;
}

std::string MistakeOf(const dorva::CommandLine& options) {
  std::string mistake;
  ChoicesOf(options, &mistake);
  return mistake;
}

int Course(dorva::Platform& platform, const dorva::CommandLine& options) {
  std::string mistake;
  LoggerChoices choices = ChoicesOf(options, &mistake);
  if (!mistake.empty()) throw dorva::FatalError(mistake);
  std::unique_ptr<dorva::EntryStream> link;
  std::unique_ptr<dorva::SharedContest> share;
  if (choices.share) {
    std::string error;
    link = dorva::MakeRedisLink(choices.share->address, dorva::SharePasswordOf(options), &error,
                                 choices.share->station);
    if (!link) throw dorva::FatalError("--share: " + error);
    share = std::make_unique<dorva::SharedContest>(*link, choices.share->station);
    choices.start.share = share.get();
  }
  return dorva::RunLogger(platform, choices.start);
}

}  // namespace

// A value of --rig, --cw or --share that names nothing usable is refused
// before the terminal is taken, as any other mistake on the command line.
int main(int argc, char** argv) {
  return dorva::RunProgram(argc, argv, "logger", dorva::kSuiteVersion, kOwnOptions, {}, MistakeOf,
                           Course);
}
