// The logger's whole state for one run: the settings decided at set-up, the
// current band and mode, the counts, the duplicate table and the loop's own
// fields. The main module owns one LoggerState and hands it to every module
// by reference; a test builds one in a line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/catalogue.h"
#include "platform/files.h"

namespace dorva {

inline constexpr const char* kVersionText = "E.8";

// The keys of the contacts of this run, entry i for the (i+1)-th record of
// the log. It grows with the log instead of stopping at a fixed size, and an
// entry is as wide as the key field of the contact record, so that the key
// of a 12-character call sign is kept whole and still found.
class DupeTable {
 public:
  static constexpr size_t kKeyWidth = 18;
  // Stores the key, without trailing blanks, in entry `index`.
  void Store(int64_t index, std::string_view key);
  // The entry without its trailing blanks; empty beyond the stored ones.
  std::string Entry(int64_t index) const;
  // The first entry below `count` equal to `key`, or -1.
  int64_t Find(std::string_view key, int64_t count) const;
  int64_t size() const { return static_cast<int64_t>(entries_.size()); }

 private:
  // Fixed slots keep the linear scan over a long log within the cache: the
  // key's characters, then its length in the last byte.
  using Slot = std::array<char, kKeyWidth + 1>;
  std::vector<Slot> entries_;
};

// Contacts per cell of the band/mode chart (band codes 4-18, the eight mode
// columns), with the cell last shown in the highlight.
struct ChartCounts {
  std::array<std::array<int64_t, 8>, 15> cells{};
  int last_band = 0;
  int last_mode = 0;
  int64_t current = 0;
};

struct LoggerState {
  // Set up at start (or restored).
  std::string data_dir;
  std::string printout = "";  // "Y" prints every contact
  std::string own_call;
  std::string contest;
  int generic = 0;  // 1 once a contest name was typed, and after a restoration
  std::string exch2_name;
  std::string exch3_name;
  std::string duping_rule;
  std::string dupe_check;  // "N" means duplicate checking is off
  int band_code = kFirstBand;
  std::string band_name = "23 Cm";
  int mode_code = 12;
  std::string mode_name = "VOICE";
  std::string extra_band_label = kInitialExtraBandLabel;
  std::string extra_mode_name = kInitialExtraModeName;
  std::string morse = "OFF";  // "ON" while Morse sending is on
  int64_t contact_count = 0;
  int64_t page_number = 1;
  int64_t print_line = 0;      // line counter of the printout page, 0 before the first
  bool print_continuation = false;  // set by a restoration
  int64_t elapsed_minutes = 0;
  int64_t elapsed_seconds = 0;
  double elapsed_start = 0;
  double elapsed_alarm = 86400;
  bool alarm_shown = false;  // "Elapsed  Time" blinks until the next call sign
  bool backup_failed = false;  // the operator quit without the backup asked for
  int64_t fd_multiplier = 1;
  std::string contest_date;  // "17 Sep 1991", the date every contact is stamped with
  DupeTable dupes;
  std::vector<std::string> multipliers;
  ChartCounts counts;
  int64_t voice_count = 0;

  // The loop's fields.
  std::string call_in_entry;
  std::string rcvd2, rcvd3;
  std::string prev_rcvd2, prev_rcvd3;
  std::string sent2, sent3;
  std::string template2, template3;
  std::string contact_time;  // HHMM
  std::string recent_line;
  int recent_shown = 0;
  std::string dupe_key;
  std::string multiplier_text;
  // A file error met away from the contact log; answered by the directory
  // dialogs at the next contact that is logged.
  FileOutcome file_error = FileOutcome::kOk;

  bool checking_dupes() const { return dupe_check != "N"; }
};

}  // namespace dorva
