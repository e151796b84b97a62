// What the printed sheets of the log read before they print: the contest
// header, the printer codes of the configuration and the contact log, each
// read as empty when missing and never created. A header that was never
// written reads as blanks, so its fields print as blank fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/contact_log_reader.h"
#include "common/records.h"
#include "common/station_config.h"
#include "platform/core/files.h"
#include "platform/core/platform.h"
#include "reports/session.h"

namespace dorva {

struct SheetData {
  ContestHeader header;
  StationConfig config;
  std::optional<RecordFile> log;
  // A contact log that is there but cannot be read, or is longer than any
  // contact log: its path and why, for the notice; `log` is then empty and
  // nothing is printed or written from it.
  std::string unreadable_path;
  std::string unreadable_why;

  // The records of the log: its length / 87 rounded to the nearest whole
  // number, a torn last record read with zero bytes for what is missing.
  int64_t count() const { return log ? log->Count() : 0; }
  // The log's records a block at a time; nothing when there is no log.
  std::optional<ContactLogReader> Reader() const;
};

SheetData ReadSheetData(const Platform& platform, const ReportsSession& session);

// Blanks alone removed, as the sheets compare and print the stored texts;
// a zero byte is no blank.
std::string_view TrimBlanksRight(std::string_view text);
std::string_view TrimBlanksLeft(std::string_view text);

}  // namespace dorva
