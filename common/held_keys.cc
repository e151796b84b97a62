// The other positions' records and keys, in open-addressed tables.
#include "common/held_keys.h"

#include <algorithm>
#include <bit>

namespace dorva {

namespace {

// Both tables grow once seven eighths of their slots are in use.
bool Crowded(size_t used, size_t slots) { return slots == 0 || (used + 1) * 8 > slots * 7; }

size_t Mix(uint64_t value, size_t slots) {
  value *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(value >> (64 - std::countr_zero(slots)));
}

}  // namespace

int HeldKeys::PositionIndex(std::string_view station) {
  auto found = position_index_.find(std::string(station));
  if (found != position_index_.end()) return found->second;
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

size_t HeldKeys::HashOf(const std::array<char, kKeyWidth>& text) {
  uint64_t hash = 1469598103934665603ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

HeldKeys::OriginSlot* HeldKeys::FindOrigin(uint32_t origin) {
  if (origins_.empty()) return nullptr;
  const size_t mask = origins_.size() - 1;
  for (size_t at = Mix(origin, origins_.size());; at = (at + 1) & mask) {
    if (origins_[at].origin == origin) return &origins_[at];
    if (origins_[at].origin == 0) return nullptr;
  }
}

HeldKeys::OriginSlot& HeldKeys::InsertOrigin(uint32_t origin) {
  if (Crowded(origins_used_, origins_.size())) GrowOrigins();
  const size_t mask = origins_.size() - 1;
  size_t at = Mix(origin, origins_.size());
  while (origins_[at].origin != 0) at = (at + 1) & mask;
  origins_[at].origin = origin;
  ++origins_used_;
  return origins_[at];
}

void HeldKeys::GrowOrigins() {
  std::vector<OriginSlot> old;
  old.swap(origins_);
  origins_.assign(old.empty() ? 1024 : old.size() * 2, OriginSlot{});
  const size_t mask = origins_.size() - 1;
  for (const OriginSlot& slot : old) {
    if (slot.origin == 0) continue;
    size_t at = Mix(slot.origin, origins_.size());
    while (origins_[at].origin != 0) at = (at + 1) & mask;
    origins_[at] = slot;
  }
}

uint32_t HeldKeys::FindKey(std::string_view key) const {
  if (key.empty() || key.size() > kKeyWidth || key_index_.empty()) return 0;
  const std::array<char, kKeyWidth> text = Padded(key);
  const size_t mask = key_index_.size() - 1;
  for (size_t at = Mix(HashOf(text), key_index_.size());; at = (at + 1) & mask) {
    uint32_t id = key_index_[at];
    if (id == 0) return 0;
    if (Entry(id).text == text) return id;
  }
}

void HeldKeys::InsertKeyIndex(uint32_t key) {
  const size_t mask = key_index_.size() - 1;
  size_t at = Mix(HashOf(Entry(key).text), key_index_.size());
  while (key_index_[at] != 0) at = (at + 1) & mask;
  key_index_[at] = key;
}

void HeldKeys::GrowKeyIndex() {
  std::vector<uint32_t> old;
  old.swap(key_index_);
  key_index_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  for (uint32_t id : old) {
    if (id != 0) InsertKeyIndex(id);
  }
}

// Linear probing without markers: the entries after the gap that would be
// found across it move back into it.
void HeldKeys::EraseKeyIndex(uint32_t key) {
  const size_t mask = key_index_.size() - 1;
  size_t gap = Mix(HashOf(Entry(key).text), key_index_.size());
  while (key_index_[gap] != key) gap = (gap + 1) & mask;
  key_index_[gap] = 0;
  for (size_t at = (gap + 1) & mask; key_index_[at] != 0; at = (at + 1) & mask) {
    size_t home = Mix(HashOf(Entry(key_index_[at]).text), key_index_.size());
    // Whether `home` lies cyclically in (gap, at]: then the entry stays.
    bool stays = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
    if (stays) continue;
    key_index_[gap] = key_index_[at];
    key_index_[at] = 0;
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
    if ((id >> kChunkBits) >= keys_.size()) keys_.emplace_back(kChunk);
  }
  KeyEntry& entry = Entry(id);
  entry.text = Padded(key);
  entry.first = origin;
  entry.more = 0;
  if (Crowded(keys_used_, key_index_.size())) GrowKeyIndex();
  InsertKeyIndex(id);
  ++keys_used_;
  return id;
}

void HeldKeys::RemoveHolder(uint32_t key, uint32_t origin) {
  if (key == 0) return;
  KeyEntry& entry = Entry(key);
  if (entry.more > 0) {
    std::vector<uint32_t>& others = more_[key];
    if (entry.first == origin) {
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
  EraseKeyIndex(key);
  entry = KeyEntry{};
  entry.text.fill(' ');
  free_keys_.push_back(key);
  --keys_used_;
}

bool HeldKeys::Take(std::string_view station, int64_t record, std::string_view key, int64_t version) {
  int position = PositionIndex(station);
  if (position < 0 || record < 1 || record >= (int64_t{1} << kRecordBits)) return false;
  const uint32_t origin = (static_cast<uint32_t>(position) << kRecordBits) | static_cast<uint32_t>(record);
  const auto stored_version = static_cast<int32_t>(version);
  if (OriginSlot* held = FindOrigin(origin)) {
    if (version < held->version) return false;
    held->version = stored_version;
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
  return positions_[entry.first >> kRecordBits];
}

size_t HeldKeys::MemoryBytes() const {
  size_t bytes = origins_.capacity() * sizeof(OriginSlot) + key_index_.capacity() * sizeof(uint32_t) +
                 keys_.capacity() * sizeof(std::vector<KeyEntry>) + free_keys_.capacity() * sizeof(uint32_t);
  for (const auto& chunk : keys_) bytes += chunk.capacity() * sizeof(KeyEntry);
  for (const auto& [id, others] : more_) bytes += 64 + others.capacity() * sizeof(uint32_t);
  for (const std::string& name : positions_) bytes += 96 + name.capacity();
  return bytes;
}

}  // namespace dorva
