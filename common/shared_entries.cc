// The entries of a shared contest, written and read.
#include "common/shared_entries.h"

#include <algorithm>

#include "common/frequency_file.h"
#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"

namespace dorva {

namespace {

// Turns records, headers and frequencies of a shared contest into stream fields and back. Each
// encoder writes what it is given without checking it, so the rules live in the decoders. A
// decoder first sorts the fields into named slots, then checks each value, and builds its result
// only when every check has passed; anything else gives nullopt. The field names tell the three
// kinds apart: an entry one decoder accepts is refused by the other two. No state is kept between
// calls.
constexpr const char* kStationField = "station";
constexpr const char* kRecordField = "record";
constexpr const char* kContactField = "contact";
constexpr const char* kVersionField = "version";
constexpr const char* kHeaderField = "header";
constexpr const char* kFrequencyField = "frequency";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length is checked before the conversion, so std::stoll gets at most six digits and cannot
// throw. Refusing a leading zero gives each number one spelling and also rules out 0: "12" gives
// 12, while "012" and "0" give nullopt.
std::optional<int64_t> RecordNumber(std::string_view text) {
  if (text.empty() || text.size() > 6 || text[0] == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  int64_t n = std::stoll(std::string(text));
  if (n > kMostContactRecords) return std::nullopt;
  return n;
}

// 1 to kMostSharedVersion, written without leading zeros.
std::optional<int64_t> VersionNumber(std::string_view text) {
  // Nine digits reach exactly 999999999, which is kMostSharedVersion, so the length check is the
  // range check too.
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  return std::stoll(std::string(text));
}

// 1 to kHighestFrequency hertz, written without leading zeros.
std::optional<int64_t> Hertz(std::string_view text) {
  // Eleven digits fit easily in 64 bits; the exact upper limit is tested after the conversion.
  if (text.empty() || text.size() > 11 || text[0] == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  const int64_t hertz = std::stoll(std::string(text));
  if (hertz > kHighestFrequency) return std::nullopt;
  return hertz;
}

bool IsPrintable(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    // Where char is signed, a byte past 127 would compare as negative and be refused; as unsigned
    // it passes, so only control bytes and DEL fail here.
    auto b = static_cast<unsigned char>(c);
    return b >= 32 && b != 127;
  });
}

// A call sign as the logger writes it: visible ASCII characters without
// lower-case letters (the call-sign field is in capitals). Bytes past ASCII
// (an 8-bit control sequence, a right-to-left override) are no call sign
// of any position.
bool IsCallText(std::string_view call) {
  // An empty text passes, so a caller that needs a call must check the length itself.
  return std::all_of(call.begin(), call.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return b > 32 && b < 127 && !(b >= 'a' && b <= 'z');
  });
}

// The call field: the characters of a call sign, and blanks.
bool IsCallFieldOf(std::string_view contact) {
  // substr throws when the offset lies past the end, so the contact's length must have been
  // checked before this is called.
  const auto& field = kContactLayout[1];
  std::string_view call = contact.substr(static_cast<size_t>(field.offset), static_cast<size_t>(field.width));
  return std::all_of(call.begin(), call.end(), [](char c) { return c == ' ' || IsCallText(std::string_view(&c, 1)); });
}

// Blank (a time-off record), or band part, mode part and a call sign with
// nothing but blanks after it.
bool IsKeyFieldOf(std::string_view field) {
  std::string key = TrimRight(field);
  if (key.empty()) return true;
  // Five characters are the four digits and at least one of the call. The size test comes first
  // because begin() + 4 must not pass the end. "0412K1AB" reads as band 4, mode 12 and call K1AB.
  if (key.size() < 5 || !std::all_of(key.begin(), key.begin() + 4, IsDigit)) return false;
  int band = std::stoi(key.substr(0, 2));
  int mode = std::stoi(key.substr(2, 2));
  // 0 is accepted for the band and for the mode, each independently of the other.
  if (band != 0 && (band < 4 || band > 18)) return false;
  if (mode != 0 && mode != 12 && mode != 18 && mode != 24 && mode != 30 && mode != 36 && mode != 43 &&
      mode != 50 && mode != 57) {
    return false;
  }
  // A blank inside the call is refused here, since only blanks at the end were trimmed.
  return IsCallText(std::string_view(key).substr(4));
}

}  // namespace

// The view points into the caller's bytes and is good only as long as they are.
std::string_view KeyFieldOf(std::string_view contact) {
  const auto& field = kContactLayout[0];
  return contact.substr(static_cast<size_t>(field.offset), static_cast<size_t>(field.width));
}

bool IsStationName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); });
}

StreamFields EncodeSharedRecord(const SharedRecord& shared) {
  StreamFields fields = {{kStationField, shared.station},
                         {kRecordField, std::to_string(shared.record)},
                         {kContactField, shared.contact}};
  // Version 0 is left out, giving three fields, and the decoder reads the missing field back as 0.
  if (shared.version > 0) fields.emplace_back(kVersionField, std::to_string(shared.version));
  return fields;
}

std::optional<SharedRecord> DecodeSharedRecord(const StreamFields& fields) {
  if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
  const std::string* station = nullptr;
  const std::string* record = nullptr;
  const std::string* contact = nullptr;
  const std::string* version = nullptr;
  for (const auto& [name, value] : fields) {
    // The fields may come in any order. The slot is null for an unknown name and already filled
    // for a repeated one; both refuse the entry.
    const std::string** slot = name == kStationField   ? &station
                               : name == kRecordField  ? &record
                               : name == kContactField ? &contact
                               : name == kVersionField ? &version
                                                       : nullptr;
    if (slot == nullptr || *slot != nullptr) return std::nullopt;
    *slot = &value;
  }
  // The count alone does not prove these are present: station, record and version also make three
  // fields.
  if (station == nullptr || record == nullptr || contact == nullptr) return std::nullopt;
  if (!IsStationName(*station)) return std::nullopt;
  std::optional<int64_t> number = RecordNumber(*record);
  if (!number) return std::nullopt;
  // The length test must stay ahead of the key and call checks, which cut fixed columns out of the
  // contact.
  if (contact->size() != static_cast<size_t>(kContactLength) || !IsPrintable(*contact)) return std::nullopt;
  if (!IsKeyFieldOf(KeyFieldOf(*contact)) || !IsCallFieldOf(*contact)) return std::nullopt;
  std::optional<int64_t> order = std::optional<int64_t>(0);
  // A version field that is present must be valid, so a written "0" refuses the entry instead of
  // counting as no version.
  if (version != nullptr) order = VersionNumber(*version);
  if (!order) return std::nullopt;
  return SharedRecord{*station, *number, *contact, *order};
}

StreamFields EncodeSharedHeader(const SharedHeader& shared) {
  return {{kStationField, shared.station}, {kHeaderField, shared.header}};
}

std::optional<SharedHeader> DecodeSharedHeader(const StreamFields& fields) {
  if (fields.size() != 2) return std::nullopt;
  const std::string* station = nullptr;
  const std::string* header = nullptr;
  for (const auto& [name, value] : fields) {
    const std::string** slot = name == kStationField ? &station : name == kHeaderField ? &header : nullptr;
    if (slot == nullptr || *slot != nullptr) return std::nullopt;
    *slot = &value;
  }
  // Two fields with different known names fill both slots, so neither pointer can be null here.
  if (!IsStationName(*station)) return std::nullopt;
  if (header->size() != static_cast<size_t>(kHeaderLength) || !IsPrintable(*header)) return std::nullopt;
  return SharedHeader{*station, *header};
}

StreamFields EncodeSharedFrequency(const SharedFrequency& shared) {
  return {{kStationField, shared.station},
          {kRecordField, std::to_string(shared.record)},
          {kFrequencyField, std::to_string(shared.hertz)}};
}

std::optional<SharedFrequency> DecodeSharedFrequency(const StreamFields& fields) {
  if (fields.size() != 3) return std::nullopt;
  const std::string* station = nullptr;
  const std::string* record = nullptr;
  const std::string* frequency = nullptr;
  for (const auto& [name, value] : fields) {
    const std::string** slot = name == kStationField     ? &station
                               : name == kRecordField    ? &record
                               : name == kFrequencyField ? &frequency
                                                         : nullptr;
    if (slot == nullptr || *slot != nullptr) return std::nullopt;
    *slot = &value;
  }
  // As three distinct names out of three have been seen, all the pointers are set.
  if (!IsStationName(*station)) return std::nullopt;
  std::optional<int64_t> number = RecordNumber(*record);
  std::optional<int64_t> hertz = Hertz(*frequency);
  if (!number || !hertz) return std::nullopt;
  return SharedFrequency{*station, *number, *hertz};
}

}  // namespace dorva
