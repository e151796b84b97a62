// The reply to XREAD ... STREAMS KEY ID, read as its bytes arrive and never
// held whole: an entry larger than any entry of a shared contest is passed
// over as its bytes go by, so that one hostile entry of any size costs a
// position no more memory than an entry of ours. What such an entry held is
// dropped; it is given with its id and no fields, so that a reader counts
// it as no entry of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/entry_stream.h"

namespace dorva {

// The most an entry of ours holds, with room to spare: a record entry is
// about 140 bytes in four fields, a header entry about 170 in two.
struct StreamReplyLimits {
  size_t entry_bytes = 1024;  // the names and values of one entry together
  size_t entry_fields = 16;   // names and values counted apart
};

struct StreamReplyEntry {
  std::string id;
  StreamFields fields;  // empty for an entry passed over
  bool passed_over = false;
};

class StreamReplyReader {
 public:
  enum class State {
    kMore,      // the reply goes on
    kDone,      // the whole reply has been read: entries(), or error_reply()
    kBroken,    // the bytes are no reply to XREAD: broken() says how
  };

  explicit StreamReplyReader(StreamReplyLimits limits = {}) : limits_(limits) {}

  // Takes the next bytes of the reply. Bytes after the end of the reply are
  // a broken reply, since only one command is ever on its way.
  State Feed(std::string_view bytes);
  State state() const { return state_; }

  // The entries read so far, taken.
  std::vector<StreamReplyEntry> TakeEntries() { return std::exchange(entries_, {}); }
  // The server's error ("NOAUTH Authentication required."), or empty.
  const std::string& error_reply() const { return error_; }
  const std::string& broken() const { return broken_; }
  // The entries passed over so far.
  int64_t passed_over() const { return passed_over_; }
  // The bytes held of the entry being read: never more than an entry of
  // ours, whatever arrives.
  size_t held_bytes() const { return line_.size() + bulk_.size() + entry_size_; }

 private:
  enum class Role { kStreams, kStream, kEntries, kEntry, kFields };
  struct Frame {
    Role role;
    int64_t remaining;
    int64_t index = 0;
  };

  void Line(std::string_view line);
  void Element(char type, int64_t count);
  void Value(std::string value);
  void Open(Role role, int64_t count);
  void ElementDone();
  void PassOver();
  void StartSkipping(char type, int64_t count);
  void Break(std::string why);

  const StreamReplyLimits limits_;
  State state_ = State::kMore;
  std::vector<Frame> frames_;
  std::string line_;        // a header line not yet ended
  int64_t bulk_wanted_ = -1;  // the bytes of a value being kept, with its line end
  std::string bulk_;
  // A part of the reply read past: its data bytes still to come, and its
  // elements still to come.
  bool skipping_ = false;
  int64_t skip_bytes_ = 0;
  int64_t skip_elements_ = 0;
  StreamReplyEntry entry_;
  size_t entry_size_ = 0;
  std::string field_name_;
  bool have_name_ = false;
  std::vector<StreamReplyEntry> entries_;
  int64_t passed_over_ = 0;
  std::string error_;
  std::string broken_;
};

}  // namespace dorva
