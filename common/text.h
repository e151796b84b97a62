// Number texts and the small text helpers shared by both programs: the
// number-to-text form (" 5", "-5"), the number-printing form (" 5 "),
// reading a number from a text, and rounding halves to the even neighbour.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace dorva {

// A blank (or a minus sign) and the digits: 5 gives " 5".
std::string NumberText(int64_t n);
// The number-to-text form and one trailing blank: 5 gives " 5 ".
std::string NumberPrint(int64_t n);
// Leading blanks skipped, reading stops at the first character that is not
// part of a number; an empty or non-numeric text reads as 0.
double ReadNumber(std::string_view text);
// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t RoundHalfEven(double x);
// Four digits with leading zeros: 5 gives "0005".
std::string ZeroPadded(int64_t n, int width);

// Trailing blanks (and zero bytes of never-written records) removed.
std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string Trim(std::string_view text);
std::string Upper(std::string_view text);
// Cut to `width`, or padded with blanks to it.
std::string Fit(std::string_view text, size_t width);
std::string Blanks(size_t n);

// Whether two short texts are equal, compared in place: for the indexes
// below, where a call to compare a few characters costs more than the
// comparison. From four characters on, by words that overlap.
inline bool SameShortText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 4) {
    for (size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  auto same = [&](size_t at, size_t width) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + at, width);
    std::memcpy(&y, b.data() + at, width);
    return x == y;
  };
  if (n < 8) return same(0, 4) && same(n - 4, 4);
  for (size_t at = 0; at + 8 < n; at += 8) {
    if (!same(at, 8)) return false;
  }
  return same(n - 8, 8);
}

// A quick hash of a short text (a multiplier, a section), for the indexes
// that look such texts up once per contact.
inline uint64_t ShortTextHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash ^ (hash >> 29);
}

}  // namespace dorva
