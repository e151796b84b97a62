// What a position keeps of the other positions' contacts: for each record
// (a position and a record number) the duplicate key it holds and its
// version, and for each key the records that hold it, the first taken
// first. A late position reads a stream of a million entries, so a record
// costs a few dozen bytes here: the position is a number into a short list
// of names, a key is kept once however many records hold it, and both
// tables are open-addressed arrays of plain numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dorva {

class HeldKeys {
 public:
  // The most positions told apart; a record of any further position name
  // is not held (no contest has so many positions: such names are an
  // intruder's).
  static constexpr size_t kMostPositions = 4096;
  // The longest key: the key field's width.
  static constexpr size_t kKeyWidth = 18;

  // Takes `key` (trimmed; empty for a time-off record) at `version` for the
  // record; false when the record is held at a newer version, or its
  // position cannot be told apart. A record that holds the key already
  // keeps its place among the key's records.
  bool Take(std::string_view station, int64_t record, std::string_view key, int64_t version);

  // The position of the first record held that holds `key`, or empty.
  std::string_view WorkedAt(std::string_view key) const;
  // The records held.
  int64_t size() const { return static_cast<int64_t>(origins_used_); }
  // The bytes the tables take, with their room to grow.
  size_t MemoryBytes() const;

 private:
  // A record as one number: the position's index above the record number.
  static constexpr int kRecordBits = 20;
  struct OriginSlot {
    uint32_t origin = 0;  // 0 for an empty slot (record numbers start at 1)
    uint32_t key = 0;     // the key's id, 0 for none
    int32_t version = 0;
  };
  struct KeyEntry {
    std::array<char, kKeyWidth> text{};  // blank-padded; all blanks when free
    uint16_t more = 0;                   // records beyond the first in more_
    uint32_t first = 0;                  // the first record holding it, 0 for none
  };

  // Each table is split by the hash into kShards parts that grow on their
  // own: a growth copies one part, a few thousand slots of the longest
  // stream, so no slice of the read waits for a whole table to be copied.
  static constexpr int kShardBits = 10;
  static constexpr size_t kShards = size_t{1} << kShardBits;
  static constexpr size_t kFirstShardSlots = 16;
  static uint64_t Spread(uint64_t value) { return value * 0x9E3779B97F4A7C15ull; }
  // The part from middle bits of the spread value, the slot from its top
  // bits: the two never share a bit below 2^40 slots.
  static size_t ShardOf(uint64_t spread) { return static_cast<size_t>(spread >> 24) & (kShards - 1); }
  static size_t SlotOf(uint64_t spread, size_t slots);

  int PositionIndex(std::string_view station);
  OriginSlot* FindOrigin(uint32_t origin);
  OriginSlot& InsertOrigin(uint32_t origin);
  void GrowOrigins(size_t shard);
  uint32_t FindKey(std::string_view key) const;
  uint32_t AddHolder(std::string_view key, uint32_t origin);
  void RemoveHolder(uint32_t key, uint32_t origin);
  void InsertKeyIndex(uint32_t key);
  void EraseKeyIndex(uint32_t key);
  void GrowKeyIndex(size_t shard);
  static std::array<char, kKeyWidth> Padded(std::string_view key);
  static uint64_t HashOf(const std::array<char, kKeyWidth>& text);
  KeyEntry& Entry(uint32_t key) { return keys_[key >> kChunkBits][key & (kChunk - 1)]; }
  const KeyEntry& Entry(uint32_t key) const { return keys_[key >> kChunkBits][key & (kChunk - 1)]; }

  std::vector<std::string> positions_;
  std::unordered_map<std::string, int> position_index_;

  // Each part a power of two long, or empty.
  std::array<std::vector<OriginSlot>, kShards> origins_;
  std::array<uint32_t, kShards> origins_used_in_{};
  size_t origins_used_ = 0;

  // Keys by id, in chunks so that growing never holds twice the room.
  static constexpr int kChunkBits = 12;
  static constexpr uint32_t kChunk = 1u << kChunkBits;
  std::vector<std::vector<KeyEntry>> keys_;
  uint32_t next_key_ = 1;          // id 0 is no key
  std::vector<uint32_t> free_keys_;
  // Key ids by the text's hash, 0 for empty; each part a power of two long,
  // or empty.
  std::array<std::vector<uint32_t>, kShards> key_index_;
  std::array<uint32_t, kShards> keys_used_in_{};
  // The records after the first that hold a key: few, since positions
  // refuse each other's keys.
  std::unordered_map<uint32_t, std::vector<uint32_t>> more_;
};

}  // namespace dorva
