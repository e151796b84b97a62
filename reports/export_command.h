// The log exported for a contest sponsor or another logging program:
//   reports --path DIR --export cabrillo|adif [--output FILE]
// writes the Cabrillo or ADIF file of the log in DIR without the screens,
// by default into DIR itself, where the conversion menu writes it too.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/drives.h"
#include "platform/core/headless.h"
#include "reports/cabrillo.h"
#include "reports/export_log.h"

namespace dorva {

enum class ExportFormat { kCabrillo, kAdif };

// "cabrillo" or "adif", in any case.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
// The file an export writes in the data directory: DORVA-5.CBR or DORVA-5.ADI.
const char* ExportFileName(ExportFormat format);

// The categories of --category-operator, --category-band, --category-mode
// and --category-power; a value that is none of the tag's is a FatalError.
CabrilloCategories CategoriesOf(const CommandLine& options);

// The status of an export that wrote its file but left contacts out, or
// wrote some without a field, because what is stored is no valid value.
inline constexpr int kExportIncompleteStatus = 3;

// Writes the text of the log in `format` to `output` as it is made, and
// returns the number of contacts written; `now` (seconds since 1970 UTC)
// stamps the ADIF header. What could not be written validly goes into
// `problems` when it is given.
int64_t WriteExport(ExportFormat format, const ExportLog& log, const ExportSettings& settings, double now,
                    const ExportOutput& output, std::vector<ExportProblem>* problems = nullptr);

// Exports the log of the data directory `path` into `out_path`, or onto
// `out` when `out_path` is "-"; returns the number of contacts written. The
// file is replaced whole. A log or header that is missing, or a file that
// cannot be written, is a FatalError; an `out_path` that reaches one of the
// data files read is a UsageError, and nothing is written.
int64_t ExportDirectory(ExportFormat format, const Drives& drives, const std::string& path,
                        const std::string& out_path, const ExportSettings& settings, double now,
                        std::ostream& out, std::vector<ExportProblem>* problems = nullptr);
// Of ExportDirectory: a log or header that is there but cannot be read is an
// UnreadableInput (a FatalError too), and nothing is written; `problems`,
// when given, gets the records it left out or wrote without a field.

// The --export command. A missing --path, an unknown format, a log or
// header that is missing or cannot be read, or a file that cannot be
// written ends it with a FatalError, whose message names the cause; on
// success it says on `machine.out` what it wrote. The records it could not
// export validly are told on `machine.err`, one a line, then their count,
// and the status is then kExportIncompleteStatus.
int RunExportCommand(HeadlessMachine& machine, const CommandLine& options, std::string_view version);

}  // namespace dorva
