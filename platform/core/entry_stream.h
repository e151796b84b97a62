// A link to a shared stream of entries, each a list of named fields: what
// arrived since the last look, and entries to add. The link holds its
// connection on its own, so neither taking nor adding ever waits for the
// network. Every connection made is numbered; an entry queued for a
// connection that has gone is dropped, because whoever queued it decides
// again from the stream as the next connection reads it.
#pragma once

#include <compare>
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
    // The server refuses entries for now (it is full, say) and they are
    // tried again, later and later, on the same connection; `reason` says
    // why, and is empty once the server takes them again.
    kHeld,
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

// A stream's id, "MILLISECONDS-SEQUENCE": the ids of a stream only grow.
struct StreamId {
  uint64_t ms = 0;
  uint64_t sequence = 0;
  auto operator<=>(const StreamId&) const = default;
};
// The id of a text, or nullopt for one that is no stream id.
std::optional<StreamId> ParseStreamId(std::string_view text);

// Waits until `link` has events to take, or `ms` milliseconds.
void WaitForEvents(const EntryStream& link, int ms);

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

// The address as a message may repeat it: a user or password in it is
// never shown ("redis://***@HOST/CONTEST").
std::string ShownAddress(std::string_view url);

// The variable a shared contest's password is taken from.
inline constexpr const char* kSharePasswordVariable = "DORVA_SHARE_PASSWORD";

// The password: the first line of `password_file` when one is named (a file
// that cannot be read is a FatalError), else the variable's value, else none.
// The variable is taken out of the environment either way, so that no
// command the program starts (a printer command, the command shell) has it.
std::string SharePassword(const std::string& password_file);

// Why the server would not let the stream be read, from its error reply:
// a server that wants a password and was given none says so and how to give
// one.
std::string StreamReadRefusal(std::string_view stream, std::string_view reply);
// Why the server refused an entry, from its error reply: "server full" when
// it has reached its memory limit.
std::string EntryRefusal(std::string_view reply);

}  // namespace dorva
