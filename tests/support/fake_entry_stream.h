// A stream link in memory: the test says what arrives, connection by
// connection, and sees what was added and for which connection.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/entry_stream.h"

namespace dorva::testing {

class FakeEntryStream : public EntryStream {
 public:
  struct Added {
    uint64_t connection;
    StreamFields fields;
  };

  void Joined(uint64_t connection) { Push({StreamEvent::Kind::kJoined, connection, "", {}, ""}); }
  void Entry(uint64_t connection, StreamFields fields, std::string id = "0-1") {
    Push({StreamEvent::Kind::kEntry, connection, std::move(id), std::move(fields), ""});
  }
  void Held(uint64_t connection, std::string reason) {
    Push({StreamEvent::Kind::kHeld, connection, "", {}, std::move(reason)});
  }
  void CaughtUp(uint64_t connection) { Push({StreamEvent::Kind::kCaughtUp, connection, "", {}, ""}); }
  void Down(uint64_t connection, std::string reason) {
    Push({StreamEvent::Kind::kDown, connection, "", {}, std::move(reason)});
  }
  void Refused(uint64_t connection, std::string reason) {
    Push({StreamEvent::Kind::kRefused, connection, "", {}, std::move(reason)});
  }

  std::vector<StreamEvent> Take() override { return std::exchange(events_, {}); }
  void Add(uint64_t connection, StreamFields fields) override {
    added.push_back({connection, std::move(fields)});
  }

  std::vector<Added> added;

 private:
  void Push(StreamEvent event) { events_.push_back(std::move(event)); }
  std::vector<StreamEvent> events_;
};

}  // namespace dorva::testing
