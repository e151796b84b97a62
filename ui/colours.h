// The colours the screens name, as the cell buffer's numbers: foreground
// 0-15, the same plus 16 blinking; background 0-15. Frames are green, texts
// yellow, cyan, magenta or white, and warnings blink.
#pragma once

namespace dorva {

inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlinkRed = 28;      // light red, blinking
inline constexpr int kBlinkMagenta = 29;  // light magenta, blinking

}  // namespace dorva
