// The Cabrillo 3.0 file of a log, the form contest sponsors take entries
// in: the header tags of the station and its categories, one QSO: line per
// contact in the columns of the contest's template, and END-OF-LOG:. Time-off
// records and deleted contacts are left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/export_log.h"

namespace dorva {

// Why `value` is no CATEGORY-`tag` value ("OPERATOR", "BAND", "MODE",
// "POWER"), naming the values there are; nullopt for a good one. The values
// are compared in upper case.
std::optional<std::string> CategoryMistake(std::string_view tag, std::string_view value);

// The whole file; its lines end in CR LF. `created_by` names the program.
// A QSO: line holds every field valid: a contact whose call, date, time or
// band is no valid value, or that has no mode, is left out, and so is a
// header call sign that is none. Each is put in `problems` when it is given.
std::string CabrilloText(const ExportLog& log, const CabrilloCategories& categories,
                         std::string_view created_by, std::vector<ExportProblem>* problems = nullptr);
// The same file handed to `output` as it is made, reading the log twice (a
// Field Day log of more than about 540,000 contacts once more for each
// further part of the keys its claim is worked out in) and keeping none of
// it; returns the number of QSO: lines.
int64_t WriteCabrillo(const ExportLog& log, const CabrilloCategories& categories, std::string_view created_by,
                      const ExportOutput& output, std::vector<ExportProblem>* problems = nullptr);

}  // namespace dorva
