// The ADIF 3 file (.adi) of a log, the form logging and award programs
// exchange contacts in: a header naming the version, the program and the
// moment, then one record per contact, each field "<NAME:LENGTH>value" with
// the length counted in bytes, each record ended by <EOR>. Time-off records
// and deleted contacts are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/export_log.h"

namespace dorva {

inline constexpr const char* kAdifVersion = "3.1.4";
inline constexpr const char* kAdifProgramId = "DORVA CONTEST LOG";

// "<NAME:LENGTH>value" and a blank; nothing for an empty value.
std::string AdifField(std::string_view name, std::string_view value);

// The whole file; `timestamp` is the moment of writing, "YYYYMMDD HHMMSS"
// in UTC, and `version` the program's.
// A record holds only valid fields: a contact whose call is no call sign
// is left out, one whose date, time, band or mode is no valid value (or a
// mode ADIF has no name for) is written without that field, and a header
// call sign that is none is not written. Each is put in `problems` when it
// is given.
std::string AdifText(const ExportLog& log, std::string_view timestamp, std::string_view version,
                     std::vector<ExportProblem>* problems = nullptr);
// The same file handed to `output` as it is made, keeping none of the log;
// returns the number of records written.
int64_t WriteAdif(const ExportLog& log, std::string_view timestamp, std::string_view version,
                  const ExportOutput& output, std::vector<ExportProblem>* problems = nullptr);

// "YYYYMMDD HHMMSS" of seconds since 1970-01-01 00:00 UTC.
std::string AdifTimestamp(double seconds);

}  // namespace dorva
