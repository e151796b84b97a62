// Decoding of terminal input: plain bytes, UTF-8, CSI and SS3 sequences with
// xterm's modifier parameter, the Linux console's function keys and Esc
// followed by a letter for the Alt-letters.
#include "platform/core/key_decoder.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/core/cp437.h"

namespace dorva {

namespace {

constexpr char kEscByte = 0x1b;
constexpr size_t kLongestSequence = 32;

// One step of decoding: how many bytes were used (0 while the bytes end
// before the sequence does) and the key they make, no key for none.
struct Step {
  size_t used;
  Key key;
};

const Step kUnfinished{0, Key()};

// xterm's modifier parameter is 1 + (Shift 1, Alt 2, Ctrl 4).
Key FunctionKey(int n, int modifier) {
  int bits = modifier - 1;
  if (bits & 4) return Key::CtrlF(n);
  if (bits & 2) return Key::AltF(n);
  if (bits & 1) return Key::ShiftF(n);
  return Key::F(n);
}

// The keys of the final byte of "ESC [ ... X" or "ESC O X" that do not need
// the numbers of the sequence.
Key LetterKey(char final_byte, int modifier) {
  switch (final_byte) {
    case 'A': return Key::kUp;
    case 'B': return Key::kDown;
    case 'C': return Key::kRight;
    case 'D': return Key::kLeft;
    case 'H': return Key::kHome;
    case 'F': return Key::kEnd;
    case 'Z': return Key::kShiftTab;
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final_byte - 'P' + 1, modifier);
    default: return Key();
  }
}

// "ESC [ n ~" and rxvt's "ESC [ n ^" (Ctrl) and "ESC [ n $" (Shift).
Key TildeKey(int number, int modifier) {
  switch (number) {
    case 1: case 7: return Key::kHome;
    case 2: return Key::kInsert;
    case 3: return Key::kDelete;
    case 4: case 8: return Key::kEnd;
    case 5: return Key::kPgUp;
    case 6: return Key::kPgDn;
    case 23: return FunctionKey(11, modifier);
    case 24: return FunctionKey(12, modifier);
    default: break;
  }
  if (number >= 11 && number <= 15) return FunctionKey(number - 10, modifier);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11, modifier);
  return Key();
}

// A parameter of more digits than any key's stands at this value, so that
// a run of digits neither overflows nor wraps round to a key's number.
constexpr int kTooLong = 100000;

// The numbers of a parameter text such as "1;5"; a missing one reads as 1.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers{0};
  bool digits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), kTooLong);
      digits = true;
    } else {
      if (!digits) numbers.back() = 1;
      numbers.push_back(0);
      digits = false;
    }
  }
  if (!digits) numbers.back() = 1;
  return numbers;
}

// A sequence with a number too long for any key is the key of none.
bool HasTooLong(const std::vector<int>& numbers) {
  return std::find(numbers.begin(), numbers.end(), kTooLong) != numbers.end();
}

// Where a control sequence that starts at `start` ends: parameter and
// intermediate bytes, then one final byte. Used 0 while it is unfinished; a
// byte that belongs to no sequence (or a runaway length) breaks it off, and
// the bytes before that byte are dropped.
struct SequenceEnd {
  size_t used;
  bool broken;
};

SequenceEnd FindSequenceEnd(std::string_view s, size_t start) {
  for (size_t i = start; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x40 && c <= 0x7e) return {i + 1, false};
    if (c < 0x20 || c > 0x3f || i >= kLongestSequence) return {i, true};
  }
  return {0, false};
}

Step DecodeCsi(std::string_view s) {
  // The Linux console sends F1 to F5 as "ESC [ [ A" to "ESC [ [ E".
  if (s.size() >= 3 && s[2] == '[') {
    if (s.size() < 4) return kUnfinished;
    bool known = s[3] >= 'A' && s[3] <= 'E';
    return {4, known ? Key::F(s[3] - 'A' + 1) : Key()};
  }
  auto [end, broken] = FindSequenceEnd(s, 2);
  if (end == 0) return kUnfinished;
  if (broken) return {end, Key()};
  char final_byte = s[end - 1];
  std::vector<int> numbers = Numbers(s.substr(2, end - 3));
  if (HasTooLong(numbers)) return {end, Key()};
  int modifier = numbers.size() > 1 ? numbers[1] : 1;
  switch (final_byte) {
    case '~': return {end, TildeKey(numbers[0], modifier)};
    case '^': return {end, TildeKey(numbers[0], 5)};
    case '$': return {end, TildeKey(numbers[0], 2)};
    default: return {end, LetterKey(final_byte, modifier)};
  }
}

Step DecodeSs3(std::string_view s) {
  auto [end, broken] = FindSequenceEnd(s, 2);
  if (end == 0) return kUnfinished;
  if (broken) return {end, Key()};
  char final_byte = s[end - 1];
  if (final_byte == 'M') return {end, Key::kEnter};  // keypad Enter
  // Old xterms put the modifier alone: "ESC O 5 P" for Ctrl-F1.
  std::vector<int> numbers = Numbers(s.substr(2, end - 3));
  if (HasTooLong(numbers)) return {end, Key()};
  int modifier = numbers.size() > 1 ? numbers[1] : (end > 3 ? numbers[0] : 1);
  return {end, LetterKey(final_byte, modifier)};
}

Key AltLetter(char letter) {
  return Key::Alt(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

Step DecodeEscape(std::string_view s) {
  if (s.size() < 2) return kUnfinished;
  if (s[1] == '[') return DecodeCsi(s);
  // "ESC O" alone is Alt-O; the rest of an SS3 sequence follows at once.
  if (s[1] == 'O') return s.size() < 3 ? kUnfinished : DecodeSs3(s);
  if (IsLetter(s[1])) return {2, AltLetter(s[1])};
  // Esc before anything else is the Esc key; the next byte decodes alone.
  return {1, Key::kEsc};
}

Step DecodeUtf8(std::string_view s) {
  unsigned char lead = static_cast<unsigned char>(s[0]);
  size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  if (length == 1 || lead > 0xf4) return {1, Key()};  // no lead byte
  char32_t code_point = lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return kUnfinished;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c & 0xc0) != 0x80) return {i, Key()};  // cut short: the next byte decodes anew
    code_point = (code_point << 6) | (c & 0x3f);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code_point < kShortest[length]) return {length, Key()};
  // Only printable characters count; one that code page 437 lacks is ignored.
  std::optional<uint8_t> byte = UnicodeToCp437(code_point);
  if (!byte || *byte < 0x80) return {length, Key()};
  return {length, Key::Char(static_cast<char>(*byte))};
}

Step DecodeByte(char c) {
  switch (c) {
    case '\0': return {1, Key()};  // a zero byte would read as the start of an extended key
    case '\n': return {1, Key::kEnter};
    case 0x7f: return {1, Key::kBackspace};
    default: return {1, Key::Char(c)};
  }
}

Step DecodeOne(std::string_view s) {
  unsigned char c = static_cast<unsigned char>(s[0]);
  if (c == kEscByte) return DecodeEscape(s);
  if (c >= 0x80) return DecodeUtf8(s);
  return DecodeByte(s[0]);
}

// A sequence that stopped coming: Esc and a letter is still Alt-letter, a
// lone Esc or one before other bytes is the Esc key, and the bytes of a
// broken UTF-8 character are dropped.
Step Settle(std::string_view s) {
  if (s[0] != kEscByte) return {1, Key()};
  if (s.size() >= 2 && IsLetter(s[1])) return {2, AltLetter(s[1])};
  return {1, Key::kEsc};
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
  Decode(false);
}

Key KeyDecoder::Next(int64_t now_ms) {
  if (keys_.empty() && !pending_.empty() && now_ms - last_byte_ms_ >= kEscTimeoutMs) {
    Decode(true);
  }
  if (keys_.empty()) return Key();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

int64_t KeyDecoder::MsUntilSettled(int64_t now_ms) const {
  if (pending_.empty()) return -1;
  int64_t left = last_byte_ms_ + kEscTimeoutMs - now_ms;
  return left > 0 ? left : 0;
}

void KeyDecoder::Reset() {
  pending_.clear();
  keys_.clear();
}

void KeyDecoder::Decode(bool settle) {
  size_t at = 0;
  while (at < pending_.size()) {
    std::string_view rest(pending_.data() + at, pending_.size() - at);
    Step step = DecodeOne(rest);
    if (step.used == 0) {
      if (!settle) break;
      step = Settle(rest);
    }
    if (!step.key.IsNone()) keys_.push_back(step.key);
    at += step.used;
  }
  pending_.erase(0, at);
}

}  // namespace dorva
