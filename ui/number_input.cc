// The whole-number question. A refused answer is blanked with its prompt,
// and nothing else of the row, and the prompt written again in its place.
#include "ui/number_input.h"

#include <string>

#include "ui/line_editor.h"

namespace dorva {

namespace {

// Digits beyond these read as kTooLarge, which lies outside every range a
// screen asks for.
constexpr size_t kMostDigits = 9;
constexpr int64_t kTooLarge = 10'000'000'000;

}  // namespace

std::optional<int64_t> WholeNumberOf(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = text.find_last_not_of(' ') + 1;
  text = text.substr(start, end - start);
  bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  size_t digits = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Leading zeros add nothing, so they never make a number too long.
    if (digits > 0 || c != '0') ++digits;
    if (digits > kMostDigits) {
      value = kTooLarge;
    } else {
      value = value * 10 + (c - '0');
    }
  }
  return negative ? -value : value;
}

int64_t AskWholeNumber(Platform& platform, int row, int col, std::string_view prompt,
                       int64_t lowest, int64_t highest) {
  while (true) {
    std::string answer = LineInput(platform, row, col, prompt);
    std::optional<int64_t> number = WholeNumberOf(answer);
    if (number && *number >= lowest && *number <= highest) return *number;
    // A whole number the screen cannot take is told with a beep; any other
    // answer is simply asked for again.
    if (number) platform.speaker.Beep();
    platform.screen.Print(row, col, std::string(prompt.size() + answer.size(), ' '));
  }
}

}  // namespace dorva
