// The few values the reports program keeps for its whole run: the PATH of
// the data files, the contest chosen on a SUBMISSIONS page and the last
// answers of the band and mode pickers. Every report and utility opens the
// data files itself from the PATH.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/contests.h"
#include "platform/core/drives.h"
#include "reports/export_log.h"

namespace dorva {

class SharedContest;

// The contest an entry of a SUBMISSIONS page chooses: a named contest of
// the contest table, or the generic contest, a contest of the operator's
// own, which has no row there.
class ChosenContest {
 public:
  constexpr ChosenContest(ContestId id) : id_(id) {}
  static constexpr ChosenContest Generic() { return ChosenContest(); }

  // The named contest; none for the generic one.
  constexpr std::optional<ContestId> id() const { return id_; }
  // The number the summary sheets and their forms know the contest by.
  constexpr int summary_form() const { return id_ ? ContestOf(*id_).summary_form : kGenericSummaryForm; }

  friend constexpr bool operator==(const ChosenContest&, const ChosenContest&) = default;

 private:
  constexpr ChosenContest() = default;
  std::optional<ContestId> id_;
};

struct ReportsSession {
  // The data directory as typed; never empty, never ending in a blank.
  std::string path;
  // The contest chosen on a SUBMISSIONS page; none whenever such a page is
  // drawn.
  std::optional<ChosenContest> contest;
  std::string band_text;  // "20 Mtr"
  std::string mode_text;  // "CW"
  // Where the documents are looked for after the PATH, in order.
  std::vector<std::string> document_folders;
  // The test disk's random seed when a run must be repeatable; else the
  // time of day.
  std::optional<uint32_t> test_disk_seed;
  // The Cabrillo categories and the program's version of the exports.
  ExportSettings export_settings;
  // The country file of the lookup screen when one is named; else the
  // installed one, if any.
  std::optional<std::string> country_file;
  // The position of a shared contest, none without --share; it is the
  // position of the run's first PATH, so only the contact editor's
  // corrections in that directory go to the contest's stream.
  SharedContest* share = nullptr;
  std::string share_path;

  // The file `name` of the data directory, mapped as both programs map it.
  std::string FileOf(const Drives& drives, std::string_view name) const {
    return drives.FileIn(path, name);
  }
};

}  // namespace dorva
