// The --export command: which file, from which data directory, in which
// format.
#include "reports/export_command.h"

#include "common/text.h"
#include "platform/files.h"

namespace dorva {

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  std::string upper = Upper(name);
  if (upper == "CABRILLO") return ExportFormat::kCabrillo;
  if (upper == "ADIF") return ExportFormat::kAdif;
  return std::nullopt;
}

int RunExportCommand(HeadlessMachine&, const CommandLine& options) {
  const std::string& format_name = options.own.at("--export");
  if (!ExportFormatNamed(format_name)) {
    throw FatalError("--export takes cabrillo or adif, not '" + format_name + "'");
  }
  if (options.own.find("--path") == options.own.end()) {
    throw FatalError("--export needs the data directory: --path DIR");
  }
  // The writers of the two formats come next.
  throw FatalError("--export " + format_name + " is not built yet");
}

}  // namespace dorva
