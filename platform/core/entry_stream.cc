// The address of a shared contest, read from its URL, and its password.
#include "platform/core/entry_stream.h"

#include <poll.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <fstream>

#include "platform/core/files.h"

namespace dorva {

namespace {

bool IsStreamChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == ':';
}

constexpr const char* kHowToGiveThePassword =
    "give the password in DORVA_SHARE_PASSWORD or in a file named by --share-password-file";

// Sets the message and yields the empty result in one expression, so each check in
// ParseShareAddress can end with a single return.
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
  size_t slash = url.find('/');
  if (slash == std::string_view::npos) return Refuse(error, "the address names no contest (redis://HOST[:PORT]/CONTEST)");
  // The first slash ends the authority. A further one lands in the contest's name, where
  // IsStreamChar refuses it.
  std::string_view authority = url.substr(0, slash);
  std::string_view stream = url.substr(slash + 1);
  // Tested before the port is split off, as the colon in "user:password@host" would otherwise lead
  // to a message about the port. The message does not repeat the address.
  if (authority.find('@') != std::string_view::npos) {
    return Refuse(error, std::string("no user or password in the address: ") + kHowToGiveThePassword);
  }
  std::string_view host = authority;
  if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    int value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be compared too:
    // "63x" would pass as 63 without it. "box:" fails as empty, and a number too large for int
    // fails through `ec`.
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

void WaitForEvents(const EntryStream& link, int ms) {
  if (link.WakeDescriptor() < 0) {
    // Nothing can wake this sleep, so it is cut to 10 ms at most and the caller soon looks for
    // events again, even when it asked for a longer wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
    return;
  }
  pollfd wake{link.WakeDescriptor(), POLLIN, 0};
  // The result is not needed: after input, a timeout or a signal alike, the caller finds out from
  // Take whether there are events.
  poll(&wake, 1, ms);
}

std::optional<StreamId> ParseStreamId(std::string_view text) {
  size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  StreamId id;
  // True only when the whole part is one number that fits 64 bits. from_chars takes no minus sign
  // for an unsigned value, so "5--1" is refused, as are "5-" and "-5".
  auto whole = [](std::string_view part, uint64_t* value) {
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), *value);
    return !part.empty() && ec == std::errc() && end == part.data() + part.size();
  };
  if (!whole(text.substr(0, dash), &id.ms) || !whole(text.substr(dash + 1), &id.sequence)) return std::nullopt;
  return id;
}

std::string ShownAddress(std::string_view url) {
  size_t scheme = url.find("://");
  size_t from = scheme == std::string_view::npos ? 0 : scheme + 3;
  size_t slash = url.find('/', from);
  std::string_view authority = url.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
  // The last "@" is taken, so in "u:p@w@box" all of "u:p@w" is replaced.
  size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, from)) + "***" + std::string(url.substr(from + at));
}

// The value is copied before it is blanked, as getenv points into the environment itself. A second
// call finds no variable any more. The environment belongs to the whole process, so no other
// thread may be using it meanwhile.
std::string SharePassword(const std::string& password_file) {
  char* value = std::getenv(kSharePasswordVariable);
  std::string from_environment = value != nullptr ? value : "";
  // Blanked where it lies too, so that the process's environment as the
  // system shows it (/proc/PID/environ) no longer holds it.
  if (value != nullptr) std::fill(value, value + from_environment.size(), '\0');
  unsetenv(kSharePasswordVariable);
  if (password_file.empty()) return from_environment;
  std::ifstream in(password_file);
  if (!in) throw FatalError("--share-password-file: cannot read " + password_file);
  std::string line;
  // An empty file gives an empty password; the variable's value is not used in its place.
  std::getline(in, line);
  // A file with CR LF line ends would otherwise leave the CR as part of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The server's error replies begin with a code word, so the start of the reply tells the case; an
// unknown code is passed on in full.
std::string StreamReadRefusal(std::string_view stream, std::string_view reply) {
  if (reply.starts_with("NOAUTH")) return std::string("the server asks for a password: ") + kHowToGiveThePassword;
  if (reply.starts_with("WRONGTYPE")) return std::string(stream) + " is no contest stream: " + std::string(reply);
  return "the server would not let " + std::string(stream) + " be read: " + std::string(reply);
}

std::string EntryRefusal(std::string_view reply) {
  if (reply.starts_with("OOM")) return "server full";
  if (reply.starts_with("NOAUTH")) return std::string("the server asks for a password: ") + kHowToGiveThePassword;
  return "the server refuses entries: " + std::string(reply);
}

}  // namespace dorva
