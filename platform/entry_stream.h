// A link to a shared stream of entries, each a list of named fields: what
// arrived since the last look, and entries to add. The link holds its
// connection on its own, so neither taking nor adding ever waits for the
// network. Every connection made is numbered; an entry queued for a
// connection that has gone is dropped, because whoever queued it decides
// again from the stream as the next connection reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorva {

using StreamFields = std::vector<std::pair<std::string, std::string>>;

struct StreamEvent {
  enum class Kind {
    kJoined,    // a connection is up; its entries follow from the stream's start
    kEntry,     // one entry of the stream, in the stream's order
    kCaughtUp,  // the connection has read every entry the stream held when it joined
    kDown,      // the connection is gone or could not be made; `reason` says why
    kRefused,   // another live position holds the name shared as; `reason` says so
  };
  Kind kind = Kind::kEntry;
  uint64_t connection = 0;
  std::string id;  // kEntry: the stream's id of the entry
  StreamFields fields;
  std::string reason;
};

class EntryStream {
 public:
  virtual ~EntryStream() = default;
  // The events since the last call, oldest first.
  virtual std::vector<StreamEvent> Take() = 0;
  // Queues an entry to be added on `connection`; dropped unless that
  // connection is still the link's current one when the entry's turn comes.
  virtual void Add(uint64_t connection, StreamFields fields) = 0;
  // A descriptor that has input while events wait to be taken, for a key
  // wait to wake on; -1 when the link has none.
  virtual int WakeDescriptor() const { return -1; }
};

// Where a shared contest lives: redis://HOST[:PORT]/CONTEST, the contest
// naming the stream.
struct ShareAddress {
  std::string host;
  int port = 6379;
  std::string stream;
  bool tls = false;  // rediss://
};

// The address, or nullopt with `error` saying what is wrong with it. A
// password in the address is refused: it would show in the process list.
std::optional<ShareAddress> ParseShareAddress(std::string_view url, std::string* error);

// The variable a shared contest's password is taken from.
inline constexpr const char* kSharePasswordVariable = "DORVA_SHARE_PASSWORD";

// The password: the first line of `password_file` when one is named (a file
// that cannot be read is a FatalError), else the variable's value, else none.
std::string SharePassword(const std::string& password_file);

}  // namespace dorva
