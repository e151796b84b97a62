// Code page 437, the character set of the PC's text console, against Unicode:
// every byte has the glyph the PC showed for it (the control range as the
// faces, card suits and arrows of the console), and typed Unicode characters
// find their byte when code page 437 has one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorva {

// The code point shown for a byte. Byte 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t byte);

// The byte of a character, or nullopt when code page 437 has no such
// character. The blank is 32, never 0.
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// Code page 437 text as UTF-8, byte by byte as shown.
std::string Cp437ToUtf8(std::string_view bytes);

// The ASCII character nearest in look to a byte's glyph, for a terminal
// that has no other: a line as "-", "=" or "|", a corner or crossing as
// "+", a shade or block as "#", an accented letter as its plain letter.
// Byte 0 is a blank; a glyph with no likeness in ASCII is "?".
char Cp437ToAscii(uint8_t byte);

// The character of the VT100 line-drawing set (terminfo's alternate
// character set, named by the letters of its acsc map) that draws a byte's
// glyph: "q" for both single and double horizontal lines, "l" for every
// upper-left corner and so on, also shades, the full block and a few signs.
// 0 when that set has nothing like it.
char Cp437ToLineDrawing(uint8_t byte);

}  // namespace dorva
