// The rule-driven line editor and the plain line input. The editor echoes
// after every key it takes, so a character it refuses is never shown.
#include "ui/line_editor.h"

#include <algorithm>

namespace dorva {

namespace {

bool IsBackOrLeft(const Key& key) {
  return key == Char(kBackspace) || IsExtended(key, scan::kLeft);
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

// The rule that `key` falls under, or nullptr for a key that edits.
const KeyRule* RuleOf(const LineRules& rules, const Key& key, bool empty) {
  if (key == Char(kTab)) return &rules.tab;
  if (IsExtended(key, scan::kDelete)) return &rules.del;
  if (empty && IsBackOrLeft(key)) return &rules.back_on_empty;
  return nullptr;
}

}  // namespace

EditResult EditLine(Platform& platform, int row, int col, const LineRules& rules) {
  return EditLine(platform, row, col, rules, EditWatcher());
}

EditResult EditLine(Platform& platform, int row, int col, const LineRules& rules, const EditWatcher& on_change) {
  Screen& screen = platform.screen;
  std::string text;
  while (true) {
    const size_t before = text.size();
    Key key = platform.keys.Poll();
    if (key == Char(kEnter)) return {EditEnd::kEnter, text};
    if (const KeyRule* rule = RuleOf(rules, key, text.empty())) {
      switch (*rule) {
        case KeyRule::kCancel:
          return {EditEnd::kCancel, text};
        case KeyRule::kErase:
          screen.ShowCursor(false);
          screen.Print(row, col,
                       std::string(rules.erase_width > 0 ? rules.erase_width : text.size(), ' '));
          text.clear();
          break;
        case KeyRule::kBeep:
          platform.speaker.Beep();
          break;
        case KeyRule::kIgnore:
          break;
      }
      key.clear();
    } else if (IsBackOrLeft(key)) {
      text.pop_back();
      screen.ShowCursor(false);
      screen.Print(row, col, text + " ");
      key.clear();
    }
    if (IsExtended(key) || (key.size() == 1 && static_cast<unsigned char>(key[0]) < 32)) key.clear();

    std::string grown = text + (rules.letters == LetterCase::kUpper ? Upper(key) : key);
    if (rules.leading_blanks == LeadingBlanks::kDrop) {
      grown.erase(0, std::min(grown.find_first_not_of(' '), grown.size()));
    }
    if (rules.blanks_vanish) grown.erase(grown.find_last_not_of(' ') + 1);
    if (grown.size() > rules.max_length) return {EditEnd::kTooLong, text};
    // A change of the text always changes its length: a key adds a
    // character, Backspace takes one, an erase takes them all.
    const bool changed = grown.size() != before;
    text = std::move(grown);
    screen.ShowCursor(false);
    screen.Print(row, col, text);
    if (changed && on_change) on_change(text);
  }
}

std::string LineInput(Platform& platform, int row, int col, std::string_view prompt) {
  Screen& screen = platform.screen;
  screen.Print(row, col, prompt);
  int start = col + static_cast<int>(prompt.size());
  std::string text;
  screen.ShowCursor(true);
  while (true) {
    screen.Locate(row, start + static_cast<int>(text.size()));
    Key key = platform.keys.Poll();
    if (key.empty() || IsExtended(key)) continue;
    char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        screen.Print(row, start + static_cast<int>(text.size()), " ");
      }
    } else if (c == kEsc) {
      screen.Print(row, start, std::string(text.size(), ' '));
      text.clear();
    } else if (static_cast<unsigned char>(c) >= 32 && start + static_cast<int>(text.size()) <= 80) {
      text += c;
      screen.Print(row, start, text);
    }
  }
  screen.ShowCursor(false);
  return text;
}

}  // namespace dorva
