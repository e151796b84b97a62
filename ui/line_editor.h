// The one-line editor of every field a screen asks for, with its rules as
// parameters: the longest text, the letter case, the leading blanks, and
// what Tab, Delete and Backspace on an empty field do. It echoes at the
// field's position and tells the caller how the edit ended; what a screen
// shows for a refused or cancelled field is the screen's own business. The
// console's plain line input sits beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

// What Tab, Delete, or Backspace and Left arrow on an empty field do.
enum class KeyRule {
  kCancel,  // the edit ends as cancelled
  kErase,   // the text and its echo are cleared, the edit goes on
  kBeep,    // the short beep, the text stays
  kIgnore,  // nothing
};
enum class LetterCase { kUpper, kKeep };
enum class LeadingBlanks { kDrop, kKeep };

inline constexpr size_t kNoLimit = SIZE_MAX;

struct LineRules {
  // The longest text; the character that would make it longer ends the edit
  // as too long.
  size_t max_length = kNoLimit;
  LetterCase letters = LetterCase::kUpper;
  // Dropped, a blank typed first vanishes; blanks after the first
  // character always stay.
  LeadingBlanks leading_blanks = LeadingBlanks::kDrop;
  KeyRule tab = KeyRule::kCancel;
  KeyRule del = KeyRule::kCancel;
  KeyRule back_on_empty = KeyRule::kCancel;
  // When set, the text never ends in a blank: it is cut after every key,
  // so a typed blank vanishes at once wherever it is typed.
  bool blanks_vanish = false;
  // The columns an erasing Delete blanks; 0 blanks the text's own length.
  int erase_width = 0;
};

enum class EditEnd { kEnter, kCancel, kTooLong };

struct EditResult {
  EditEnd end;
  // The text as it stood when the edit ended; for kTooLong without the
  // refused character, which is never echoed.
  std::string text;
};

// Edits a field that starts empty at (row, col), echoing with the cursor
// hidden. Backspace and Left arrow drop the last character; other extended
// keys and control characters are ignored, as they would put unprintable
// bytes into a call sign or a file name.
EditResult EditLine(Platform& platform, int row, int col, const LineRules& rules);
// The same, telling `on_change` the text each time a key has changed it, so
// that what is typed can be looked up as it grows.
using EditWatcher = std::function<void(const std::string& text)>;
EditResult EditLine(Platform& platform, int row, int col, const LineRules& rules, const EditWatcher& on_change);

// The console's ordinary line input: the prompt at (row, col), then the typed
// text after it as it is typed; Enter ends it.
std::string LineInput(Platform& platform, int row, int col, std::string_view prompt);

}  // namespace dorva
