// The colours the screens name, as the cell buffer's numbers: foreground
// 0-15, the same plus 16 blinking; background 0-15. Frames are green, texts
// yellow, cyan, magenta or white, and warnings blink. Every colour a screen
// uses is named here; no screen writes a colour's number.
#pragma once

namespace dorva {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kDarkMagenta = 5;  // the PC's plain magenta
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kMagenta = 13;  // the PC's light magenta
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlinkRed = 28;      // light red, blinking
inline constexpr int kBlinkMagenta = 29;  // light magenta, blinking
inline constexpr int kBlinkYellow = 30;
inline constexpr int kBlinkWhite = 31;

}  // namespace dorva
