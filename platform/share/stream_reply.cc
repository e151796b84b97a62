// The reply to XREAD in the server's protocol: a header line gives each
// element's type and its length or its count of elements before the element
// comes, so an element too large to be one of ours is known before its
// bytes arrive, and its bytes are counted past rather than kept.
#include "platform/share/stream_reply.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace dorva {

namespace {

// A header line holds a type and a number; an error line the server's
// words, which are short.
constexpr size_t kLongestLine = 4096;
// A stream's id is two numbers and a dash.
constexpr int64_t kLongestId = 64;

}  // namespace

// Each turn of the loop takes bytes in one of three ways: counted past, appended to a kept value,
// or gathered into a header line. What is unfinished stays in the members, so a reply may be cut
// between calls at any byte.
StreamReplyReader::State StreamReplyReader::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    if (state_ == State::kDone) Break("bytes after the end of the reply");
    if (state_ != State::kMore) return state_;
    if (skip_bytes_ > 0) {
      size_t n = std::min(static_cast<size_t>(skip_bytes_), bytes.size());
      bytes.remove_prefix(n);
      skip_bytes_ -= static_cast<int64_t>(n);
      // With elements still to come, skipping_ stays set and the next header line is counted in
      // Line().
      if (skip_bytes_ == 0 && skip_elements_ == 0) {
        skipping_ = false;
        ElementDone();
      }
      continue;
    }
    if (bulk_wanted_ >= 0) {
      // bulk_wanted_ includes the CR LF, so an empty value still waits for two bytes, and -1 alone
      // means that no value is being kept.
      size_t n = std::min(static_cast<size_t>(bulk_wanted_) - bulk_.size(), bytes.size());
      bulk_.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
      if (bulk_.size() == static_cast<size_t>(bulk_wanted_)) {
        bulk_wanted_ = -1;
        if (!bulk_.ends_with("\r\n")) {
          Break("a value runs past its length");
          continue;
        }
        bulk_.resize(bulk_.size() - 2);
        Value(std::exchange(bulk_, {}));
      }
      continue;
    }
    size_t end = bytes.find('\n');
    size_t take = end == std::string_view::npos ? bytes.size() : end + 1;
    if (line_.size() + take > kLongestLine) {
      Break("a line longer than any reply's");
      continue;
    }
    line_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (end == std::string_view::npos) break;
    std::string line = std::exchange(line_, {});
    // The shortest line is a type, CR and LF; Line() relies on this when it reads the first
    // character.
    if (line.size() < 3 || line[line.size() - 2] != '\r') {
      Break("a line without its CR LF");
      continue;
    }
    line.resize(line.size() - 2);
    Line(line);
  }
  return state_;
}

void StreamReplyReader::Line(std::string_view line) {
  char type = line[0];
  std::string_view rest = line.substr(1);
  int64_t count = 0;
  if (type == '*' || type == '$') {
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
    // The number must fill the rest of the line. -1 is let through as the null length.
    if (ec != std::errc() || end != rest.data() + rest.size() || count < -1) {
      Break("a length that is no number");
      return;
    }
  } else if (type != '-' && type != '+' && type != ':') {
    Break("an element of no known type");
    return;
  }
  // This comes before the error check, so an error inside a skipped part is counted like any other
  // element.
  if (skipping_) {
    // One more element of the part read past has begun.
    --skip_elements_;
    // A nested list adds its elements to the count, so no stack is needed: with 3 to come, a list
    // of 2 leaves 3 - 1 + 2 = 4.
    if (type == '*' && count > 0) skip_elements_ += count;
    if (type == '$' && count >= 0) skip_bytes_ = count + 2;
    // A null, a number or an empty list has no data bytes to follow, so the skipped part can end
    // here as well as in Feed().
    if (skip_bytes_ == 0 && skip_elements_ == 0) {
      skipping_ = false;
      ElementDone();
    }
    return;
  }
  if (type == '-') {
    if (!frames_.empty()) {
      Break("an error inside the reply");
      return;
    }
    error_ = std::string(rest);
    state_ = State::kDone;
    return;
  }
  Element(type, count);
}

// The innermost open frame says what may come next, and its index tells a stream's name from its
// entries and an entry's id from its fields.
void StreamReplyReader::Element(char type, int64_t count) {
  if (frames_.empty()) {
    // Nothing after the id within the wait: a null reply.
    if ((type == '*' || type == '$') && count == -1) {
      state_ = State::kDone;
    } else if (type == '*') {
      Open(Role::kStreams, count);
    } else {
      Break("the reply is no list of streams");
    }
    return;
  }
  Frame& frame = frames_.back();
  switch (frame.role) {
    case Role::kStreams:
      if (type == '*' && count == 2) return Open(Role::kStream, 2);
      return Break("a stream of the reply is no name and entries");
    case Role::kStream:
      if (frame.index == 0 && type == '$') return StartSkipping(type, count);  // the stream's name
      if (frame.index == 1 && type == '*') return count == -1 ? ElementDone() : Open(Role::kEntries, count);
      return Break("a stream of the reply is no name and entries");
    case Role::kEntries:
      if (type != '*' || count != 2) return Break("an entry is no id and fields");
      entry_ = {};
      entry_size_ = 0;
      have_name_ = false;
      return Open(Role::kEntry, 2);
    case Role::kEntry:
      if (frame.index == 0) {
        // An id too long breaks the reply instead of being passed over, since even a passed-over
        // entry is given with its id.
        if (type != '$' || count < 1 || count > kLongestId) return Break("an entry's id is no id");
        bulk_wanted_ = count + 2;
        return;
      }
      if (type != '*') return Break("an entry's fields are no list");
      if (count == -1) return ElementDone();
      // Names and values come in pairs, so an odd count is no field list. The whole list is
      // skipped as one element, which completes the entry.
      if (count % 2 != 0 || count > static_cast<int64_t>(limits_.entry_fields)) {
        PassOver();
        return StartSkipping(type, count);
      }
      return Open(Role::kFields, count);
    case Role::kFields:
      // The kFields frame stays open after an entry is passed over, so each remaining name or
      // value is skipped singly until its count runs out.
      if (entry_.passed_over) return StartSkipping(type, count);
      // The size is checked from the header, before any data is kept: with 1000 bytes counted and
      // a limit of 1024, a value of 100 passes the entry over.
      if (type != '$' || count < 0 || entry_size_ + static_cast<size_t>(count) > limits_.entry_bytes) {
        PassOver();
        return StartSkipping(type, count);
      }
      entry_size_ += static_cast<size_t>(count);
      bulk_wanted_ = count + 2;
      return;
  }
}

void StreamReplyReader::Value(std::string value) {
  Frame& frame = frames_.back();
  if (frame.role == Role::kEntry) {
    entry_.id = std::move(value);
  } else if (!have_name_) {
    field_name_ = std::move(value);
    have_name_ = true;
  } else {
    entry_.fields.emplace_back(std::move(field_name_), std::move(value));
    have_name_ = false;
  }
  ElementDone();
}

void StreamReplyReader::Open(Role role, int64_t count) {
  // An empty list has no element whose end could close its frame, so it counts as done at once.
  if (count == 0) return ElementDone();
  frames_.push_back({role, count});
}

// Closes every list that this element completes: the last value of an entry ends its fields, then
// the entry, and then the entries if none remain. The reply is done when no frame is left.
void StreamReplyReader::ElementDone() {
  while (!frames_.empty()) {
    Frame& frame = frames_.back();
    ++frame.index;
    if (--frame.remaining > 0) return;
    // The role is copied because pop_back() ends the life of the frame that the reference names.
    Role role = frame.role;
    frames_.pop_back();
    if (role == Role::kEntry) {
      if (entry_.passed_over) ++passed_over_;
      entries_.push_back(std::exchange(entry_, {}));
    }
  }
  state_ = State::kDone;
}

void StreamReplyReader::PassOver() {
  entry_.passed_over = true;
  entry_.fields.clear();
  entry_.fields.shrink_to_fit();
  have_name_ = false;
}

// The element's own header has been read already, so only what follows it is counted: a value of
// 500 leaves 502 bytes, a list of 18 leaves 18 elements.
void StreamReplyReader::StartSkipping(char type, int64_t count) {
  skip_elements_ = type == '*' && count > 0 ? count : 0;
  skip_bytes_ = type == '$' && count >= 0 ? count + 2 : 0;
  if (skip_bytes_ == 0 && skip_elements_ == 0) return ElementDone();
  skipping_ = true;
}

void StreamReplyReader::Break(std::string why) {
  // The first reason is kept. Nothing is thrown, so callers must return or go back to Feed()'s
  // state check themselves.
  if (state_ == State::kBroken) return;
  broken_ = std::move(why);
  state_ = State::kBroken;
}

}  // namespace dorva
