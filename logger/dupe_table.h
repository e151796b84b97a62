// The duplicate table of a run: the key of every contact of the log, in
// record order, and the hash index that finds the first earlier entry equal
// to a key in constant time, however long the log grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// The keys of the contacts of this run, entry i for the (i+1)-th contact of
// the log (a time-off record takes no entry). It grows with the log instead
// of stopping at a fixed size, and an entry keeps as much of a key as the key
// field of the contact record holds, so that the key of a 12-character call
// sign is kept whole and still found. The keys lie end to end, each after a
// byte of its length, so a table of short keys stays small. A hash index
// beside them has one bucket for each distinct key, holding the key's first
// entry: the first match below a count is that entry when it lies below it.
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
  int64_t size() const { return static_cast<int64_t>(starts_.size()); }

 private:
  // One distinct key: its first entry, one more than the entry's number so
  // that zeroed memory is an empty index, and the low half of the key's
  // hash, so that probing rarely reads a key and the index can grow without
  // reading them.
  struct Bucket {
    uint32_t first_plus_one = 0;  // 0: an empty bucket
    uint32_t hash = 0;
  };
  // Zeroed memory from calloc: the system's fresh pages are zero already,
  // so an empty index of any size costs nothing until a bucket is used.
  struct FreeBuckets {
    void operator()(Bucket* buckets) const { std::free(buckets); }
  };
  std::string_view KeyOf(int64_t index) const {
    const char* at = keys_.data() + starts_[static_cast<size_t>(index)];
    return std::string_view(at + 1, static_cast<unsigned char>(at[0]));
  }
  // Where probing for `hash` starts: the hash's high bits scaled to the
  // number of buckets, which need not be a power of two.
  size_t HomeOf(uint32_t hash) const { return static_cast<size_t>((uint64_t{hash} * bucket_count_) >> 32); }
  size_t After(size_t at) const { return at + 1 == bucket_count_ ? 0 : at + 1; }
  // The bucket holding `key`, or the empty bucket where it would go.
  size_t BucketOf(std::string_view key, uint32_t hash) const;
  int32_t NewEntry(std::string_view key);
  void WriteKey(int32_t index, std::string_view key);
  bool HasRoom(int64_t entries) const;
  bool Link(int32_t index, uint32_t hash);
  void Unlink(int32_t index);
  void EraseBucket(size_t at);
  void ReserveBuckets(int64_t keys);
  void Rehash(size_t buckets);

  std::vector<char> keys_;       // each key after a byte of its length
  std::vector<uint32_t> starts_;  // where each entry's key lies in keys_
  // Open addressing with linear probing, at most three quarters full.
  std::unique_ptr<Bucket[], FreeBuckets> buckets_;
  size_t bucket_count_ = 0;
  size_t used_buckets_ = 0;
};

}  // namespace dorva
