// The duplicate table of the run.
#include "logger/state.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"

namespace dorva {

// Keeps one key per index in fixed-width slots, with the key's length in the byte after it, so
// that Find can compare length and bytes without building strings.
void DupeTable::Store(int64_t index, std::string_view key) {
  if (index < 0) return;
  // Slots skipped over by the growth are zeroed, so Entry gives an empty text for them.
  if (index >= size()) entries_.resize(static_cast<size_t>(index) + 1, Slot{});
  std::string trimmed = TrimRight(key.substr(0, std::min(key.size(), kKeyWidth)));
  Slot& slot = entries_[static_cast<size_t>(index)];
  slot.fill(0);
  std::memcpy(slot.data(), trimmed.data(), trimmed.size());
  slot[kKeyWidth] = static_cast<char>(trimmed.size());
}

std::string DupeTable::Entry(int64_t index) const {
  if (index < 0 || index >= size()) return "";
  const Slot& slot = entries_[static_cast<size_t>(index)];
  return std::string(slot.data(), static_cast<size_t>(slot[kKeyWidth]));
}

// Gives the lowest matching index among the first `count` slots. Store trims trailing blanks but
// Find does not, so the key must come already trimmed.
int64_t DupeTable::Find(std::string_view key, int64_t count) const {
  if (key.size() > kKeyWidth) return -1;
  char length = static_cast<char>(key.size());
  int64_t end = count < size() ? count : size();
  for (int64_t i = 0; i < end; ++i) {
    const Slot& slot = entries_[static_cast<size_t>(i)];
    if (slot[kKeyWidth] == length && std::memcmp(slot.data(), key.data(), key.size()) == 0) return i;
  }
  return -1;
}

}  // namespace dorva
