// The address of a shared contest, read from its URL, and its password.
#include "platform/entry_stream.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "platform/files.h"

namespace dorva {

namespace {

// Reads where a shared contest lives from its URL, and fetches its password separately.
// ParseShareAddress cuts the URL from the left into scheme, host with optional port, and stream
// name, and checks each piece before copying it into the result. The first fault ends the parse
// through Refuse, so the caller gets one message. SharePassword takes nothing from the address.
bool IsStreamChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == ':';
}

// Stores the message and returns the empty result, so each check is a single return. `error` must
// point to a string; a successful parse leaves it untouched.
std::optional<ShareAddress> Refuse(std::string* error, std::string what) {
  *error = std::move(what);
  return std::nullopt;
}

}  // namespace

std::optional<ShareAddress> ParseShareAddress(std::string_view url, std::string* error) {
  ShareAddress address;
  if (url.starts_with("redis://")) {
    url.remove_prefix(8);
  } else if (url.starts_with("rediss://")) {
    url.remove_prefix(9);
    address.tls = true;
  } else {
    return Refuse(error, "the address must begin with redis:// or rediss://");
  }
  // Only the first slash splits. A further one falls into the stream name, where IsStreamChar
  // refuses it.
  size_t slash = url.find('/');
  if (slash == std::string_view::npos) return Refuse(error, "the address names no contest (redis://HOST[:PORT]/CONTEST)");
  std::string_view authority = url.substr(0, slash);
  std::string_view stream = url.substr(slash + 1);
  if (authority.find('@') != std::string_view::npos) {
    return Refuse(error, "no user or password in the address: give the password in "
                         "DORVA_SHARE_PASSWORD or in a file named by --share-password-file");
  }
  std::string_view host = authority;
  if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    int value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked too:
    // "6379x" parses as 6379 but is refused. An overflowing number sets `ec`, and "host:" fails as
    // empty.
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
      return Refuse(error, "the port must be a number from 1 to 65535");
    }
    address.port = value;
  }
  if (host.empty()) return Refuse(error, "the address names no host");
  if (stream.empty() || stream.size() > 64) return Refuse(error, "the contest's name must be 1 to 64 characters");
  for (char c : stream) {
    if (!IsStreamChar(c)) return Refuse(error, "the contest's name takes letters, digits and - _ . : only");
  }
  address.host = std::string(host);
  address.stream = std::string(stream);
  return address;
}

std::string SharePassword(const std::string& password_file) {
  if (password_file.empty()) {
    const char* value = std::getenv(kSharePasswordVariable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value != nullptr ? value : "";
  }
  std::ifstream in(password_file);
  if (!in) throw FatalError("--share-password-file: cannot read " + password_file);
  std::string line;
  std::getline(in, line);
  // getline removes the newline but not the carriage return of a DOS line ending, which would
  // otherwise become part of the password. An empty file gives an empty password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace dorva
