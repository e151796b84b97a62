// The data of the printed sheets, read without creating anything.
#include "reports/sheet_data.h"

#include <algorithm>

#include "common/log_files.h"

namespace dorva {

namespace {

// Gathers header, configuration and log into one SheetData for a sheet to print from, and trims
// stored texts by blanks alone.
void ZerosAsBlanks(std::string& field) { std::replace(field.begin(), field.end(), '\0', ' '); }

}  // namespace

std::optional<ContactLogReader> SheetData::Reader() const {
  if (!log) return std::nullopt;
  return std::optional<ContactLogReader>(std::in_place, *log, log->Count(), ContactLogReader::kBlockRecords);
}

SheetData ReadSheetData(const Platform& platform, const ReportsSession& session) {
  SheetData data;
  data.header = ReadHeaderFile(session.FileOf(platform.drives, kHeaderName));
  // The blank trimmers stop at a zero byte, so a header field "AB\0\0" must become "AB  " before
  // it can trim to "AB".
  for (const auto& field : kHeaderLayout) ZerosAsBlanks(field.field(data.header));
  data.config = ReadConfigFile(session.FileOf(platform.drives, kConfigName));
  const std::string log_path = session.FileOf(platform.drives, kContactLogName);
  data.log = OpenContactLogForReading(log_path, &data.unreadable_why);
  // The path is set only along with a reason, so both stay empty for a log that is merely missing.
  if (!data.unreadable_why.empty()) data.unreadable_path = log_path;
  return data;
}

// The result is a view into the caller's text, which must outlive it; all blanks give an empty
// view.
std::string_view TrimBlanksRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanksLeft(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace dorva
