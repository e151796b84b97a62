// The contact log read in place, and what a stored contact says of its band
// and mode.
#include "common/contact_log_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "common/catalogue.h"
#include "common/text.h"

namespace dorva {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numeric value of the key's first two characters.
double BandPartOfKey(std::string_view key) {
  if (key.size() >= 2 && IsDigit(key[0]) && IsDigit(key[1])) return (key[0] - '0') * 10 + (key[1] - '0');
  return ReadNumber(key.substr(0, 2));
}

}  // namespace

// Found by asking each accessor of the layout table which member it gives.
const std::array<ContactView::Place, 12>& ContactView::Places() {
  static const std::array<Place, 12> kPlaces = [] {
    std::array<Place, 12> places{};
    ContactRecord probe;
    for (size_t i = 0; i < places.size(); ++i) {
      for (const auto& field : kContactLayout) {
        if (&field.field(probe) == &(probe.*kMembers[i])) {
          places[i] = {static_cast<size_t>(field.offset), static_cast<size_t>(field.width)};
        }
      }
    }
    return places;
  }();
  return kPlaces;
}

std::string_view ContactView::WithoutTrailingBlanks(std::string_view text) {
  // Eight characters at a time while they are all blanks or zero bytes (a
  // byte ORed with a blank stays a blank only then), and the last word's
  // last other character found by its highest byte that differs.
  constexpr uint64_t kBlanks = 0x2020202020202020ull;
  while (std::endian::native == std::endian::little && text.size() >= 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    const uint64_t others = (word | kBlanks) ^ kBlanks;
    if (others != 0) {
      return text.substr(0, text.size() - 8 + static_cast<size_t>(63 - std::countl_zero(others)) / 8 + 1);
    }
    text.remove_suffix(8);
  }
  // Four to seven characters: two loads that overlap, the bytes past the
  // text zero, which count as blanks.
  if (std::endian::native == std::endian::little && text.size() >= 4) {
    uint32_t low = 0, high = 0;
    std::memcpy(&low, text.data(), 4);
    std::memcpy(&high, text.data() + text.size() - 4, 4);
    const uint64_t word = low | (static_cast<uint64_t>(high) << (8 * (text.size() - 4)));
    const uint64_t others = (word | kBlanks) ^ kBlanks;
    if (others == 0) return {};
    return text.substr(0, static_cast<size_t>(63 - std::countl_zero(others)) / 8 + 1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

bool IsTimeOff(const ContactView& record) {
  return IsTimeOffRecord(record.Field(&ContactRecord::dupe_key), record.Field(&ContactRecord::call));
}

bool IsDeletedContact(const ContactView& record) {
  std::string_view call = record.Field(&ContactRecord::call);
  while (!call.empty() && call.front() == ' ') call.remove_prefix(1);
  return call == "DELETED";
}

StoredBandMode BandAndModeOf(const ContactView& record) {
  StoredBandMode decoded;
  decoded.band_text = record.Field(&ContactRecord::band);
  decoded.mode_text = record.Field(&ContactRecord::mode);
  double from_key = BandPartOfKey(record.Field(&ContactRecord::dupe_key));
  if (from_key >= kFirstBand && from_key <= kExtraBand && from_key == std::floor(from_key)) {
    decoded.band_code = static_cast<int>(from_key);
  } else if (!decoded.band_text.empty()) {
    decoded.band_code = CodeOf(BandOfStoredText(decoded.band_text).value_or(Band::kExtra));
  }
  if (!decoded.mode_text.empty()) decoded.mode_code = ModeCodeOf(decoded.mode_text);
  return decoded;
}

ContactBlock ContactLogReader::Next() {
  if (next_ > count_) return ContactBlock(next_, {});
  const int64_t first = next_;
  const int64_t n = std::min(block_records_, count_ - first + 1);
  file_.ReadRecordsInto(first, n, buffer_);
  next_ += n;
  return ContactBlock(first, buffer_);
}

}  // namespace dorva
