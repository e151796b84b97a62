// The report program from start to end on a given machine: the title, the
// PATH (asked, or given on the command line) and the ring of menu pages
// until the user quits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/platform.h"
#include "reports/export_log.h"

namespace dorva {

class SharedContest;

inline constexpr const char* kReportsVersionText = "E.3";

struct ReportsStart {
  // Answers the first PATH screen when given.
  std::optional<std::string> path;
  // Where the documents are looked for after the PATH, in order.
  std::vector<std::string> document_folders;
  // Fixes the test disk's random seed.
  std::optional<uint32_t> test_disk_seed;
  // The country file of the lookup screen, in place of the installed one.
  std::optional<std::string> country_file;
  // The Cabrillo categories and the program's version of the exports.
  ExportSettings export_settings = {};
  // The position of a shared contest whose log the first PATH holds.
  SharedContest* share = nullptr;
};

// The title screen, with the maker's line, until a key is pressed.
void ReportsTitleScreen(Platform& platform);

// Returns the program's exit status.
int RunReports(Platform& platform, const ReportsStart& start);

}  // namespace dorva
