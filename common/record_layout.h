// A record layout is a table of fields, each an accessor with the offset and
// width of its text in the record. Every record of both programs is encoded
// and decoded from its table, so no offset stands anywhere else.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/text.h"

namespace dorva {

template <typename Record>
struct RecordField {
  std::string& (*field)(Record&);
  int offset;
  int width;
};

template <typename Record>
constexpr int LayoutLength(std::span<const RecordField<Record>> layout) {
  int length = 0;
  for (const auto& field : layout) length = field.offset + field.width > length ? field.offset + field.width : length;
  return length;
}

// Each field left-justified and blank-padded to its width, cut when longer.
template <typename Record>
std::string EncodeRecord(const Record& record, std::span<const RecordField<Record>> layout) {
  std::string bytes(LayoutLength(layout), ' ');
  Record& r = const_cast<Record&>(record);  // the accessors only read here
  for (const auto& field : layout) bytes.replace(field.offset, field.width, Fit(field.field(r), field.width));
  return bytes;
}

// The fields exactly as stored, blanks included.
template <typename Record>
Record DecodeRecord(std::string_view bytes, std::span<const RecordField<Record>> layout) {
  Record record;
  for (const auto& field : layout) {
    if (static_cast<size_t>(field.offset) < bytes.size()) {
      field.field(record) = std::string(bytes.substr(field.offset, field.width));
    }
  }
  return record;
}

}  // namespace dorva
