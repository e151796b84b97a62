// The contact number's stored forms, and the sent serial's.
#include "common/contact_number.h"

#include "common/records.h"
#include "common/text.h"

namespace dorva {

namespace {

// The widths of the fields, from the layout table.
size_t WidthOf(std::string ContactRecord::*member) {
  ContactRecord probe;
  for (const auto& field : kContactLayout) {
    // Matches by address: the row whose accessor returns this very member of the probe gives the
    // width.
    if (&field.field(probe) == &(probe.*member)) return static_cast<size_t>(field.width);
  }
  return 0;
}

bool IsMark(char c) { return c == ' ' || c == '#' || c == '-' || c == '/'; }

}  // namespace

bool IsContactNumber(int64_t n) { return n >= 1 && n <= kMostContactNumber; }

std::string ContactNumberText(int64_t n) {
  static const size_t kWidth = WidthOf(&ContactRecord::number);
  std::string text = NumberText(n);
  // From 10000 on the leading blank gives way, so that the field keeps
  // every digit.
  return text.size() > kWidth ? TrimLeft(text) : text;
}

std::optional<int64_t> ContactNumberOf(std::string_view field) {
  std::string digits = Trim(field);
  // Nine digits at most keeps stoll from overflowing. Zero and numbers past 99999 still come back;
  // the range is IsContactNumber's to judge.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(digits);
}

std::string SerialDigits(int64_t serial) { return ZeroPadded(serial, 4); }

SentSerial SentSerialText(int64_t serial, std::string_view tail) {
  static const size_t kWidth = WidthOf(&ContactRecord::sent2);
  const std::string digits = SerialDigits(serial);
  // Stops at the first character that is no mark: 10000 with "#AB" loses "#", still needs seven
  // places, and the tail is left off.
  while (digits.size() + tail.size() > kWidth && !tail.empty() && IsMark(tail.front())) {
    tail.remove_prefix(1);
  }
  if (digits.size() + tail.size() <= kWidth) return {digits + std::string(tail), false};
  return {digits, true};
}

std::string SerialTail(std::string_view sent, int64_t contact_count) {
  // The next serial is tried before the last one. With a count of 4, "0004#A" fails on "0005",
  // matches "0004" and gives "#A". In an empty log the second candidate is 0, which the test for
  // at least 1 skips.
  for (int64_t serial : {contact_count + 1, contact_count}) {
    const std::string digits = SerialDigits(serial);
    if (serial >= 1 && sent.starts_with(digits)) return std::string(sent.substr(digits.size()));
  }
  return std::string(sent.size() > 2 ? sent.substr(sent.size() - 2) : sent);
}

}  // namespace dorva
