// The board's options.
#include "board/board_options.h"

#include <algorithm>

namespace dorva {

namespace {

// Turns the argument list into options to run with, or into text and an exit status.
// ParseBoardOptions walks the arguments once, and the first mistake or request for help ends the
// walk; the share address is parsed only after it. The default address in this text is written out
// by hand, so it must be changed together with kDefaultListenHost and kDefaultListenPort.
constexpr const char* kUsage =
    "Usage: dorva-board --share redis://HOST[:PORT]/CONTEST [options]\n"
    "Serves a web page of a shared contest, live, read from its stream.\n"
    "  --share URL                the shared contest: redis://HOST[:PORT]/CONTEST\n"
    "  --listen ADDR:PORT         where the page is served (default 127.0.0.1:8073)\n"
    "  --share-password-file FILE the password, the file's first line (else $DORVA_SHARE_PASSWORD)\n"
    "  -h, --help                 this text\n"
    "  --version                  the version\n";

ParsedBoardOptions Mistake(std::string text) {
  ParsedBoardOptions parsed;
  parsed.error = "dorva-board: " + text + "\n" + kUsage;
  parsed.exit_status = 2;
  return parsed;
}

// "ADDR:PORT", the port 1-65535; an IPv6 address goes in brackets.
bool ParseListen(std::string_view text, std::string* host, int* port) {
  // The last colon splits off the port, so "[::1]:8073" gives "[::1]" and "8073", and the brackets
  // then come off.
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view address = text.substr(0, colon), digits = text.substr(colon + 1);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  } else if (address.find(':') != std::string_view::npos) {
    // A bare "::1:8073" is refused here, since its last group could not be told from a port.
    return false;
  }
  // Digits only, and five at most, mean std::stoi below can neither throw nor overflow; 99999 gets
  // through to the range check. The outputs are written only once every check has passed.
  if (address.empty() || digits.empty() || digits.size() > 5 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const int value = std::stoi(std::string(digits));
  if (value < 1 || value > 65535) return false;
  *host = std::string(address);
  *port = value;
  return true;
}

}  // namespace

ParsedBoardOptions ParseBoardOptions(const std::vector<std::string_view>& args, std::string_view version) {
  BoardOptions options;
  std::string share;
  bool listen_given = false, password_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Help and version answer as soon as they are reached, so a mistake before them is reported
    // instead and anything after them is not looked at.
    if (arg == "-h" || arg == "--help") {
      ParsedBoardOptions parsed;
      parsed.output = kUsage;
      return parsed;
    }
    if (arg == "--version") {
      ParsedBoardOptions parsed;
      parsed.output = "dorva-board " + std::string(version) + "\n";
      return parsed;
    }
    if (arg != "--share" && arg != "--listen" && arg != "--share-password-file") {
      return Mistake("unknown argument " + std::string(arg));
    }
    if (i + 1 >= args.size()) return Mistake(std::string(arg) + " needs a value");
    // The next argument is taken as the value whatever it looks like: "--share --help" makes
    // "--help" the share address.
    const std::string_view value = args[++i];
    if (arg == "--share") {
      // A non-empty share doubles as the mark that the option was given, which works because an
      // empty value is refused just below. The other two options need flags of their own:
      // listen_host starts with a default, and an empty password file name is accepted.
      if (!share.empty()) return Mistake("--share is given twice");
      share = std::string(value);
      if (share.empty()) return Mistake("--share needs a value");
    } else if (arg == "--listen") {
      if (listen_given) return Mistake("--listen is given twice");
      listen_given = true;
      if (!ParseListen(value, &options.listen_host, &options.listen_port)) {
        return Mistake("--listen " + std::string(value) + ": ADDR:PORT, the port 1-65535");
      }
    } else {
      if (password_given) return Mistake("--share-password-file is given twice");
      password_given = true;
      options.password_file = std::string(value);
    }
  }
  if (share.empty()) return Mistake("--share redis://HOST[:PORT]/CONTEST is needed");
  std::string error;
  std::optional<ShareAddress> address = ParseShareAddress(share, &error);
  if (!address) return Mistake("--share " + share + ": " + error);
  options.share = *address;
  ParsedBoardOptions parsed;
  // options is set on this path alone, so a caller can tell a run from help or a mistake by
  // whether it holds a value.
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace dorva
