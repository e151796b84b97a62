// Number texts and text helpers.
#include "common/text.h"

#include <cmath>
#include <cstdio>

namespace dorva {

// Writes whole numbers as text, reads them back leniently, and trims, pads or capitalises short
// texts; no function keeps state. ReadNumber skips the leading blank that NumberText puts before a
// number that is not negative, so 27 becomes " 27" and reads as 27 again.
std::string NumberText(int64_t n) {
  if (n < 0) return "-" + std::to_string(-n);
  return " " + std::to_string(n);
}

std::string NumberPrint(int64_t n) { return NumberText(n) + " "; }

double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool dot = false;
  // A second dot or an exponent letter ends the number: "1.2.3" reads as 1.2 and "12E3" as 12.
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == '.' && !dot))) {
    if (text[i] == '.') dot = true;
    number += text[i++];
  }
  if (number.empty() || number == "-" || number == "+" || number == "." ) return 0;
  double value = 0;
  // A sign followed by a lone dot gets past the test above and fails here, giving 0.
  if (std::sscanf(number.c_str(), "%lf", &value) != 1) return 0;
  return value;
}

int64_t RoundHalfEven(double x) { return static_cast<int64_t>(std::nearbyint(x)); }

std::string ZeroPadded(int64_t n, int width) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // The width counts digits only, so -5 at width 4 gives "-0005"; longer numbers are not cut.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

std::string TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

std::string TrimLeft(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return std::string(text.substr(start));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only a to z change; accented letters and other bytes stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string Fit(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

}  // namespace dorva
