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
struct FieldSpec {
  std::string& (*field)(Record&);
  int offset;
  int width;
};

template <typename Record>
constexpr int LayoutLength(std::span<const FieldSpec<Record>> layout) {
  int length = 0;
  for (const auto& spec : layout) length = spec.offset + spec.width > length ? spec.offset + spec.width : length;
  return length;
}

// Each field left-justified and blank-padded to its width, cut when longer.
template <typename Record>
std::string EncodeRecord(const Record& record, std::span<const FieldSpec<Record>> layout) {
  std::string bytes(LayoutLength(layout), ' ');
  Record& r = const_cast<Record&>(record);  // the accessors only read here
  for (const auto& spec : layout) bytes.replace(spec.offset, spec.width, Fit(spec.field(r), spec.width));
  return bytes;
}

// The fields exactly as stored, blanks included.
template <typename Record>
Record DecodeRecord(std::string_view bytes, std::span<const FieldSpec<Record>> layout) {
  Record record;
  for (const auto& spec : layout) {
    if (static_cast<size_t>(spec.offset) < bytes.size()) {
      spec.field(record) = std::string(bytes.substr(spec.offset, spec.width));
    }
  }
  return record;
}

}  // namespace dorva
