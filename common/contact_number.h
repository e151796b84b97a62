// The contact number as both programs write and read it, and the sent
// serial made from it. In the contact log's five-character field a number
// up to 9999 is a blank and its digits (" 5", " 9999"); from 10000 to 99999
// the five digits fill the field ("10000"). No contact is numbered past
// 99999: the logger refuses the next contact and a merged log of more
// contacts is not written, so every stored number is plain digits that any
// reader takes as they stand.
//
// A sent serial is the number with at least four digits ("0005", "10000")
// and the tail the operator gave it ("0005#A"). In the six-character sent
// field a five-digit serial pushes out the tail's leading blanks and marks
// first ("10000A" from "#A"); a tail that still has no room is left off
// whole, never cut, and the logger says so on its screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorva {

inline constexpr int64_t kMostContactNumber = 99999;

// Whether `n` can be a stored contact number (1 to 99999).
bool IsContactNumber(int64_t n);
// The contact-number field's text of `n`, 1 to 99999: " 5", " 9999",
// "10000". A caller refuses a larger number before it asks.
std::string ContactNumberText(int64_t n);
// The number a contact-number field holds: its digits between leading and
// trailing blanks. A blank field, a mark such as "DUPE" or any other text
// holds none.
std::optional<int64_t> ContactNumberOf(std::string_view field);

// The serial's digits, four at least: 5 gives "0005", 10000 gives "10000".
std::string SerialDigits(int64_t serial);

struct SentSerial {
  std::string text;            // what the sent field stores
  bool tail_left_off = false;  // the tail had no room and is not in `text`
};
// The sent field of `serial` followed by `tail`, within the sent field's
// width: the tail whole when there is room, else without its leading
// blanks and marks ("#", "-", "/") when that makes room, else left off.
SentSerial SentSerialText(int64_t serial, std::string_view tail);
// The tail of the sent text `sent` of a field whose serial follows the
// log's `contact_count`: what follows the serial's digits when the text
// begins with the serial it carries (the next one, or the last contact's),
// else its last two characters.
std::string SerialTail(std::string_view sent, int64_t contact_count);

}  // namespace dorva
