// The duplicate table of the run: the entries as the log holds them, and a
// hash index of linear probing over them with one bucket per distinct key.
#include "logger/dupe_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/memory_advice.h"

namespace dorva {

namespace {

// The key's bytes read as three words, zero past its end, each multiplied
// by its own odd constant, with its length; then a mix that spreads every
// bit into the low ones that choose the bucket. The words multiply side by
// side, where a byte-at-a-time hash waits on one multiplication per byte.
// A key is at most kKeyWidth long, so the words take all of it.
// The `n` bytes at `p` (at most eight) as a word, zero past them: loads of
// fixed size that overlap, setting the bytes they share to the same values.
uint64_t WordOf(const char* p, size_t n) {
  uint64_t word = 0;
  if (n >= 8) {
    std::memcpy(&word, p, 8);
  } else if (n >= 4) {
    uint32_t low = 0, high = 0;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    word = low | (static_cast<uint64_t>(high) << (8 * (n - 4)));
  } else if (n > 0) {
    word = static_cast<uint64_t>(static_cast<unsigned char>(p[0])) |
           static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << (8 * (n / 2)) |
           static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << (8 * (n - 1));
  }
  return word;
}

uint32_t HashOf(std::string_view key) {
  static_assert(DupeTable::kKeyWidth <= 3 * sizeof(uint64_t));
  const size_t n = std::min(key.size(), 3 * sizeof(uint64_t));
  const uint64_t w0 = WordOf(key.data(), std::min<size_t>(n, 8));
  const uint64_t w1 = n > 8 ? WordOf(key.data() + 8, std::min<size_t>(n - 8, 8)) : 0;
  const uint64_t w2 = n > 16 ? WordOf(key.data() + 16, n - 16) : 0;
  uint64_t hash = key.size();
  hash ^= w0 * 0x9e3779b97f4a7c15ull;
  hash ^= std::rotl(w1 * 0xc2b2ae3d27d4eb4full, 21);
  hash ^= std::rotl(w2 * 0x165667b19e3779f9ull, 42);
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ull;
  hash ^= hash >> 33;
  return static_cast<uint32_t>(hash);
}

// The key without trailing blanks, cut to the width of an entry.
std::string_view EntryKey(std::string_view key) {
  key = key.substr(0, std::min(key.size(), DupeTable::kKeyWidth));
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
  return key;
}

}  // namespace

size_t DupeTable::BucketOf(std::string_view key, uint32_t hash) const {
  const size_t mask = buckets_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Bucket& bucket = buckets_[at];
    if (bucket.last < 0) return at;
    if (bucket.hash == hash && KeyOf(entries_[static_cast<size_t>(bucket.last)]) == key) return at;
  }
}

void DupeTable::Rehash(size_t buckets) {
  std::vector<Bucket> old = std::move(buckets_);
  buckets_.clear();
  buckets_.reserve(buckets);
  AdviseHugePages(buckets_.data(), buckets * sizeof(Bucket));
  buckets_.assign(buckets, Bucket{});
  const size_t mask = buckets - 1;
  for (const Bucket& bucket : old) {
    if (bucket.last < 0) continue;
    size_t at = bucket.hash & mask;
    while (buckets_[at].last >= 0) at = (at + 1) & mask;
    buckets_[at] = bucket;
  }
}

// Enough buckets that `keys` distinct keys keep the index at most half full.
void DupeTable::ReserveBuckets(int64_t keys) {
  size_t buckets = buckets_.empty() ? 1024 : buckets_.size();
  while (buckets < 2 * static_cast<size_t>(keys)) buckets *= 2;
  if (buckets != buckets_.size()) Rehash(buckets);
}

void DupeTable::Reserve(int64_t entries) {
  if (entries <= 0 || entries >= INT32_MAX) return;
  entries_.reserve(static_cast<size_t>(entries));
  next_.reserve(static_cast<size_t>(entries));
  // Advised before they are first written, which is when pages are given.
  AdviseHugePages(entries_.data() + entries_.size(), (entries_.capacity() - entries_.size()) * sizeof(Slot));
  AdviseHugePages(next_.data() + next_.size(), (next_.capacity() - next_.size()) * sizeof(int32_t));
  ReserveBuckets(entries);
}

// Puts entry `index`, whose key has `hash`, into the ring of its key; true
// when an entry below it already held the key.
bool DupeTable::Link(int32_t index, uint32_t hash) {
  if (2 * (used_buckets_ + 1) > buckets_.size()) ReserveBuckets(static_cast<int64_t>(used_buckets_) + 1);
  Bucket& bucket = buckets_[BucketOf(KeyOf(entries_[static_cast<size_t>(index)]), hash)];
  int32_t* next = next_.data();
  if (bucket.last < 0) {
    bucket = {index, hash};
    next[index] = index;
    ++used_buckets_;
    return false;
  }
  const bool below = next[bucket.last] < index;  // the ring's first entry
  // After the entry that precedes it in the ring: the last one for a new
  // last entry (the usual case) or a new first one, else the last one below
  // it. The walk ends, since the last entry lies above `index`.
  int32_t before = bucket.last;
  if (index < bucket.last) {
    while (next[before] < index) before = next[before];
  }
  next[index] = next[before];
  next[before] = index;
  if (index > bucket.last) bucket.last = index;
  return below;
}

// Takes entry `index` out of the ring of its key; a ring left empty frees
// its bucket.
void DupeTable::Unlink(int32_t index) {
  std::string_view key = KeyOf(entries_[static_cast<size_t>(index)]);
  size_t at = BucketOf(key, HashOf(key));
  Bucket& bucket = buckets_[at];
  int32_t* next = next_.data();
  if (next[index] == index) {
    EraseBucket(at);
    return;
  }
  int32_t before = index;
  while (next[before] != index) before = next[before];
  next[before] = next[index];
  if (bucket.last == index) bucket.last = before;
}

// Empties a bucket and moves later buckets of its probe run back into the
// gap, so that every key stays reachable from its home bucket.
void DupeTable::EraseBucket(size_t at) {
  const size_t mask = buckets_.size() - 1;
  buckets_[at] = Bucket{};
  --used_buckets_;
  for (size_t next = (at + 1) & mask; buckets_[next].last >= 0; next = (next + 1) & mask) {
    size_t home = buckets_[next].hash & mask;
    // The bucket stays when its home lies after the gap, up to and including
    // its own place (cyclically); otherwise it moves into the gap.
    bool stays = at <= next ? (home > at && home <= next) : (home > at || home <= next);
    if (stays) continue;
    buckets_[at] = buckets_[next];
    buckets_[next] = Bucket{};
    at = next;
  }
}

int32_t DupeTable::NewEntry(std::string_view key) {
  Slot& slot = entries_.emplace_back();
  // The key in loads of fixed size, which need no call: from eight
  // characters on, two words that overlap, then what lies past sixteen.
  const size_t n = std::min(key.size(), kKeyWidth);
  if (n >= 8) {
    std::memcpy(slot.data(), key.data(), 8);
    std::memcpy(slot.data() + std::min<size_t>(n, 16) - 8, key.data() + std::min<size_t>(n, 16) - 8, 8);
    for (size_t i = 16; i < n; ++i) slot[i] = key[i];
  } else {
    for (size_t i = 0; i < n; ++i) slot[i] = key[i];
  }
  slot[kKeyWidth] = static_cast<char>(n);
  next_.push_back(-1);
  return static_cast<int32_t>(entries_.size() - 1);
}

void DupeTable::Store(int64_t index, std::string_view key) {
  if (index < 0 || index >= INT32_MAX) return;
  key = EntryKey(key);
  // Every entry is in the index: the ones skipped on the way are empty keys.
  while (size() < index) Link(NewEntry(""), HashOf(""));
  const int32_t at = static_cast<int32_t>(index);
  if (index == size()) {
    NewEntry(key);
  } else {
    Unlink(at);
    Slot& slot = entries_[static_cast<size_t>(at)];
    slot.fill(0);
    std::memcpy(slot.data(), key.data(), key.size());
    slot[kKeyWidth] = static_cast<char>(key.size());
  }
  Link(at, HashOf(key));
}

void DupeTable::Append(std::span<const std::string_view> keys, std::vector<bool>* held_before) {
  constexpr size_t kAhead = 8;
  if (held_before != nullptr) held_before->assign(keys.size(), false);
  if (keys.empty() || size() + static_cast<int64_t>(keys.size()) >= INT32_MAX) return;
  ReserveBuckets(static_cast<int64_t>(used_buckets_ + keys.size()));
  std::vector<uint32_t> hashes(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) hashes[i] = HashOf(EntryKey(keys[i]));
  const size_t mask = buckets_.size() - 1;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i + kAhead < keys.size()) __builtin_prefetch(&buckets_[hashes[i + kAhead] & mask]);
    const bool below = Link(NewEntry(EntryKey(keys[i])), hashes[i]);
    if (held_before != nullptr) (*held_before)[i] = below;
  }
}

std::string DupeTable::Entry(int64_t index) const {
  if (index < 0 || index >= size()) return "";
  return std::string(KeyOf(entries_[static_cast<size_t>(index)]));
}

int64_t DupeTable::Find(std::string_view key, int64_t count) const {
  if (key.size() > kKeyWidth || buckets_.empty()) return -1;
  const Bucket& bucket = buckets_[BucketOf(key, HashOf(key))];
  if (bucket.last < 0) return -1;
  int32_t first = next_[static_cast<size_t>(bucket.last)];
  return first < count ? first : -1;
}

}  // namespace dorva
