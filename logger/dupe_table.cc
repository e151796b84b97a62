// The duplicate table of the run: the entries as the log holds them, and a
// hash index of linear probing over them with one bucket per distinct key.
#include "logger/dupe_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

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
  for (size_t at = HomeOf(hash);; at = After(at)) {
    const Bucket& bucket = buckets_[at];
    if (bucket.first_plus_one == 0) return at;
    if (bucket.hash == hash && KeyOf(bucket.first_plus_one - 1) == key) return at;
  }
}

void DupeTable::Rehash(size_t buckets) {
  void* memory = std::calloc(buckets, sizeof(Bucket));
  if (memory == nullptr) throw std::bad_alloc();
  // Advised before a bucket is written, which is when pages are given.
  AdviseHugePages(memory, buckets * sizeof(Bucket));
  std::unique_ptr<Bucket[], FreeBuckets> old(static_cast<Bucket*>(memory));
  std::swap(old, buckets_);
  const size_t old_count = std::exchange(bucket_count_, buckets);
  for (size_t i = 0; i < old_count; ++i) {
    const Bucket& bucket = old[i];
    if (bucket.first_plus_one == 0) continue;
    size_t at = HomeOf(bucket.hash);
    while (buckets_[at].first_plus_one != 0) at = After(at);
    buckets_[at] = bucket;
  }
}

// Enough buckets that `keys` distinct keys keep the index at most three
// quarters full, growing by doubling.
void DupeTable::ReserveBuckets(int64_t keys) {
  const size_t wanted = static_cast<size_t>(keys) + static_cast<size_t>(keys) / 3 + 1;
  if (wanted <= bucket_count_) return;
  size_t buckets = bucket_count_ == 0 ? 1024 : 2 * bucket_count_;
  Rehash(std::max(buckets, wanted));
}

void DupeTable::Reserve(int64_t entries) {
  if (entries <= 0 || entries >= INT32_MAX) return;
  const size_t more = static_cast<size_t>(entries);
  starts_.reserve(more);
  keys_.reserve(more * (kKeyWidth + 1));
  // Advised before they are first written, which is when pages are given;
  // pages past the keys actually stored are never given at all.
  AdviseHugePages(keys_.data() + keys_.size(), keys_.capacity() - keys_.size());
  AdviseHugePages(starts_.data() + starts_.size(), (starts_.capacity() - starts_.size()) * sizeof(uint32_t));
  ReserveBuckets(entries);
}

// Puts entry `index`, whose key has `hash`, into the index; true when an
// entry below it already held the key.
bool DupeTable::Link(int32_t index, uint32_t hash) {
  if (4 * (used_buckets_ + 1) > 3 * bucket_count_) ReserveBuckets(static_cast<int64_t>(used_buckets_) + 1);
  Bucket& bucket = buckets_[BucketOf(KeyOf(index), hash)];
  const uint32_t entry = static_cast<uint32_t>(index) + 1;
  if (bucket.first_plus_one == 0) {
    bucket = {entry, hash};
    ++used_buckets_;
    return false;
  }
  const bool below = bucket.first_plus_one < entry;
  if (!below) bucket.first_plus_one = entry;
  return below;
}

// Takes entry `index` out of the index before its key is replaced: when it
// was its key's first entry, the next entry holding the key becomes the
// first, and a key held nowhere else frees its bucket. Only the replacing
// of an entry already stored comes here, which logging does rarely, so the
// next entry is looked for along the keys.
void DupeTable::Unlink(int32_t index) {
  const std::string_view key = KeyOf(index);
  const size_t at = BucketOf(key, HashOf(key));
  Bucket& bucket = buckets_[at];
  if (bucket.first_plus_one != static_cast<uint32_t>(index) + 1) return;
  for (int64_t later = index + 1; later < size(); ++later) {
    if (KeyOf(later) == key) {
      bucket.first_plus_one = static_cast<uint32_t>(later) + 1;
      return;
    }
  }
  EraseBucket(at);
}

// Empties a bucket and moves later buckets of its probe run back into the
// gap, so that every key stays reachable from its home bucket.
void DupeTable::EraseBucket(size_t at) {
  buckets_[at] = Bucket{};
  --used_buckets_;
  for (size_t next = After(at); buckets_[next].first_plus_one != 0; next = After(next)) {
    const size_t home = HomeOf(buckets_[next].hash);
    // The bucket stays when its home lies after the gap, up to and including
    // its own place (cyclically); otherwise it moves into the gap.
    const bool stays = at <= next ? (home > at && home <= next) : (home > at || home <= next);
    if (stays) continue;
    buckets_[at] = buckets_[next];
    buckets_[next] = Bucket{};
    at = next;
  }
}

// Writes the key, after its length, at the end of the keys and points the
// entry at it; a replaced key's old bytes stay where they were, unread.
void DupeTable::WriteKey(int32_t index, std::string_view key) {
  const size_t n = std::min(key.size(), kKeyWidth);
  const size_t start = keys_.size();
  keys_.resize(start + 1 + n);
  char* out = keys_.data() + start;
  out[0] = static_cast<char>(n);
  std::memcpy(out + 1, key.data(), n);
  starts_[static_cast<size_t>(index)] = static_cast<uint32_t>(start);
}

int32_t DupeTable::NewEntry(std::string_view key) {
  starts_.push_back(0);
  const int32_t index = static_cast<int32_t>(starts_.size() - 1);
  WriteKey(index, key);
  return index;
}

// Whether the keys can take `entries` more entries of full width: entries
// are numbered in 32 bits, and so are the places of their keys.
bool DupeTable::HasRoom(int64_t entries) const {
  return size() + entries < INT32_MAX &&
         keys_.size() + static_cast<size_t>(entries) * (kKeyWidth + 1) < UINT32_MAX;
}

void DupeTable::Store(int64_t index, std::string_view key) {
  if (index < 0 || !HasRoom(std::max<int64_t>(index - size(), 0) + 1)) return;
  key = EntryKey(key);
  // Every entry is in the index: the ones skipped on the way are empty keys.
  while (size() < index) Link(NewEntry(""), HashOf(""));
  const int32_t at = static_cast<int32_t>(index);
  if (index == size()) {
    NewEntry(key);
  } else {
    if (KeyOf(at) == key) return;
    Unlink(at);
    WriteKey(at, key);
  }
  Link(at, HashOf(key));
}

void DupeTable::Append(std::span<const std::string_view> keys, std::vector<bool>* held_before) {
  constexpr size_t kAhead = 8;
  if (held_before != nullptr) held_before->assign(keys.size(), false);
  if (keys.empty() || !HasRoom(static_cast<int64_t>(keys.size()))) return;
  ReserveBuckets(static_cast<int64_t>(used_buckets_ + keys.size()));
  std::array<uint32_t, 2 * kAhead> hashes;  // a ring of the hashes ahead
  const size_t ahead = std::min(kAhead, keys.size());
  for (size_t i = 0; i < ahead; ++i) {
    hashes[i % hashes.size()] = HashOf(EntryKey(keys[i]));
    __builtin_prefetch(&buckets_[HomeOf(hashes[i % hashes.size()])]);
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i + kAhead < keys.size()) {
      uint32_t& hash = hashes[(i + kAhead) % hashes.size()];
      hash = HashOf(EntryKey(keys[i + kAhead]));
      __builtin_prefetch(&buckets_[HomeOf(hash)]);
    }
    const bool below = Link(NewEntry(EntryKey(keys[i])), hashes[i % hashes.size()]);
    if (held_before != nullptr) (*held_before)[i] = below;
  }
}

std::string DupeTable::Entry(int64_t index) const {
  if (index < 0 || index >= size()) return "";
  return std::string(KeyOf(index));
}

int64_t DupeTable::Find(std::string_view key, int64_t count) const {
  if (key.size() > kKeyWidth || bucket_count_ == 0) return -1;
  const Bucket& bucket = buckets_[BucketOf(key, HashOf(key))];
  if (bucket.first_plus_one == 0) return -1;
  const int64_t first = static_cast<int64_t>(bucket.first_plus_one) - 1;
  return first < count ? first : -1;
}

}  // namespace dorva
