// The message banks' file names, record and readable form.
#include "common/message_banks.h"

#include <algorithm>

#include "common/text.h"

namespace dorva {

// Bank records are cut from file bytes, trimmed into messages or read as a speed, and built again
// from text. ReadableMessage and ParseReadableMessage are a pair: what the first writes, the
// second turns back into the same bytes. The parser also takes forms the writer does not produce,
// such as ^a or \x41.
std::string BankFileName(int bank) { return "MESSAGE." + std::to_string(bank); }

std::string BankRecord(std::string_view file_bytes) {
  return std::string(file_bytes.substr(0, kBankRecordLength));
}

std::string BankMessage(std::string_view record) {
  // A record of blanks alone has no last character to find and gives an empty message.
  size_t end = record.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(record.substr(0, end + 1));
}

int CodeSpeed(std::string_view record) {
  double speed = ReadNumber(record);
  // Compared before rounding, so that a number too large for any integer
  // is still the fastest speed.
  if (speed > kFastestSpeed) return kFastestSpeed;
  int64_t whole = RoundHalfEven(speed);
  // Rounding comes first: 2.5 goes to 2 and so to the slowest speed, while 3.5 goes to 4.
  return whole < 3 ? kSlowestSpeed : static_cast<int>(whole);
}

std::optional<std::string> EncodeBankRecord(std::string_view text) {
  // Refused here because Fit would cut a longer text without a word.
  if (text.size() > static_cast<size_t>(kBankRecordLength)) return std::nullopt;
  return Fit(text, kBankRecordLength);
}

std::string ReadableMessage(std::string_view message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string readable;
  for (char c : message) {
    // A plain char may be signed, and bytes above 127 would then pass the test for control
    // characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32) {
      readable += '^';
      // Character 27 becomes 91, so it shows as ^[.
      readable += static_cast<char>(byte + 64);
    } else if (byte == 127) {
      readable += "^?";
    } else if (byte > 127) {
      readable += "\\x";
      readable += kHex[byte >> 4];
      readable += kHex[byte & 15];
    } else if (c == '^' || c == '\\') {
      // Without the backslash, a literal caret would be read back as the start of a control
      // character.
      readable += '\\';
      readable += c;
    } else {
      readable += c;
    }
  }
  return readable;
}

namespace {

// The value of a hex digit in either case, or -1, which the parser uses as its test for a digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> ParseReadableMessage(std::string_view readable, std::string* why) {
  std::string message;
  for (size_t i = 0; i < readable.size(); ++i) {
    char c = readable[i];
    if (c != '^' && c != '\\') {
      message += c;
      continue;
    }
    if (i + 1 == readable.size()) {
      *why = std::string("a ") + (c == '^' ? "caret" : "backslash") +
             " at the end stands for nothing (write \\" + c + " for the character itself)";
      return std::nullopt;
    }
    char next = readable[++i];
    if (c == '^') {
      // Letters are folded so that ^a and ^A both give character 1.
      char upper = (next >= 'a' && next <= 'z') ? static_cast<char>(next - 32) : next;
      if (upper == '?') {
        message += '\x7F';
      } else if (upper >= '@' && upper <= '_') {
        message += static_cast<char>(upper - 64);
      } else {
        *why = std::string("^") + next + " is no control character (^@ to ^_, or ^?)";
        return std::nullopt;
      }
    } else if (next == '^' || next == '\\') {
      message += next;
    } else if (next == 'x' && i + 2 < readable.size() && HexDigit(readable[i + 1]) >= 0 &&
               HexDigit(readable[i + 2]) >= 0) {
      message += static_cast<char>(HexDigit(readable[i + 1]) * 16 + HexDigit(readable[i + 2]));
      // Steps over both digits; the loop's own increment then leaves the last one behind.
      i += 2;
    } else {
      *why = std::string("\\") + next + " is no escape (\\^, \\\\ or \\xNN)";
      return std::nullopt;
    }
  }
  return message;
}

}  // namespace dorva
