// The duplicate table of a run: the key of every contact of the log, in
// record order, and the hash index that finds the first earlier entry equal
// to a key in constant time, however long the log grows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// The keys of the contacts of this run, entry i for the (i+1)-th contact of
// the log (a time-off record takes no entry). It grows with the log instead of stopping at a fixed size, and an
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
  // table several times faster than storing key by key. With `held_before`,
  // its element i tells whether an earlier entry held keys[i], as Find would
  // afterwards, without a second look-up.
  void Append(std::span<const std::string_view> keys, std::vector<bool>* held_before = nullptr);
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
  bool Link(int32_t index, uint32_t hash);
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

}  // namespace dorva
