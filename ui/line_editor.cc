// The rule-driven line editor and the plain line input. The editor echoes
// after every key it takes, so a character it refuses is never shown.
#include "ui/line_editor.h"

#include <algorithm>

namespace dorva {

namespace {

bool IsBackOrLeft(const Key& key) {
  return key == Key::kBackspace || key == Key::kLeft;
}

// The rule that `key` falls under, or nullptr for a key that edits.
const KeyRule* RuleOf(const LineRules& rules, const Key& key, bool empty) {
  // Tab and Delete have a rule whatever the field holds; Backspace and Left arrow only on an empty
  // one. With text present they yield nullptr, so the pop_back in EditLine never meets an empty
  // string.
  if (key == Key::kTab) return &rules.tab;
  if (key == Key::kDelete) return &rules.del;
  if (empty && IsBackOrLeft(key)) return &rules.back_on_empty;
  return nullptr;
}

}  // namespace

EditResult EditLine(Platform& platform, int row, int col, const LineRules& rules) {
  // The watcher passed here is empty, which EditLine tests for before it calls on_change.
  return EditLine(platform, row, col, rules, EditWatcher());
}

EditResult EditLine(Platform& platform, int row, int col, const LineRules& rules, const EditWatcher& on_change) {
  Screen& screen = platform.screen;
  std::string text;
  while (true) {
    // Taken before any erase or Backspace shortens the text, so the comparison further down sees
    // those changes too.
    const size_t before = text.size();
    Key key = platform.keys.Poll();
    if (key == Key::kEnter) return {EditEnd::kEnter, text};
    if (const KeyRule* rule = RuleOf(rules, key, text.empty())) {
      switch (*rule) {
        case KeyRule::kCancel:
          return {EditEnd::kCancel, text};
        case KeyRule::kErase:
          screen.ShowCursor(false);
          // Blanked before the clear, as the text's own length may set the width.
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
      // The rule has used up the key; emptied, it adds no character below.
      key = Key();
    } else if (IsBackOrLeft(key)) {
      text.pop_back();
      screen.ShowCursor(false);
      // The extra blank wipes the dropped character's cell, which the shorter echo below would
      // leave standing.
      screen.Print(row, col, text + " ");
      key = Key();
    }
    if (!key.IsChar() || static_cast<unsigned char>(key.Character()) < 32) key = Key();
    if (rules.letters == LetterCase::kUpper) key = key.Upper();

    std::string grown = key.IsNone() ? text : text + key.Character();
    if (rules.leading_blanks == LeadingBlanks::kDrop) {
      grown.erase(0, std::min(grown.find_first_not_of(' '), grown.size()));
    }
    // For a text of blanks alone npos + 1 wraps to 0, so all of it goes.
    if (rules.blanks_vanish) grown.erase(grown.find_last_not_of(' ') + 1);
    // Measured after the blanks are cut: with blanks_vanish a blank typed into a full field does
    // not end the edit. With max_length 6 a seventh character does, and the six come back.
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
    // Skips an empty poll as well as extended keys, so Left arrow does nothing here.
    if (!key.IsChar()) continue;
    if (key == Key::kEnter) break;
    if (key == Key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        screen.Print(row, start + static_cast<int>(text.size()), " ");
      }
    } else if (key == Key::kEsc) {
      screen.Print(row, start, std::string(text.size(), ' '));
      text.clear();
    } else if (char c = key.Character(); static_cast<unsigned char>(c) >= 32 && start + static_cast<int>(text.size()) <= 80) {
      // The new character's cell is start plus the present length, at most column 80. With start
      // 71 the tenth character lands on 80 and an eleventh is ignored, the input going on.
      text += c;
      screen.Print(row, start, text);
    }
  }
  screen.ShowCursor(false);
  return text;
}

}  // namespace dorva
