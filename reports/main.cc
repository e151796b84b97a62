// The report program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the reports' course on it.
// --path answers the first PATH screen; --cty names the lookup's country
// file; --export and --merge run without the screens. --share and --station
// make the contact editor's corrections go at once to a contest shared
// through a Redis server, as the position whose directory the PATH is.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dorva/version.h"

#include "common/shared_contest.h"
#include "platform/core/files.h"
#include "platform/share/redis_link.h"
#include "platform/terminal/program.h"
#include "reports/export_command.h"
#include "reports/merge_command.h"
#include "reports/reports.h"

namespace {

constexpr std::array<dorva::ProgramOption, 13> kOwnOptions = {
    {{"--path", "DIR", "the data directory, answering the first PATH screen"},
     {"--seed", "N", "the test disk's random seed (0 to 4294967295), for a repeatable run"},
     {"--cty", "FILE", "the lookup's country file, in place of the installed cty.dat"},
     {"--export", "FORMAT", "write the log of --path as cabrillo or adif, without the screens"},
     {"--output", "FILE", "the file --export writes (- for standard output; default:\n"
                          "                   DORVA-5.CBR or DORVA-5.ADI in the data directory)"},
     {"--category-operator", "OP", "\n                   the Cabrillo category: SINGLE-OP (the default), MULTI-OP, CHECKLOG"},
     {"--category-band", "BAND", "\n                   the Cabrillo category: ALL, 160M ... 2M, 222, 432 ... (default:\n                   "
                                 "the log's one band, else ALL)"},
     {"--category-mode", "MODE", "\n                   the Cabrillo category: CW, DIGI, FM, RTTY, SSB, MIXED (default:\n                   "
                                 "the log's one mode, else MIXED)"},
     {"--category-power", "POWER", "\n                   the Cabrillo category: HIGH (the default), LOW, QRP; Field Day:\n                   "
                                   "the power its multiplier stands for"},
     {"--merge", "URL", "write the club's log of redis://HOST[:PORT]/CONTEST into --path"},
     {"--share", "URL", "send the editor's corrections to redis://HOST[:PORT]/CONTEST"},
     {"--station", "NAME", "as the position NAME, whose directory the PATH is"},
     {"--share-password-file", "FILE", "\n                   the password, the file's first line (else $DORVA_SHARE_PASSWORD)"}}};

int Export(dorva::HeadlessMachine& machine, const dorva::CommandLine& options) {
  return dorva::RunExportCommand(machine, options, dorva::kSuiteVersion);
}

int Merge(dorva::HeadlessMachine& machine, const dorva::CommandLine& options) {
  return dorva::RunMergeCommand(machine, options);
}

// The commands that run instead of the screens.
const std::array<dorva::HeadlessCommand, 2> kCommands = {{{"--export", Export}, {"--merge", Merge}}};

std::optional<uint32_t> SeedOf(const std::string& text) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  uint64_t value = std::stoull(text);
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// The shared contest the command line asks for, or nullopt; a mistake is
// said in `mistake`. Sharing is the editor's, so not for a command that
// runs without the screens.
std::optional<dorva::ShareChoice> ShareOf(const dorva::CommandLine& options, std::string* mistake) {
  std::optional<dorva::ShareChoice> choice = dorva::ShareChoiceOf(options, mistake);
  if (!choice) return std::nullopt;
  if (options.own.count("--merge") != 0 || options.own.count("--export") != 0) {
    *mistake = "--share goes with the screens, not with --merge or --export";
    return std::nullopt;
  }
  if (std::string refusal = dorva::RedisLinkRefusal(choice->address); !refusal.empty()) {
    *mistake = "--share: " + refusal;
    return std::nullopt;
  }
  return choice;
}

int Course(dorva::Platform& platform, const dorva::CommandLine& options) {
  if (options.own.count("--output") != 0) throw dorva::FatalError("--output goes with --export");
  dorva::ReportsStart start;
  // Beside the program as installed, wherever that is; where the build
  // meant to install it; the source tree of the build, unless the build is
  // one for a package.
  std::string folder = dorva::RunningProgramFolder();
  if (!folder.empty()) start.document_folders.push_back(folder + "/" + DORVA_DOCUMENTS_BESIDE);
  start.document_folders.push_back(DORVA_DOCUMENTS_INSTALLED);
#ifdef DORVA_DOCUMENTS_SOURCE
  start.document_folders.push_back(DORVA_DOCUMENTS_SOURCE);
#endif
  if (auto path = options.own.find("--path"); path != options.own.end()) start.path = path->second;
  start.export_settings = {dorva::CategoriesOf(options), dorva::kSuiteVersion};
  if (auto seed = options.own.find("--seed"); seed != options.own.end()) {
    std::optional<uint32_t> value = SeedOf(seed->second);
    if (!value) throw dorva::FatalError("--seed takes a whole number from 0 to 4294967295");
    start.test_disk_seed = value;
  }
  if (auto cty = options.own.find("--cty"); cty != options.own.end()) start.country_file = cty->second;
  std::string mistake;
  std::optional<dorva::ShareChoice> choice = ShareOf(options, &mistake);
  if (!mistake.empty()) throw dorva::FatalError(mistake);
  // The link goes after the run, so that the program's end waits for what
  // is queued.
  std::unique_ptr<dorva::EntryStream> link;
  std::unique_ptr<dorva::SharedContest> share;
  if (choice) {
    std::string error;
    link = dorva::MakeRedisLink(choice->address, dorva::SharePasswordOf(options), &error, choice->station);
    if (!link) throw dorva::FatalError("--share: " + error);
    share = std::make_unique<dorva::SharedContest>(*link, choice->station);
    start.share = share.get();
  }
  return dorva::RunReports(platform, start);
}

std::string MistakeOf(const dorva::CommandLine& options) {
  std::string mistake;
  ShareOf(options, &mistake);
  return mistake;
}

}  // namespace

// A bad --share or --station is refused before the terminal is taken, as
// any other mistake on the command line.
int main(int argc, char** argv) {
  return dorva::RunProgram(argc, argv, "reports", dorva::kSuiteVersion, kOwnOptions, kCommands,
                           MistakeOf, Course);
}
