// Which file, from which data directory, in which format.
#include "reports/export_command.h"

#include <array>

#include "common/records.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "platform/core/whole_file.h"
#include "reports/adif.h"

namespace dorva {

namespace {

// Writes the contact log as a Cabrillo or ADIF file, for the command line and for other callers.
// RunExportCommand turns the options into a format, paths and settings, then calls
// ExportDirectory, which reads the whole input, picks standard output or a file, and passes
// WriteExport a function that takes the bytes. Problems with the log do not stop the export: they
// are collected and reported afterwards, while unusable options and files end it with an
// exception.
struct CategoryOption {
  std::string_view option;
  std::string_view tag;
  std::string CabrilloCategories::*member;
};
// Each row ties an option to the tag CategoryMistake checks it under and the member that receives
// it, so a further category of this kind needs only a new row and the array's size.
constexpr std::array<CategoryOption, 4> kCategoryOptions = {{
    {"--category-operator", "OPERATOR", &CabrilloCategories::operators},
    {"--category-band", "BAND", &CabrilloCategories::band},
    {"--category-mode", "MODE", &CabrilloCategories::mode},
    {"--category-power", "POWER", &CabrilloCategories::power},
}};

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  // Upper-casing first makes the name case-blind: "adif" and "Adif" both match.
  std::string upper = Upper(name);
  if (upper == "CABRILLO") return ExportFormat::kCabrillo;
  if (upper == "ADIF") return ExportFormat::kAdif;
  return std::nullopt;
}

const char* ExportFileName(ExportFormat format) {
  return format == ExportFormat::kCabrillo ? kCabrilloName : kAdifName;
}

CabrilloCategories CategoriesOf(const CommandLine& options) {
  CabrilloCategories categories;
  for (const CategoryOption& category : kCategoryOptions) {
    auto given = options.own.find(category.option);
    // An option that was not given leaves its member as CabrilloCategories initialises it.
    if (given == options.own.end()) continue;
    if (std::optional<std::string> mistake = CategoryMistake(category.tag, given->second)) {
      throw FatalError(std::string(category.option) + ": " + *mistake);
    }
    // The value is checked as typed but stored in upper case, through the row's member pointer.
    categories.*category.member = Upper(given->second);
  }
  return categories;
}

int64_t WriteExport(ExportFormat format, const ExportLog& log, const ExportSettings& settings, double now,
                    const ExportOutput& output, std::vector<ExportProblem>* problems) {
  // The categories go into the Cabrillo file only and the time into the ADIF file only; the other
  // format ignores them.
  if (format == ExportFormat::kCabrillo) {
    return WriteCabrillo(log, settings.categories, "DORVA CONTEST LOG " + settings.version, output, problems);
  }
  return WriteAdif(log, AdifTimestamp(now), settings.version, output, problems);
}

int64_t ExportDirectory(ExportFormat format, const Drives& drives, const std::string& path,
                        const std::string& out_path, const ExportSettings& settings, double now,
                        std::ostream& out, std::vector<ExportProblem>* problems) {
  const std::string log_path = drives.FileIn(path, kContactLogName);
  const std::string header_path = drives.FileIn(path, kHeaderName);
  const std::string config_path = drives.FileIn(path, kConfigName);
  // The file written is never one the export reads, by whatever name or
  // link it is reached: writing it would lose the log.
  if (out_path != "-") {
    for (const std::string& in : {log_path, header_path, config_path}) {
      if (SameFile(out_path, in)) {
        // The wording tells the two cases apart: the same path gives "--output X is a file the
        // export reads", another name for it gives "--output X reaches Y, a file the export
        // reads".
        throw UsageError("--output " + out_path + (out_path == in ? " is" : " reaches " + in + ",") +
                         " a file the export reads: name another file");
      }
    }
  }
  // Both are read, or refused, before anything is written.
  ExportLog log = ReadExportLog(log_path, header_path, config_path);
  std::vector<ExportProblem> found;
  int64_t contacts = 0;
  // The text is written as it is made: to standard output at once, to a
  // file through a new file beside it that takes the old one's place only
  // when it is whole.
  if (out_path == "-") {
    contacts = WriteExport(format, log, settings, now, [&](std::string_view bytes) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }, &found);
    out.flush();
  } else {
    WriteResult result;
    std::optional<WholeFileWriter> file = WholeFileWriter::Begin(out_path, &result);
    if (file) {
      contacts = WriteExport(format, log, settings, now, [&](std::string_view bytes) { file->Append(bytes); }, &found);
      // Runs only if Begin succeeded. Otherwise `result` still holds Begin's reason, and the one
      // check below covers both failures.
      result = file->Commit();
    }
    if (!result.ok()) throw FatalError(out_path + " cannot be written: " + result.reason);
  }
  // Reached only when the output is done, so after an exception the caller's list is unchanged. A
  // caller that does not want the problems passes null.
  if (problems != nullptr) *problems = std::move(found);
  return contacts;
}

int RunExportCommand(HeadlessMachine& machine, const CommandLine& options, std::string_view version) {
  // `at` throws when the option is absent, so this function may be called only when --export was
  // given.
  const std::string& format_name = options.own.at("--export");
  std::optional<ExportFormat> format = ExportFormatNamed(format_name);
  if (!format) throw FatalError("--export takes cabrillo or adif, not '" + format_name + "'");
  auto path = options.own.find("--path");
  if (path == options.own.end()) throw FatalError("--export needs the data directory: --path DIR");
  ExportSettings settings{CategoriesOf(options), std::string(version)};
  auto output = options.own.find("--output");
  // Without --output the file goes into the data directory under the format's own name.
  const std::string out_path = output != options.own.end()
                                   ? output->second
                                   : machine.drives.FileIn(path->second, ExportFileName(*format));
  std::vector<ExportProblem> problems;
  int64_t contacts = ExportDirectory(*format, machine.drives, path->second, out_path, settings,
                                     machine.clock.Now(), machine.out, &problems);
  // With "-" the export itself goes to `machine.out`, and a count line there would end up inside
  // the exported text.
  if (out_path != "-") {
    machine.out << contacts << (contacts == 1 ? " contact" : " contacts") << " written to " << out_path
                << "\n";
  }
  if (problems.empty()) return 0;
  int64_t left_out = 0;
  for (const ExportProblem& problem : problems) {
    machine.err << ProblemText(problem) << "\n";
    // Records left out are added back, so the closing line is given the contacts written plus
    // those dropped.
    left_out += problem.record > 0 && problem.left_out ? 1 : 0;
  }
  machine.err << ProblemCountText(problems, contacts + left_out) << "\n";
  // The output has been written even so; the separate status lets a script tell this outcome from
  // a clean run, which returns 0.
  return kExportIncompleteStatus;
}

}  // namespace dorva
