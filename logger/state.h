// The logger's whole state for one run: the settings decided at set-up, the
// current band and mode, the counts, the duplicate table and the loop's own
// fields. The main module owns one LoggerState and hands it to every module
// by reference; a test builds one in a line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/catalogue.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace dorva {

inline constexpr const char* kVersionText = "E.8";

// The keys of the contacts of this run, entry i for the (i+1)-th record of
// the log. It grows with the log instead of stopping at a fixed size, and an
// entry is as wide as the key field of the contact record, so that the key
// of a 12-character call sign is kept whole and still found. A hash index
// beside the entries finds a key in constant time: each distinct key has one
// bucket and a ring of its entries in ascending order, so the first match
// below a count is the ring's first entry when that lies below it.
class DupeTable {
 public:
  static constexpr size_t kKeyWidth = 18;
  // Stores the key, without trailing blanks, in entry `index`; entries
  // skipped on the way there are empty.
  void Store(int64_t index, std::string_view key);
  // Stores keys[i] in entry size() + i: a block of records of a restoration.
  // The buckets are fetched ahead of their keys, which makes filling a long
  // table several times faster than storing key by key.
  void Append(std::span<const std::string_view> keys);
  // Makes room for `entries` entries at once, as a restoration knows how
  // many records it will store.
  void Reserve(int64_t entries);
  // The entry without its trailing blanks; empty beyond the stored ones.
  std::string Entry(int64_t index) const;
  // The first entry below `count` equal to `key`, or -1.
  int64_t Find(std::string_view key, int64_t count) const;
  int64_t size() const { return static_cast<int64_t>(entries_.size()); }

 private:
  // Fixed slots keep the entries compact: the key's characters, then its
  // length in the last byte.
  using Slot = std::array<char, kKeyWidth + 1>;
  // One distinct key: the last entry of its ring, and the low half of the
  // key's hash, so that probing rarely reads an entry and the index can grow
  // without reading them.
  struct Bucket {
    int32_t last = -1;  // -1: an empty bucket
    uint32_t hash = 0;
  };
  static std::string_view KeyOf(const Slot& slot) {
    return std::string_view(slot.data(), static_cast<size_t>(slot[kKeyWidth]));
  }
  // The bucket holding `key`, or the empty bucket where it would go.
  size_t BucketOf(std::string_view key, uint32_t hash) const;
  int32_t NewEntry(std::string_view key);
  void Link(int32_t index, uint32_t hash);
  void Unlink(int32_t index);
  void EraseBucket(size_t at);
  void ReserveBuckets(int64_t keys);
  void Rehash(size_t buckets);

  std::vector<Slot> entries_;
  // The next entry of the same key in ascending order; the last entry of a
  // ring leads back to its first.
  std::vector<int32_t> next_;
  std::vector<Bucket> buckets_;  // open addressing, a power of two in size
  size_t used_buckets_ = 0;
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
  // The lock on the data directory's contact log, held from the directory
  // screen to the end of the run; it moves with the directory.
  FileLock log_lock;

  bool checking_dupes() const { return dupe_check != "N"; }
};

}  // namespace dorva
