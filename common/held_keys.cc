// The other positions' records and keys, in open-addressed tables.
#include "common/held_keys.h"

#include <algorithm>
#include <bit>

namespace dorva {

namespace {

// Both tables grow once seven eighths of their slots are in use.
bool Crowded(size_t used, size_t slots) { return slots == 0 || (used + 1) * 8 > slots * 7; }

}  // namespace

// Takes the top log2(slots) bits, so `slots` must be a power of two above 1: 16 slots shift by 60
// and give 0 to 15. Doubling a part adds one bit, which is why growth has to place every entry
// again.
size_t HeldKeys::SlotOf(uint64_t spread, size_t slots) {
  return static_cast<size_t>(spread >> (64 - std::countr_zero(slots)));
}

int HeldKeys::PositionIndex(std::string_view station) {
  auto found = position_index_.find(std::string(station));
  if (found != position_index_.end()) return found->second;
  // The index must fit the 12 bits that an origin leaves above its 20 record bits, and 4096 names
  // fill them exactly. Names already known are still found once the list is full.
  if (positions_.size() >= kMostPositions) return -1;
  positions_.emplace_back(station);
  int index = static_cast<int>(positions_.size() - 1);
  position_index_.emplace(std::string(station), index);
  return index;
}

std::array<char, HeldKeys::kKeyWidth> HeldKeys::Padded(std::string_view key) {
  std::array<char, kKeyWidth> text;
  text.fill(' ');
  std::copy_n(key.begin(), std::min(key.size(), kKeyWidth), text.begin());
  return text;
}

// Hashes all eighteen characters, blanks included, so the text must come from Padded for equal
// keys to meet. The cast to unsigned char keeps the hash the same whether char is signed or not.
uint64_t HeldKeys::HashOf(const std::array<char, kKeyWidth>& text) {
  uint64_t hash = 1469598103934665603ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

HeldKeys::OriginSlot* HeldKeys::FindOrigin(uint32_t origin) {
  const uint64_t spread = Spread(origin);
  std::vector<OriginSlot>& slots = origins_[ShardOf(spread)];
  if (slots.empty()) return nullptr;
  const size_t mask = slots.size() - 1;
  // Probes from the home slot, wrapping at the end, until the origin or an empty slot. The loop
  // ends because Crowded keeps slots free: a part of 16 grows before its fifteenth entry. Origins
  // are never removed, so no gap can hide one.
  for (size_t at = SlotOf(spread, slots.size());; at = (at + 1) & mask) {
    if (slots[at].origin == origin) return &slots[at];
    if (slots[at].origin == 0) return nullptr;
  }
}

// The caller must know that the origin is absent, as no duplicate is looked for. The reference
// returned holds only until this part grows again.
HeldKeys::OriginSlot& HeldKeys::InsertOrigin(uint32_t origin) {
  const uint64_t spread = Spread(origin);
  const size_t shard = ShardOf(spread);
  // Growth comes before the slot is chosen, since it changes the mask and the home slots; it also
  // gives an empty part its first slots.
  if (Crowded(origins_used_in_[shard], origins_[shard].size())) GrowOrigins(shard);
  std::vector<OriginSlot>& slots = origins_[shard];
  const size_t mask = slots.size() - 1;
  size_t at = SlotOf(spread, slots.size());
  while (slots[at].origin != 0) at = (at + 1) & mask;
  slots[at].origin = origin;
  ++origins_used_in_[shard];
  ++origins_used_;
  return slots[at];
}

void HeldKeys::GrowOrigins(size_t shard) {
  std::vector<OriginSlot>& slots = origins_[shard];
  std::vector<OriginSlot> old;
  old.swap(slots);
  slots.assign(old.empty() ? kFirstShardSlots : old.size() * 2, OriginSlot{});
  const size_t mask = slots.size() - 1;
  for (const OriginSlot& slot : old) {
    if (slot.origin == 0) continue;
    // The part depends on the origin alone, not on the table's length, so entries stay in their
    // part and its used count needs no change.
    size_t at = SlotOf(Spread(slot.origin), slots.size());
    while (slots[at].origin != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
}

uint32_t HeldKeys::FindKey(std::string_view key) const {
  if (key.empty() || key.size() > kKeyWidth) return 0;
  const std::array<char, kKeyWidth> text = Padded(key);
  const uint64_t spread = Spread(HashOf(text));
  const std::vector<uint32_t>& index = key_index_[ShardOf(spread)];
  if (index.empty()) return 0;
  const size_t mask = index.size() - 1;
  for (size_t at = SlotOf(spread, index.size());; at = (at + 1) & mask) {
    uint32_t id = index[at];
    if (id == 0) return 0;
    // Different keys can share a home slot, so the stored text decides, not the hash.
    if (Entry(id).text == text) return id;
  }
}

// Entry(key).text must be filled in first, and the part must already have a free slot.
void HeldKeys::InsertKeyIndex(uint32_t key) {
  const uint64_t spread = Spread(HashOf(Entry(key).text));
  std::vector<uint32_t>& index = key_index_[ShardOf(spread)];
  const size_t mask = index.size() - 1;
  size_t at = SlotOf(spread, index.size());
  while (index[at] != 0) at = (at + 1) & mask;
  index[at] = key;
}

void HeldKeys::GrowKeyIndex(size_t shard) {
  std::vector<uint32_t> old;
  old.swap(key_index_[shard]);
  key_index_[shard].assign(old.empty() ? kFirstShardSlots : old.size() * 2, 0);
  for (uint32_t id : old) {
    // Ids alone are stored, so each home slot is worked out again from the entry's text, which
    // must still be intact.
    if (id != 0) InsertKeyIndex(id);
  }
}

// Linear probing without markers: the entries after the gap that would be
// found across it move back into it.
void HeldKeys::EraseKeyIndex(uint32_t key) {
  // The entry's text leads to its slot, so this must run before the entry is cleared. The id must
  // be in the index, or the search below has no sure end.
  const uint64_t spread = Spread(HashOf(Entry(key).text));
  std::vector<uint32_t>& index = key_index_[ShardOf(spread)];
  const size_t mask = index.size() - 1;
  size_t gap = SlotOf(spread, index.size());
  while (index[gap] != key) gap = (gap + 1) & mask;
  index[gap] = 0;
  for (size_t at = (gap + 1) & mask; index[at] != 0; at = (at + 1) & mask) {
    size_t home = SlotOf(Spread(HashOf(Entry(index[at]).text)), index.size());
    // Whether `home` lies cyclically in (gap, at]: then the entry stays.
    bool stays = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
    // With the gap at 5 and an entry at 7, home 6 stays, since its probe never crosses the gap;
    // home 4 moves to 5, or a lookup would stop at the gap. Wrapped, with the gap at 14 and an
    // entry at 1, home 15 stays and home 13 moves.
    if (stays) continue;
    index[gap] = index[at];
    index[at] = 0;
    gap = at;
  }
}

uint32_t HeldKeys::AddHolder(std::string_view key, uint32_t origin) {
  if (key.empty()) return 0;
  uint32_t id = FindKey(key);
  if (id != 0) {
    KeyEntry& entry = Entry(id);
    if (entry.first == 0) {
      entry.first = origin;
    } else {
      // Appending keeps the order of taking, which RemoveHolder relies on to promote the next
      // holder.
      more_[id].push_back(origin);
      ++entry.more;
    }
    return id;
  }
  if (!free_keys_.empty()) {
    id = free_keys_.back();
    free_keys_.pop_back();
  } else {
    id = next_key_++;
    // Ids run on through the chunks: id 4096 is the first to need a second one. Adding a chunk
    // leaves existing entries where they are.
    if ((id >> kChunkBits) >= keys_.size()) keys_.emplace_back(kChunk);
  }
  KeyEntry& entry = Entry(id);
  entry.text = Padded(key);
  entry.first = origin;
  entry.more = 0;
  const size_t shard = ShardOf(Spread(HashOf(entry.text)));
  // Must come before InsertKeyIndex, which cannot work on an empty part.
  if (Crowded(keys_used_in_[shard], key_index_[shard].size())) GrowKeyIndex(shard);
  InsertKeyIndex(id);
  ++keys_used_in_[shard];
  return id;
}

void HeldKeys::RemoveHolder(uint32_t key, uint32_t origin) {
  if (key == 0) return;
  KeyEntry& entry = Entry(key);
  if (entry.more > 0) {
    std::vector<uint32_t>& others = more_[key];
    if (entry.first == origin) {
      // The oldest of the others moves up: with holders A, B, C, removing A leaves B first and C
      // in more_, and WorkedAt then answers with B's position.
      entry.first = others.front();
      others.erase(others.begin());
    } else {
      std::erase(others, origin);
    }
    entry.more = static_cast<uint16_t>(others.size());
    if (others.empty()) more_.erase(key);
    return;
  }
  if (entry.first != origin) return;
  // The count and the index are both reached through the text, so they are updated before the
  // entry is blanked and its id is offered for reuse.
  --keys_used_in_[ShardOf(Spread(HashOf(entry.text)))];
  EraseKeyIndex(key);
  entry = KeyEntry{};
  entry.text.fill(' ');
  free_keys_.push_back(key);
}

bool HeldKeys::Take(std::string_view station, int64_t record, std::string_view key, int64_t version) {
  int position = PositionIndex(station);
  if (position < 0 || record < 1 || record >= (int64_t{1} << kRecordBits)) return false;
  // Position 3, record 5 gives 3 * 1048576 + 5 = 3145733. A record number of at least 1 keeps an
  // origin from ever being 0, the mark of an empty slot.
  const uint32_t origin = (static_cast<uint32_t>(position) << kRecordBits) | static_cast<uint32_t>(record);
  const auto stored_version = static_cast<int32_t>(version);
  if (OriginSlot* held = FindOrigin(origin)) {
    // An equal version is taken, so a repeat returns true and may still change the key.
    if (version < held->version) return false;
    held->version = stored_version;
    // FindKey gives 0 both for an empty key and for one not yet held; the second test tells them
    // apart, so a record without a key can still gain a new one.
    if (held->key == FindKey(key) && (held->key != 0 || key.empty())) return true;
    RemoveHolder(held->key, origin);
    // Adding a key never moves a record's slot.
    held->key = AddHolder(key, origin);
    return true;
  }
  uint32_t id = AddHolder(key, origin);
  OriginSlot& slot = InsertOrigin(origin);
  slot.key = id;
  slot.version = stored_version;
  return true;
}

std::string_view HeldKeys::WorkedAt(std::string_view key) const {
  uint32_t id = FindKey(key);
  if (id == 0) return {};
  const KeyEntry& entry = Entry(id);
  if (entry.first == 0) return {};
  // The view points into positions_, so it may dangle once Take adds a new position name.
  return positions_[entry.first >> kRecordBits];
}

// An estimate: arrays count by capacity, while each more_ entry and position name adds a flat
// allowance.
size_t HeldKeys::MemoryBytes() const {
  size_t bytes = keys_.capacity() * sizeof(std::vector<KeyEntry>) + free_keys_.capacity() * sizeof(uint32_t);
  for (const auto& slots : origins_) bytes += sizeof(slots) + slots.capacity() * sizeof(OriginSlot);
  for (const auto& index : key_index_) bytes += sizeof(index) + index.capacity() * sizeof(uint32_t);
  for (const auto& chunk : keys_) bytes += chunk.capacity() * sizeof(KeyEntry);
  for (const auto& [id, others] : more_) bytes += 64 + others.capacity() * sizeof(uint32_t);
  for (const std::string& name : positions_) bytes += 96 + name.capacity();
  return bytes;
}

}  // namespace dorva
