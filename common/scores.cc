// Saturating arithmetic and the Field Day rule.
#include "common/scores.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "common/catalogue.h"

namespace dorva {

namespace {
constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
constexpr int kVoiceMode = kModeCodes[0];
}  // namespace

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return a > 0 ? kMost : -kMost;
  return std::clamp(sum, -kMost, kMost);
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return (a < 0) != (b < 0) ? -kMost : kMost;
  return std::clamp(product, -kMost, kMost);
}

int64_t FieldDayContactPoints(int mode_code, bool repeat) {
  if (repeat) return 0;
  return mode_code == kVoiceMode ? 1 : 2;
}

int64_t FieldDayScore(int64_t contact_points, int64_t multiplier, int64_t bonus) {
  return SaturatingAdd(SaturatingMul(contact_points, multiplier), bonus);
}

int64_t FieldDayTally::Add(std::string_view dupe_key, int mode_code) {
  while (!dupe_key.empty() && (dupe_key.back() == ' ' || dupe_key.back() == '\0')) dupe_key.remove_suffix(1);
  const bool repeat = !dupe_key.empty() && Seen(dupe_key);
  const int64_t points = FieldDayContactPoints(mode_code, repeat);
  points_ = SaturatingAdd(points_, points);
  return points;
}

std::string_view FieldDayTally::KeyAt(uint32_t place) const {
  const std::string& chunk = chunks_[place / kChunkBytes];
  const size_t at = place % kChunkBytes;
  return std::string_view(chunk).substr(at + 1, static_cast<unsigned char>(chunk[at]));
}

void FieldDayTally::Grow() {
  std::vector<uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  const size_t mask = slots_.size() - 1;
  for (uint64_t slot : old) {
    if (slot == 0) continue;
    size_t i = static_cast<size_t>(slot >> 32) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

bool FieldDayTally::Seen(std::string_view key) {
  // A key longer than a length byte holds is told apart by its first 255
  // characters; no stored key comes near that.
  key = key.substr(0, 255);
  if ((keys_ + 1) * 10 > slots_.size() * 7) Grow();
  const uint32_t hash = static_cast<uint32_t>(std::hash<std::string_view>()(key));
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (static_cast<uint32_t>(slot >> 32) == hash && KeyAt(static_cast<uint32_t>(slot) - 1) == key) return true;
  }
  if (chunks_.empty() || chunks_.back().size() + 1 + key.size() > kChunkBytes) {
    chunks_.emplace_back().reserve(kChunkBytes);
  }
  std::string& chunk = chunks_.back();
  const uint64_t place = (chunks_.size() - 1) * kChunkBytes + chunk.size();
  chunk.push_back(static_cast<char>(key.size()));
  chunk.append(key);
  slots_[i] = (uint64_t{hash} << 32) | (place + 1);
  ++keys_;
  return false;
}

namespace {

// A key without its trailing blanks and zero bytes, cut to the 255
// characters a FieldDayTally tells apart.
std::string_view TallyKey(std::string_view key) {
  while (!key.empty() && (key.back() == ' ' || key.back() == '\0')) key.remove_suffix(1);
  return key.substr(0, 255);
}

// A word: the hash's top 42 bits, the record number in 21 bits and whether
// the contact scores two points in the lowest bit, so that sorting the
// words brings equal hashes together in the order of the log.
constexpr int kRecordBits = 21;

}  // namespace

FieldDayTotal::FieldDayTotal(int64_t records, std::function<std::string(int64_t)> key_of)
    : key_of_(std::move(key_of)), as_words_(records <= kMostRecords) {
  const int64_t per_pass = as_words_ ? kPassWords * 9 / 10 : kPassKeys;
  passes_ = static_cast<int>(std::max<int64_t>(1, (records + per_pass - 1) / per_pass));
  // The words of a pass: its share of the log and a margin for the spread
  // of the hashes; a pass that fills them settles its repeats, and grows
  // them only when that frees too few.
  if (as_words_) capacity_ = static_cast<size_t>(std::max<int64_t>(records, 0) / passes_ * 21 / 20 + 1024);
}

void FieldDayTotal::Add(int64_t record, std::string_view dupe_key, int mode_code) {
  const int64_t points = FieldDayContactPoints(mode_code, false);
  dupe_key = TallyKey(dupe_key);
  // An empty key repeats nothing and is never repeated: it scores on the
  // first pass.
  if (dupe_key.empty()) {
    if (pass_ == 0) points_ = SaturatingAdd(points_, points);
    return;
  }
  const uint64_t hash = static_cast<uint64_t>(std::hash<std::string_view>()(dupe_key));
  // The part of a key is taken from the bits below those a word keeps.
  if (passes_ > 1 && static_cast<int>((hash & ((uint64_t{1} << (64 - 42)) - 1)) % static_cast<uint64_t>(passes_)) != pass_) {
    return;
  }
  if (!as_words_) {
    points_ = SaturatingAdd(points_, tally_.Add(dupe_key, mode_code));
    return;
  }
  if (words_.capacity() < capacity_) words_.reserve(capacity_);
  if (words_.size() == capacity_) {
    Settle();
    if (words_.size() > capacity_ - capacity_ / 8) {
      capacity_ += capacity_ / 4;
      words_.reserve(capacity_);
    }
  }
  points_ = SaturatingAdd(points_, points);
  words_.push_back((hash >> (64 - 42)) << (kRecordBits + 1) | static_cast<uint64_t>(record) << 1 |
                   (points == 2 ? 1u : 0u));
}

namespace {

// Sorts the words in place, the same as std::sort: a first step puts them
// in buckets of their top bits (the hash's, spread evenly), moving each
// word about once, and each small bucket is then sorted alone.
void SortWords(std::vector<uint64_t>& words) {
  constexpr int kBits = 11;
  constexpr size_t kBuckets = size_t{1} << kBits;
  if (words.size() < 4 * kBuckets) {
    std::sort(words.begin(), words.end());
    return;
  }
  auto bucket = [](uint64_t word) { return static_cast<size_t>(word >> (64 - kBits)); };
  std::vector<size_t> next(kBuckets + 1, 0), end(kBuckets, 0);
  for (uint64_t word : words) ++next[bucket(word) + 1];
  for (size_t b = 0; b < kBuckets; ++b) {
    next[b + 1] += next[b];
    end[b] = next[b + 1];
  }
  for (size_t b = 0; b < kBuckets; ++b) {
    while (next[b] < end[b]) {
      uint64_t word = words[next[b]];
      size_t to = bucket(word);
      // Each word taken is put into its own bucket, the word there taken next.
      while (to != b) {
        std::swap(word, words[next[to]++]);
        to = bucket(word);
      }
      words[next[b]++] = word;
    }
  }
  size_t first = 0;
  for (size_t b = 0; b < kBuckets; ++b) {
    std::sort(words.begin() + static_cast<std::ptrdiff_t>(first), words.begin() + static_cast<std::ptrdiff_t>(end[b]));
    first = end[b];
  }
}

}  // namespace

void FieldDayTotal::Settle() {
  SortWords(words_);
  auto hash_of = [](uint64_t word) { return word >> (kRecordBits + 1); };
  auto record_of = [](uint64_t word) { return static_cast<int64_t>(word >> 1 & ((uint64_t{1} << kRecordBits) - 1)); };
  // The words of the runs of equal hashes are settled a batch at a time:
  // the keys of a batch are asked for in the order of the log, so that a
  // reader that reads the log a block at a time reads each block about
  // once, and are kept in one text while the batch is settled.
  constexpr size_t kBatchWords = size_t{1} << 15;
  std::vector<bool> repeat(words_.size(), false);
  // Each run of the batch: its first and end place, and the number in the
  // batch of its first word; the words of a run are numbered in a row.
  struct Run {
    size_t first, end, number;
  };
  std::vector<Run> runs;
  std::vector<uint64_t> asked;  // a record number, and the number of its word in the batch
  std::vector<std::pair<uint32_t, uint32_t>> spans;  // by number: where its key is in `keys`
  std::string keys;
  std::vector<std::string_view> seen;  // the keys of one run
  auto settle_batch = [&] {
    std::sort(asked.begin(), asked.end());
    spans.assign(asked.size(), {0, 0});
    keys.clear();
    for (uint64_t entry : asked) {
      const std::string stored = key_of_(static_cast<int64_t>(entry >> 32));
      const std::string_view key = TallyKey(stored);
      spans[entry & 0xFFFFFFFFu] = {static_cast<uint32_t>(keys.size()), static_cast<uint32_t>(key.size())};
      keys.append(key);
    }
    for (const Run& run : runs) {
      // The run's contacts in the order of the log: each whose key an
      // earlier one of them holds is a repeat.
      seen.clear();
      for (size_t k = run.first; k < run.end; ++k) {
        const auto [at, size] = spans[run.number + (k - run.first)];
        const std::string_view key = std::string_view(keys).substr(at, size);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
          repeat[k] = true;
          points_ -= (words_[k] & 1) != 0 ? 2 : 1;
        } else {
          seen.push_back(key);
        }
      }
    }
    runs.clear();
    asked.clear();
  };
  for (size_t first = 0; first < words_.size();) {
    size_t end = first + 1;
    while (end < words_.size() && hash_of(words_[end]) == hash_of(words_[first])) ++end;
    if (end - first > 1) {
      runs.push_back({first, end, asked.size()});
      for (size_t k = first; k < end; ++k) {
        asked.push_back(static_cast<uint64_t>(record_of(words_[k])) << 32 | asked.size());
      }
      if (asked.size() >= kBatchWords) settle_batch();
    }
    first = end;
  }
  settle_batch();
  size_t kept = 0;
  for (size_t k = 0; k < words_.size(); ++k) {
    if (!repeat[k]) words_[kept++] = words_[k];
  }
  words_.resize(kept);
}

void FieldDayTotal::EndPass() {
  if (as_words_) {
    Settle();
    words_.clear();
    words_.shrink_to_fit();
  } else {
    tally_ = FieldDayTally();
  }
  ++pass_;
}

}  // namespace dorva
