// Keys travel as the PC delivered them: one character, or a zero character
// followed by the scan code of an extended key. An empty text means that no
// key was waiting.
#pragma once

#include <cstdint>
#include <string>

namespace dorva {

using Key = std::string;

inline Key Extended(uint8_t scan) { return Key{'\0', static_cast<char>(scan)}; }
inline bool IsExtended(const Key& key) { return key.size() == 2 && key[0] == '\0'; }
inline bool IsExtended(const Key& key, uint8_t scan) {
  return IsExtended(key) && static_cast<uint8_t>(key[1]) == scan;
}
inline Key Char(char c) { return Key(1, c); }

// Scan codes of the extended keys the programs react to.
namespace scan {
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPgUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPgDn = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kShiftF1 = 84;  // Shift-F1..Shift-F10 are 84..93
inline constexpr uint8_t kCtrlF1 = 94;   // Ctrl-F1..Ctrl-F10 are 94..103
inline constexpr uint8_t kCtrlF10 = 103;
inline constexpr uint8_t kAltF1 = 104;  // Alt-F1..Alt-F10 are 104..113
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;
// F11 and F12 with Shift, Ctrl and Alt are 135/136, 137/138 and 139/140.
inline constexpr uint8_t kShiftF11 = 135;
inline constexpr uint8_t kCtrlF11 = 137;
inline constexpr uint8_t kAltF11 = 139;
// Alt-letters carry the scan code of the letter's key on the PC keyboard.
inline constexpr uint8_t kAltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
inline constexpr uint8_t F(int n) { return n <= 10 ? kF1 + n - 1 : kF11 + n - 11; }
inline constexpr uint8_t ShiftF(int n) { return n <= 10 ? kShiftF1 + n - 1 : kShiftF11 + n - 11; }
inline constexpr uint8_t CtrlF(int n) { return n <= 10 ? kCtrlF1 + n - 1 : kCtrlF11 + n - 11; }
inline constexpr uint8_t AltF(int n) { return n <= 10 ? kAltF1 + n - 1 : kAltF11 + n - 11; }
inline constexpr uint8_t Alt(char letter) { return kAltLetter[letter - 'A']; }
}  // namespace scan

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;

// The key source every screen reads from. Poll returns a key, or an empty
// key once the next moment something on screen may be due (the real one
// waits for the clock's next second); it never spins, and while it waits the
// display shows the latest screen.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key Poll() = 0;
  // A key that is already waiting, or an empty key at once: the read of a
  // long piece of work that stops on a key but must never wait for one.
  virtual Key PollNow() = 0;
};

}  // namespace dorva
