// Links to daemons on the network that never hold up the key loop: a host
// name is looked up away from the caller, a stream connection is made and
// read without blocking, and datagrams are sent without waiting. Every call
// returns at once; the caller asks again later (from background work) how
// far a link has come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

struct HostPort {
  std::string host;
  int port = 0;
  bool operator==(const HostPort&) const = default;
};

// "HOST", "HOST:PORT", "[ADDRESS]" or "[ADDRESS]:PORT" (an IPv6 address in
// brackets; a bare IPv6 address takes the default port). Nothing for an
// empty host or a port that is not a number from 1 to 65535.
std::optional<HostPort> ParseHostPort(std::string_view text, int default_port);

// The text "HOST:PORT" of a host and port, with an IPv6 address bracketed.
std::string HostPortText(const HostPort& where);

// Where a link has come to.
enum class LinkState {
  kClosed,      // never opened, or closed
  kResolving,   // looking the host name up
  kConnecting,  // a stream connection on its way
  kOpen,        // ready to send (and, for a stream, to read)
  kFailed,      // given up: error() says why
};

// The reasons a link fails, in words for a notice.
enum class LinkError { kNone, kNoSuchHost, kRefused, kTimedOut, kClosedByPeer, kOther };

class PendingLookup;
struct LookupAddress;

// A TCP connection to HOST:PORT, made and used without blocking.
class StreamLink {
 public:
  StreamLink();
  ~StreamLink();
  StreamLink(const StreamLink&) = delete;
  StreamLink& operator=(const StreamLink&) = delete;

  // Starts looking the host up and connecting; a link open before is closed.
  void Open(const HostPort& where);
  // Takes the connection as far as it can go now and gives its state.
  LinkState Advance();
  LinkState state() const { return state_; }
  LinkError error() const { return error_; }
  // The descriptor to wait on (-1 while there is none): readable when a
  // reply came or the connection closed, and, while connecting, when it is
  // made or refused.
  int descriptor() const { return fd_; }
  // Sends all of `bytes` when the connection can take them now; false (and
  // the link failed) otherwise.
  bool Send(std::string_view bytes);
  // Appends what has arrived to `into`, no more than `at_most` bytes of it
  // (the rest waits for the next call, the descriptor still readable), so
  // that a peer that never stops sending cannot hold the caller; false when
  // the peer closed the connection or it failed.
  bool Receive(std::string* into, size_t at_most = SIZE_MAX);
  void Close();

 private:
  void Fail(LinkError error);
  void StartConnect();

  LinkState state_ = LinkState::kClosed;
  LinkError error_ = LinkError::kNone;
  HostPort where_;
  std::shared_ptr<PendingLookup> lookup_;
  std::vector<LookupAddress> remaining_;  // addresses of the name not yet tried
  int fd_ = -1;
};

// Datagrams to HOST:PORT over UDP. Datagrams sent before the host name has
// been found, or that the system cannot take at once, are dropped.
class DatagramLink {
 public:
  DatagramLink();
  ~DatagramLink();
  DatagramLink(const DatagramLink&) = delete;
  DatagramLink& operator=(const DatagramLink&) = delete;

  void Open(const HostPort& where);
  LinkState Advance();
  LinkError error() const { return error_; }
  // True when the datagram went out.
  bool Send(std::string_view datagram);

 private:
  LinkState state_ = LinkState::kClosed;
  LinkError error_ = LinkError::kNone;
  std::shared_ptr<PendingLookup> lookup_;
  int fd_ = -1;
};

}  // namespace dorva
