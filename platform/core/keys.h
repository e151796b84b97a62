// A key is what the keyboard delivered: a character (a code page 437 byte),
// or an extended key named by the scan code the PC gave it. A key of neither
// kind is no key, what a poll hands back when nothing was waiting. Screens
// compare keys with the named constants here (Key::kEnter, Key::F(3),
// Key::Letter('Y')), never with the bytes that carried them.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace dorva {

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

class Key {
 public:
  // No key.
  constexpr Key() = default;

  static constexpr Key Char(char c) { return Key(Kind::kChar, static_cast<uint8_t>(c)); }
  static constexpr Key Extended(uint8_t scan) { return Key(Kind::kExtended, scan); }
  // A letter key as the key wait hands it back, in upper case.
  static constexpr Key Letter(char upper) { return Char(upper); }
  // Ctrl with a letter: the control character below the letter's code.
  static constexpr Key Ctrl(char upper) { return Char(static_cast<char>(upper - 'A' + 1)); }
  static constexpr Key F(int n) { return Extended(scan::F(n)); }
  static constexpr Key ShiftF(int n) { return Extended(scan::ShiftF(n)); }
  static constexpr Key CtrlF(int n) { return Extended(scan::CtrlF(n)); }
  static constexpr Key AltF(int n) { return Extended(scan::AltF(n)); }
  static constexpr Key Alt(char upper) { return Extended(scan::Alt(upper)); }

  static const Key kEnter;
  static const Key kEsc;
  static const Key kBackspace;
  static const Key kTab;
  static const Key kSpace;
  static const Key kShiftTab;
  static const Key kHome;
  static const Key kEnd;
  static const Key kUp;
  static const Key kDown;
  static const Key kLeft;
  static const Key kRight;
  static const Key kPgUp;
  static const Key kPgDn;
  static const Key kInsert;
  static const Key kDelete;

  constexpr bool IsNone() const { return kind_ == Kind::kNone; }
  constexpr bool IsChar() const { return kind_ == Kind::kChar; }
  constexpr bool IsExtended() const { return kind_ == Kind::kExtended; }
  // The character of a character key; zero for any other key.
  constexpr char Character() const { return IsChar() ? static_cast<char>(code_) : '\0'; }
  // The scan code of an extended key; zero for any other key.
  constexpr uint8_t Scan() const { return IsExtended() ? code_ : 0; }
  // The text a character key types; empty for any other key.
  std::string Text() const { return IsChar() ? std::string(1, Character()) : std::string(); }
  // The same key with a lower-case letter raised to upper case.
  constexpr Key Upper() const {
    return IsChar() && code_ >= 'a' && code_ <= 'z' ? Char(static_cast<char>(code_ - 32)) : *this;
  }

  friend constexpr bool operator==(const Key&, const Key&) = default;
  friend constexpr auto operator<=>(const Key&, const Key&) = default;

 private:
  enum class Kind : uint8_t { kNone, kChar, kExtended };
  constexpr Key(Kind kind, uint8_t code) : kind_(kind), code_(code) {}

  Kind kind_ = Kind::kNone;
  uint8_t code_ = 0;
};

inline constexpr Key Key::kEnter = Key::Char(13);
inline constexpr Key Key::kEsc = Key::Char(27);
inline constexpr Key Key::kBackspace = Key::Char(8);
inline constexpr Key Key::kTab = Key::Char(9);
inline constexpr Key Key::kSpace = Key::Char(' ');
inline constexpr Key Key::kShiftTab = Key::Extended(scan::kShiftTab);
inline constexpr Key Key::kHome = Key::Extended(scan::kHome);
inline constexpr Key Key::kEnd = Key::Extended(scan::kEnd);
inline constexpr Key Key::kUp = Key::Extended(scan::kUp);
inline constexpr Key Key::kDown = Key::Extended(scan::kDown);
inline constexpr Key Key::kLeft = Key::Extended(scan::kLeft);
inline constexpr Key Key::kRight = Key::Extended(scan::kRight);
inline constexpr Key Key::kPgUp = Key::Extended(scan::kPgUp);
inline constexpr Key Key::kPgDn = Key::Extended(scan::kPgDn);
inline constexpr Key Key::kInsert = Key::Extended(scan::kInsert);
inline constexpr Key Key::kDelete = Key::Extended(scan::kDelete);

// The key source every screen reads from. Poll returns a key, or no key once
// the next moment something on screen may be due (the real one waits for the
// clock's next second); it never spins, and while it waits the display shows
// the latest screen.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key Poll() = 0;
  // A key that is already waiting, or no key at once: the read of a long
  // piece of work that stops on a key but must never wait for one.
  virtual Key PollNow() = 0;
};

}  // namespace dorva
