// Reading terminfo strings: through the terminal ncurses has set up, or a
// terminal type loaded for the time of the reading.
#include "platform/terminal/terminfo.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <cctype>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>

#include "platform/core/cp437.h"

namespace dorva {

namespace {

// The padding that starts at `text[at]` ("$<" digits, a point and a digit,
// "*" and "/" in either order, ">"), or 0 when none does.
size_t PaddingLength(std::string_view text, size_t at) {
  if (text.substr(at, 2) != "$<") return 0;
  size_t i = at + 2;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
  return i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}

std::string StringOf(const char* name) {
  char* text = tigetstr(name);
  bool has = text != nullptr && text != reinterpret_cast<char*>(-1);
  return has ? WithoutPadding(text) : std::string();
}

// Parameters are filled into the string as the database holds it; the
// padding goes after, from the text sent.
std::string Filled(const std::string& format, int a, int b = 0) {
  char* text = tiparm(format.c_str(), a, b);
  return text != nullptr ? WithoutPadding(text) : std::string();
}

std::string RawStringOf(const char* name) {
  char* text = tigetstr(name);
  return text != nullptr && text != reinterpret_cast<char*>(-1) ? std::string(text) : std::string();
}

}  // namespace

std::string WithoutPadding(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (size_t padding = PaddingLength(text, i); padding > 0) {
      i += padding;
    } else {
      out += text[i++];
    }
  }
  return out;
}

TextEncoding EncodingOfLocale() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return {};
  // The character set's byte for each character code page 437 shows, where
  // it has one byte for it.
  auto bytes = std::make_shared<std::map<char32_t, char>>();
  for (int byte = 0; byte < 256; ++byte) {
    char32_t c = Cp437ToUnicode(static_cast<uint8_t>(byte));
    char out[MB_LEN_MAX];
    std::mbstate_t state{};
    if (std::wcrtomb(out, static_cast<wchar_t>(c), &state) == 1) (*bytes)[c] = out[0];
  }
  return {false, [bytes](char32_t c) -> std::optional<char> {
            auto found = bytes->find(c);
            if (found == bytes->end()) return std::nullopt;
            return found->second;
          }};
}

TerminalCapabilities CapabilitiesOfCurrentTerminal(const TextEncoding& encoding) {
  TerminalCapabilities caps;
  std::string cup = RawStringOf("cup");
  std::string hpa = RawStringOf("hpa");
  std::string setaf = RawStringOf("setaf");
  std::string setab = RawStringOf("setab");
  caps.move_to = [cup](int row, int col) { return Filled(cup, row, col); };
  if (!hpa.empty()) caps.column = [hpa](int col) { return Filled(hpa, col); };
  int colours = tigetnum("colors");
  if (!setaf.empty() && !setab.empty() && colours >= 8) {
    caps.colours = colours;
    caps.foreground = [setaf](int colour) { return Filled(setaf, colour); };
    caps.background = [setab](int colour) { return Filled(setab, colour); };
  }
  caps.plain = StringOf("sgr0");
  caps.blink = StringOf("blink");
  caps.bold = StringOf("bold");
  caps.reverse = StringOf("rev");
  caps.hide_cursor = StringOf("civis");
  caps.show_cursor = StringOf("cnorm");
  caps.block_cursor = StringOf("cvvis");
  caps.clear = StringOf("clear");
  caps.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  if (!encoding.utf8) {
    caps.line_drawing_on = StringOf("smacs");
    caps.line_drawing_off = StringOf("rmacs");
    // Without both strings the set cannot be reached, nor left.
    bool reachable = !caps.line_drawing_on.empty() && !caps.line_drawing_off.empty();
    caps.narrow = NarrowGlyphsFor(encoding.in_locale, reachable ? RawStringOf("acsc") : "");
  }
  return caps;
}

std::string CurrentTerminalString(const char* name) { return StringOf(name); }

std::string CurrentTerminalString(const char* name, int a, int b) {
  return Filled(RawStringOf(name), a, b);
}

std::optional<TerminalCapabilities> CapabilitiesOfTerminalType(const std::string& type,
                                                              const TextEncoding& encoding) {
  TERMINAL* before = cur_term;
  // The type is read without a terminal: its size and modes are not asked.
  int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int error = 0;
  bool found = setupterm(type.c_str(), nowhere, &error) == OK;
  if (nowhere >= 0) ::close(nowhere);
  if (!found) {
    set_curterm(before);
    return std::nullopt;
  }
  TerminalCapabilities caps = CapabilitiesOfCurrentTerminal(encoding);
  TERMINAL* loaded = set_curterm(before);
  del_curterm(loaded);
  return caps;
}

}  // namespace dorva
