// The multiplier list and the multiplier texts. The list keeps its texts in
// a set beside the order they were worked in, so that adding to a long list
// never reads it through.
#include "logger/multipliers.h"

#include <cmath>
#include <limits>

#include "common/text.h"

namespace dorva {

namespace {

// The number a text starts with, as the console reads one, kept within the
// flag's range.
int LeadingNumber(std::string_view text) {
  double value = ReadNumber(text);
  if (!std::isfinite(value)) return 0;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool IsLow(char c) { return static_cast<unsigned char>(c) < 58; }
bool IsHigh(char c) { return static_cast<unsigned char>(c) > 64; }

}  // namespace

size_t TextIndex::SlotOf(std::string_view text, uint32_t hash, const std::vector<std::string>& texts) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.place < 0) return at;
    if (slot.hash == hash && SameShortText(texts[static_cast<size_t>(slot.place)], text)) return at;
  }
}

int64_t TextIndex::Find(std::string_view text, const std::vector<std::string>& texts) const {
  if (slots_.empty()) return -1;
  return slots_[SlotOf(text, static_cast<uint32_t>(ShortTextHash(text)), texts)].place;
}

void TextIndex::Insert(int64_t place, const std::vector<std::string>& texts) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const std::string& text = texts[static_cast<size_t>(place)];
  const uint32_t hash = static_cast<uint32_t>(ShortTextHash(text));
  Slot& slot = slots_[SlotOf(text, hash, texts)];
  if (slot.place >= 0) return;
  slot = {static_cast<int32_t>(place), hash};
  ++used_;
}

void TextIndex::Erase(int64_t place, const std::vector<std::string>& texts) {
  if (slots_.empty()) return;
  const std::string& text = texts[static_cast<size_t>(place)];
  size_t at = SlotOf(text, static_cast<uint32_t>(ShortTextHash(text)), texts);
  if (slots_[at].place != place) return;
  // The slot is emptied and later slots of its probe run move back into the
  // gap, so that every text stays reachable from its home slot.
  const size_t mask = slots_.size() - 1;
  slots_[at] = Slot{};
  --used_;
  for (size_t next = (at + 1) & mask; slots_[next].place >= 0; next = (next + 1) & mask) {
    const size_t home = slots_[next].hash & mask;
    const bool stays = at <= next ? (home > at && home <= next) : (home > at || home <= next);
    if (stays) continue;
    slots_[at] = slots_[next];
    slots_[next] = Slot{};
    at = next;
  }
}

void TextIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.place < 0) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].place >= 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

bool AddMultiplier(Multipliers& multipliers, std::string_view text, bool duping, int prefix_band_code) {
  multipliers.new_multiplier = 0;
  multipliers.last_added = false;
  if (!duping || text.empty()) return false;
  if (multipliers.known.Find(text, multipliers.texts) >= 0) return false;
  multipliers.texts.emplace_back(text);
  multipliers.known.Insert(static_cast<int64_t>(multipliers.texts.size()) - 1, multipliers.texts);
  ++multipliers.count;
  multipliers.last_added = true;
  multipliers.new_multiplier = prefix_band_code != 0 ? prefix_band_code : LeadingNumber(text);
  return true;
}

void TakeBackMultiplier(Multipliers& multipliers) {
  if (!multipliers.last_added) return;
  multipliers.known.Erase(static_cast<int64_t>(multipliers.texts.size()) - 1, multipliers.texts);
  multipliers.texts.pop_back();
  --multipliers.count;
  multipliers.last_added = false;
  multipliers.new_multiplier = 0;
}

std::string_view SectionOf(std::string_view exchange) {
  size_t cut = exchange.find_last_of(" -");
  if (cut == std::string_view::npos) return exchange;
  return exchange.substr(cut + 1);
}

std::string GridMultiplierText(int band_code, std::string_view grid) {
  return NumberText(band_code) + '\x01' + std::string(grid);
}

std::string PrefixOf(std::string_view call) {
  std::string_view c = call;
  while (!c.empty() && c.back() == ' ') c.remove_suffix(1);
  // The 2nd to 4th characters; one beyond the end counts as a letter.
  auto at = [&](size_t i) { return i < c.size() ? c[i] : 'A'; };
  const char c2 = at(1), c3 = at(2), c4 = at(3);
  size_t length = 0;
  if (IsLow(c2) && IsHigh(c3) && IsHigh(c4)) length = 2;
  if (IsLow(c2) && IsLow(c3) && IsHigh(c4)) length = 3;
  if (IsHigh(c2) && IsLow(c3) && IsHigh(c4)) length = 3;
  if (IsLow(c2) && IsLow(c3) && IsLow(c4)) length = 4;
  if (IsHigh(c2) && IsLow(c3) && IsLow(c4)) length = 4;
  std::string prefix(c.substr(0, std::min(length, c.size())));
  if (prefix.empty()) prefix = "   ";
  if (!c.empty() && IsLow(c.back())) prefix.back() = c.back();
  return prefix;
}

}  // namespace dorva
