// The log exported for a contest sponsor or another logging program, from
// the command line and without the screens:
//   reports --path DIR --export cabrillo|adif [--output FILE]
// writes the Cabrillo or ADIF file of the log in DIR, by default into DIR
// itself beside the converted data of the conversion menu.
#pragma once

#include <optional>
#include <string_view>

#include "platform/command_line.h"
#include "platform/headless.h"

namespace dorva {

enum class ExportFormat { kCabrillo, kAdif };

// "cabrillo" or "adif", in any case.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// The --export command. A missing --path, an unknown format or a file that
// cannot be written ends it with a FatalError, whose message names the cause.
int RunExportCommand(HeadlessMachine& machine, const CommandLine& options);

}  // namespace dorva
