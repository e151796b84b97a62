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

bool AddMultiplier(Multipliers& multipliers, std::string_view text, bool duping, int prefix_band_code) {
  multipliers.new_multiplier = 0;
  multipliers.last_added = false;
  if (!duping || text.empty()) return false;
  if (multipliers.known.contains(text)) return false;
  multipliers.texts.emplace_back(text);
  multipliers.known.insert(multipliers.texts.back());
  ++multipliers.count;
  multipliers.last_added = true;
  multipliers.new_multiplier = prefix_band_code != 0 ? prefix_band_code : LeadingNumber(text);
  return true;
}

void TakeBackMultiplier(Multipliers& multipliers) {
  if (!multipliers.last_added) return;
  multipliers.known.erase(multipliers.texts.back());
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
