// The report program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the reports' course on it.
// --path answers the first PATH screen.
#include <array>

#include "dorva/version.h"

#include "platform/program.h"
#include "reports/reports.h"

namespace {

constexpr std::array<dorva::ProgramOption, 1> kOwnOptions = {
    {{"--path", "DIR", "the data directory, answering the first PATH screen"}}};

int Course(dorva::Platform& platform, const dorva::CommandLine& options) {
  dorva::ReportsStart start;
  if (auto path = options.own.find("--path"); path != options.own.end()) start.path = path->second;
  return dorva::RunReports(platform, start);
}

}  // namespace

int main(int argc, char** argv) {
  return dorva::RunProgram(argc, argv, "reports", dorva::kSuiteVersion, kOwnOptions, Course);
}
