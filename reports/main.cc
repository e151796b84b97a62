// The report program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the reports' course on it.
// --path answers the first PATH screen.
#include <array>

#include "dorva/version.h"

#include "platform/files.h"
#include "platform/program.h"
#include "reports/reports.h"

namespace {

constexpr std::array<dorva::ProgramOption, 1> kOwnOptions = {
    {{"--path", "DIR", "the data directory, answering the first PATH screen"}}};

int Course(dorva::Platform& platform, const dorva::CommandLine& options) {
  dorva::ReportsStart start;
  // Beside the program as installed, wherever that is; where the build
  // meant to install it; the source tree of the build.
  std::string folder = dorva::RunningProgramFolder();
  if (!folder.empty()) start.document_folders.push_back(folder + "/" + DORVA_DOCUMENTS_BESIDE);
  start.document_folders.push_back(DORVA_DOCUMENTS_INSTALLED);
  start.document_folders.push_back(DORVA_DOCUMENTS_SOURCE);
  if (auto path = options.own.find("--path"); path != options.own.end()) start.path = path->second;
  return dorva::RunReports(platform, start);
}

}  // namespace

int main(int argc, char** argv) {
  return dorva::RunProgram(argc, argv, "reports", dorva::kSuiteVersion, kOwnOptions, Course);
}
