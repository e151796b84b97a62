// The contact log read in place, and what a stored contact says of its band
// and mode.
#include "common/contact_log_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/catalogue.h"
#include "common/text.h"

namespace dorva {

namespace {

struct FieldPlace {
  ContactView::Member member;
  size_t offset, width;
};

// Where each member of the contact record lies in the stored bytes, found
// by asking each accessor of the layout table which member it gives.
std::array<FieldPlace, 12> ContactPlaces() {
  static constexpr ContactView::Member kMembers[] = {
      &ContactRecord::dupe_key, &ContactRecord::call,  &ContactRecord::date,  &ContactRecord::time,
      &ContactRecord::band,     &ContactRecord::mode,  &ContactRecord::rcvd2, &ContactRecord::rcvd3,
      &ContactRecord::sent2,    &ContactRecord::sent3, &ContactRecord::number, &ContactRecord::spare};
  std::array<FieldPlace, 12> places{};
  ContactRecord probe;
  for (size_t i = 0; i < places.size(); ++i) {
    for (const auto& field : kContactLayout) {
      if (&field.field(probe) == &(probe.*kMembers[i])) {
        places[i] = {kMembers[i], static_cast<size_t>(field.offset), static_cast<size_t>(field.width)};
      }
    }
  }
  return places;
}

// Trailing blanks and the zero bytes of a record never written removed.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numeric value of the key's first two characters.
double BandPartOfKey(std::string_view key) {
  if (key.size() >= 2 && IsDigit(key[0]) && IsDigit(key[1])) return (key[0] - '0') * 10 + (key[1] - '0');
  return ReadNumber(key.substr(0, 2));
}

// The band code of a stored text of the band table, or 0.
int BandCodeOfText(std::string_view text) {
  for (int code = kFirstBand; code < kExtraBand; ++code) {
    if (text == StoredBandText(BandName(code))) return code;
  }
  return 0;
}

}  // namespace

std::string_view ContactView::Stored(Member member) const {
  static const std::array<FieldPlace, 12> kPlaces = ContactPlaces();
  for (const FieldPlace& place : kPlaces) {
    if (place.member == member) return bytes_.substr(place.offset, place.width);
  }
  return {};
}

std::string_view ContactView::Field(Member member) const { return Trimmed(Stored(member)); }

bool IsTimeOff(const ContactView& record) {
  return record.Field(&ContactRecord::call) == "TIME-OFF" && record.Field(&ContactRecord::dupe_key).empty();
}

StoredBandMode BandAndModeOf(const ContactView& record) {
  StoredBandMode decoded;
  decoded.band_text = record.Field(&ContactRecord::band);
  decoded.mode_text = record.Field(&ContactRecord::mode);
  double from_key = BandPartOfKey(record.Field(&ContactRecord::dupe_key));
  if (from_key >= kFirstBand && from_key <= kExtraBand && from_key == std::floor(from_key)) {
    decoded.band_code = static_cast<int>(from_key);
  } else if (!decoded.band_text.empty()) {
    int code = BandCodeOfText(decoded.band_text);
    decoded.band_code = code != 0 ? code : kExtraBand;
  }
  if (!decoded.mode_text.empty()) decoded.mode_code = ModeCodeOf(decoded.mode_text);
  return decoded;
}

ContactBlock ContactLogReader::Next() {
  if (next_ > count_) return ContactBlock(next_, {});
  const int64_t first = next_;
  const int64_t n = std::min(block_records_, count_ - first + 1);
  buffer_ = file_.ReadRecords(first, n);
  next_ += n;
  return ContactBlock(first, buffer_);
}

}  // namespace dorva
