// The score arithmetic both programs share: sums and products held at the
// largest figure an int64_t keeps instead of wrapping, and the Field Day
// rule, the one the logger shows after every contact, the summary sheet
// prints and the Cabrillo file claims: a point for a VOICE contact, two for
// CODE and every data mode, nothing for a contact that repeats an earlier
// one's duplicate key, and the points times the header's multiplier.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// a + b and a * b, held at the largest magnitude an int64_t keeps instead of
// wrapping.
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingMul(int64_t a, int64_t b);

// The points of one Field Day contact on a mode code: 1 for VOICE, 2 for
// CODE, RTTY, PACK, SSTV, ASCII, AMTOR and the extra mode alike. A contact
// that repeats the duplicate key of an earlier contact of the log (one
// logged with the duplicate check switched off) scores nothing.
int64_t FieldDayContactPoints(int mode_code, bool repeat);

// contact points x multiplier + bonus, held as above.
int64_t FieldDayScore(int64_t contact_points, int64_t multiplier, int64_t bonus);

// The Field Day points of a log read from its first record on, for a
// report that reads the whole log: the keys already scored are kept, so a
// repeat is known at once. Time-off records and deleted contacts are no
// contacts; the caller leaves them out, and a key one of them holds is no
// earlier contact. An empty key repeats nothing: nothing shows which
// station it was.
class FieldDayTally {
 public:
  // Adds the next contact of the log, its key as stored (trailing blanks
  // are no part of it); returns the points it scores.
  int64_t Add(std::string_view dupe_key, int mode_code);
  int64_t points() const { return points_; }

 private:
  // Whether `key` was inserted before; inserts it when not.
  bool Seen(std::string_view key);
  void Grow();
  std::string_view KeyAt(uint32_t place) const;

  // The keys scored, each its length in one byte and its text, packed into
  // chunks that are never moved, and a table of open addressing whose slots
  // hold a key's hash (high 32 bits) and its place in the chunks plus one
  // (low 32 bits; 0 for an empty slot): a million keys take about 27 MB, a
  // third of a set of strings, and no allocation per key.
  static constexpr size_t kChunkBytes = size_t{1} << 20;
  std::vector<std::string> chunks_;
  std::vector<uint64_t> slots_;
  size_t keys_ = 0;
  int64_t points_ = 0;
};

// The Field Day points of a whole log, the same as a FieldDayTally's, for a
// report that needs the sum alone, in a memory of a few megabytes at any
// length of log. The keys are parted by their hash among passes over the
// log, about one pass per kPassWords records; on each pass every contact of
// the log is added again, and only those of the pass's part are kept, each
// as one word: its key's hash, its record number and its points. A repeat is
// found by sorting the words; two contacts whose hashes agree are compared
// by their keys, read back from the log (asked for in its order, a batch of
// them at a time), so the sum is exact whatever the hashes do. A log longer than the record numbers a word holds keeps the
// keys of each part in a FieldDayTally instead, a smaller part a pass.
class FieldDayTotal {
 public:
  // The record numbers a word holds.
  static constexpr int64_t kMostRecords = (int64_t{1} << 21) - 1;
  // The words a pass is meant to keep (4.8 MB), and the keys of a pass of a
  // longer log.
  static constexpr int64_t kPassWords = 600'000;
  static constexpr int64_t kPassKeys = 100'000;
  // The total of a log of `records` records; `key_of` gives the key of a
  // record added, as stored.
  FieldDayTotal(int64_t records, std::function<std::string(int64_t record)> key_of);
  // The passes the total takes, and the one under way (from 0).
  int passes() const { return passes_; }
  int pass() const { return pass_; }
  // Adds the contact of record `record` (ascending from call to call on each
  // pass, the same contacts on every pass), its key as stored.
  void Add(int64_t record, std::string_view dupe_key, int mode_code);
  // Ends the pass under way.
  void EndPass();
  // The points of the contacts added, each repeat's taken off, once the
  // last pass has ended.
  int64_t points() const { return points_; }

 private:
  // Sorts the words and drops each repeat, taking off its points.
  void Settle();

  std::function<std::string(int64_t)> key_of_;
  bool as_words_ = true;
  int passes_ = 1;
  int pass_ = 0;
  size_t capacity_ = 0;
  std::vector<uint64_t> words_;
  FieldDayTally tally_;
  int64_t points_ = 0;
};

}  // namespace dorva
