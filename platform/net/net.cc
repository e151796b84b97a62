// Name lookups on a thread of their own, and non-blocking sockets.
#include "platform/net/net.h"

#include <algorithm>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace dorva {

// Splits the text by its form first and checks the port last, so both forms share the same port
// rules. "[::1]:8080" gives host "::1" and port 8080, while "::1" without brackets is taken whole
// as the host with the default port. A colon with nothing after it is refused, not read as a wish
// for the default.
std::optional<HostPort> ParseHostPort(std::string_view text, int default_port) {
  HostPort where;
  std::string_view port_text;
  if (text.starts_with("[")) {
    size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    where.host = std::string(text.substr(1, close - 1));
    std::string_view rest = text.substr(close + 1);
    // After the bracket comes either nothing or a colon and a port; "[::1]x" is refused.
    if (!rest.empty()) {
      if (!rest.starts_with(":")) return std::nullopt;
      port_text = rest.substr(1);
      if (port_text.empty()) return std::nullopt;
    }
  } else {
    size_t colon = text.find(':');
    // More than one colon is a bare IPv6 address.
    if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
      where.host = std::string(text.substr(0, colon));
      port_text = text.substr(colon + 1);
      if (port_text.empty()) return std::nullopt;
    } else {
      where.host = std::string(text);
    }
  }
  if (where.host.empty()) return std::nullopt;
  where.port = default_port;
  if (!port_text.empty()) {
    // At most five digits reach stoi, so it can neither throw nor overflow; the largest, 99999, is
    // then turned away by the range check. A sign or a space is refused here too.
    if (port_text.size() > 5 || port_text.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    where.port = std::stoi(std::string(port_text));
    if (where.port < 1 || where.port > 65535) return std::nullopt;
  }
  return where;
}

std::string HostPortText(const HostPort& where) {
  // A colon in the host can only mean an IPv6 address. Without the brackets its last group could
  // not be told from the port, and ParseHostPort would take the whole text as a host.
  bool v6 = where.host.find(':') != std::string::npos;
  return (v6 ? "[" + where.host + "]" : where.host) + ":" + std::to_string(where.port);
}

// One lookup of a host name. The thread that runs it holds the lookup too,
// so a link that goes while its lookup is still on its way leaves the
// thread to finish and free it.
struct LookupAddress {
  // Large enough for an IPv4 or an IPv6 address; `length` says how much of it connect() is to
  // read.
  sockaddr_storage address;
  socklen_t length;
  int family;
};

// Shared by the link and the lookup thread. `done_` and `addresses_` are touched only under the
// mutex, and the result is set once, when the lookup ends.
class PendingLookup {
 public:
  using Address = LookupAddress;

  static std::shared_ptr<PendingLookup> Start(const HostPort& where, int socket_type) {
    auto lookup = std::make_shared<PendingLookup>();
    // An address written as digits needs no lookup at all.
    if (lookup->Resolve(where, socket_type, AI_NUMERICHOST)) return lookup;
    // The lambda holds its own shared_ptr, so the object outlives a link that closes first. The
    // thread is detached because joining it would make the link wait for the name server.
    std::thread([lookup, where, socket_type] { lookup->Resolve(where, socket_type, 0); }).detach();
    return lookup;
  }

  // Whether the lookup has ended; then the addresses found (none when the
  // name was not found).
  bool Done(std::vector<Address>* addresses) {
    std::lock_guard lock(mutex_);
    if (!done_) return false;
    *addresses = addresses_;
    return true;
  }

 private:
  bool Resolve(const HostPort& where, int socket_type, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = socket_type;
    hints.ai_flags = flags;
    addrinfo* found = nullptr;
    std::string port = std::to_string(where.port);
    int result = getaddrinfo(where.host.c_str(), port.c_str(), &hints, &found);
    // Not an address in digits: `done_` stays false, and Start goes on to the real lookup. A real
    // lookup that fails does not leave here but ends with an empty list, which the links report as
    // kNoSuchHost.
    if (result != 0 && (flags & AI_NUMERICHOST) != 0) return false;
    std::vector<Address> addresses;
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
      Address address{};
      std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
      address.length = a->ai_addrlen;
      address.family = a->ai_family;
      addresses.push_back(address);
    }
    if (found != nullptr) freeaddrinfo(found);
    // Locked only once getaddrinfo has returned, so Done() never waits for the length of a lookup.
    std::lock_guard lock(mutex_);
    addresses_ = std::move(addresses);
    done_ = true;
    return true;
  }

  std::mutex mutex_;
  bool done_ = false;
  std::vector<Address> addresses_;
};

namespace {

int NonBlockingSocket(int family, int type) {
  return socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

}  // namespace

// --- StreamLink -------------------------------------------------------------

StreamLink::StreamLink() = default;
StreamLink::~StreamLink() { Close(); }

void StreamLink::Open(const HostPort& where) {
  Close();
  where_ = where;
  error_ = LinkError::kNone;
  lookup_ = PendingLookup::Start(where, SOCK_STREAM);
  state_ = LinkState::kResolving;
  // An address in digits is already resolved, so its connection is begun within Open itself.
  Advance();
}

void StreamLink::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Gives up only this link's share; a thread still looking up keeps the object until it ends.
  lookup_.reset();
  state_ = LinkState::kClosed;
}

void StreamLink::Fail(LinkError error) {
  // Close() sets kClosed, so the error and kFailed must be set after it.
  Close();
  error_ = error;
  state_ = LinkState::kFailed;
}

// A step is taken only when its result is ready, so the caller repeats the call until the state is
// kOpen or kFailed. In the other states it changes nothing.
LinkState StreamLink::Advance() {
  if (state_ == LinkState::kResolving) {
    std::vector<PendingLookup::Address> addresses;
    if (!lookup_->Done(&addresses)) return state_;
    if (addresses.empty()) {
      Fail(LinkError::kNoSuchHost);
      return state_;
    }
    // The addresses not yet tried are kept, so that a refused first address
    // (::1 for "localhost", say) leads to the next one.
    for (size_t i = 0; i < addresses.size(); ++i) {
      int fd = NonBlockingSocket(addresses[i].family, SOCK_STREAM);
      if (fd < 0) continue;
      int result = connect(fd, reinterpret_cast<const sockaddr*>(&addresses[i].address), addresses[i].length);
      // EINPROGRESS is the usual answer of a non-blocking connect: the attempt goes on, and the
      // kConnecting step below learns how it ended.
      if (result == 0 || errno == EINPROGRESS) {
        fd_ = fd;
        state_ = result == 0 ? LinkState::kOpen : LinkState::kConnecting;
        // With two addresses and the first under way (i = 0), the second is kept for a later
        // refusal.
        remaining_.assign(addresses.begin() + static_cast<long>(i) + 1, addresses.end());
        break;
      }
      close(fd);
    }
    if (fd_ < 0) Fail(LinkError::kRefused);
    if (state_ == LinkState::kOpen) {
      int one = 1;
      // Small writes go out at once instead of being held back to be joined with later ones.
      setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return state_;
  }
  if (state_ == LinkState::kConnecting) {
    struct pollfd p {fd_, POLLOUT, 0};
    // A timeout of zero only looks. The socket becomes writable when the attempt ends, whether it
    // was made or refused, so SO_ERROR must tell which.
    if (poll(&p, 1, 0) <= 0) return state_;
    int error = 0;
    socklen_t length = sizeof error;
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error == 0) {
      state_ = LinkState::kOpen;
      int one = 1;
      setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      return state_;
    }
    close(fd_);
    fd_ = -1;
    // The next address, if the name had another.
    while (!remaining_.empty()) {
      PendingLookup::Address next = remaining_.front();
      remaining_.erase(remaining_.begin());
      int fd = NonBlockingSocket(next.family, SOCK_STREAM);
      if (fd < 0) continue;
      int result = connect(fd, reinterpret_cast<const sockaddr*>(&next.address), next.length);
      if (result == 0 || errno == EINPROGRESS) {
        fd_ = fd;
        state_ = result == 0 ? LinkState::kOpen : LinkState::kConnecting;
        return state_;
      }
      close(fd);
    }
    // `error` is still that of the attempt that was polled, not of the addresses tried after it in
    // the loop.
    Fail(error == ETIMEDOUT ? LinkError::kTimedOut
         : error == ECONNREFUSED ? LinkError::kRefused
                                 : LinkError::kOther);
  }
  return state_;
}

bool StreamLink::Send(std::string_view bytes) {
  if (state_ != LinkState::kOpen) return false;
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE; without it SIGPIPE would by
    // default end the program.
    ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    // A full send buffer (EAGAIN) ends here as well, as kOther. Part of the bytes may have gone
    // out by then, so the link is closed rather than left in the middle of a message.
    if (n <= 0) {
      Fail(n < 0 && (errno == EPIPE || errno == ECONNRESET) ? LinkError::kClosedByPeer : LinkError::kOther);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool StreamLink::Receive(std::string* into, size_t at_most) {
  if (state_ != LinkState::kOpen) return false;
  char buffer[512];
  while (at_most > 0) {
    // With `at_most` 1000 the first read asks for 512 bytes and, if it gets them all, the next for
    // 488.
    ssize_t n = recv(fd_, buffer, std::min(sizeof buffer, at_most), MSG_DONTWAIT);
    if (n > 0) {
      into->append(buffer, static_cast<size_t>(n));
      at_most -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Nothing more has arrived for now, which is no fault: true may come back with `into`
    // unchanged.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // Zero bytes means the peer closed its side. What was read before that in this call is already
    // in `into`, even though the answer is false.
    Fail(n == 0 || errno == ECONNRESET ? LinkError::kClosedByPeer : LinkError::kOther);
    return false;
  }
  return true;
}

// --- DatagramLink -------------------------------------------------------------

DatagramLink::DatagramLink() = default;

DatagramLink::~DatagramLink() {
  if (fd_ >= 0) close(fd_);
}

void DatagramLink::Open(const HostPort& where) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  error_ = LinkError::kNone;
  lookup_ = PendingLookup::Start(where, SOCK_DGRAM);
  state_ = LinkState::kResolving;
  Advance();
}

LinkState DatagramLink::Advance() {
  if (state_ != LinkState::kResolving) return state_;
  std::vector<PendingLookup::Address> addresses;
  if (!lookup_->Done(&addresses)) return state_;
  lookup_.reset();
  for (const PendingLookup::Address& address : addresses) {
    int fd = NonBlockingSocket(address.family, SOCK_DGRAM);
    if (fd < 0) continue;
    // Connecting a datagram socket sends nothing; it fixes the address for send() and lets
    // refusals be reported on this socket. It can fail at once, for want of a route say, and then
    // the next address is tried.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address.address), address.length) == 0) {
      fd_ = fd;
      state_ = LinkState::kOpen;
      return state_;
    }
    close(fd);
  }
  error_ = addresses.empty() ? LinkError::kNoSuchHost : LinkError::kOther;
  state_ = LinkState::kFailed;
  return state_;
}

bool DatagramLink::Send(std::string_view datagram) {
  // Send moves the lookup on by itself, so a caller that only sends still gets the link open once
  // the name is found.
  if (Advance() != LinkState::kOpen) return false;
  while (true) {
    ssize_t n = send(fd_, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n >= 0) return static_cast<size_t>(n) == datagram.size();
    if (errno == EINTR) continue;
    // A refusal reported for an earlier datagram (nothing listening) is
    // cleared by that error; this datagram is tried once more.
    if (errno == ECONNREFUSED) {
      n = send(fd_, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      return n >= 0 && static_cast<size_t>(n) == datagram.size();
    }
    // The datagram is dropped but the link stays open, so a later one may still go out.
    return false;
  }
}

}  // namespace dorva
