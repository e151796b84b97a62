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

}  // namespace dorva
