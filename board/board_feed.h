// The board's figures as the page gets them: the stream read on a thread
// of its own into a ClubBoard, and each new state of the page published
// once for every browser, at most every kPublishMs while entries arrive and
// at least every kRefreshMs, so that the rates of the last minutes move on
// when no entry comes. The first connection's figures are shown as it reads,
// the page saying they are not yet whole; a later connection's replace the
// figures once it has read the stream whole, and until then the page keeps
// those of the last connection and says it is catching up. A state is written once, as JSON
// and as the server-sent event that carries it, and the same text goes to
// every browser.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "board/club_board.h"
#include "platform/core/entry_stream.h"

namespace dorva {

// The stream's id "1700000000000-0" as the milliseconds before its dash; 0
// for another form.
int64_t MillisecondsOfId(std::string_view id);

// One state of the page: the event "retry: 1000\ndata: JSON\n\n", whose
// JSON holds no line break.
class PageState {
 public:
  explicit PageState(std::string_view json);
  const std::string& event() const { return event_; }
  std::string_view json() const;

 private:
  std::string event_;
};

class BoardFeed {
 public:
  static constexpr int64_t kPublishMs = 200;
  static constexpr int64_t kRefreshMs = 30'000;

  // `now_ms` gives the wall clock in milliseconds since 1970.
  BoardFeed(EntryStream& link, std::function<int64_t()> now_ms);
  ~BoardFeed();
  BoardFeed(const BoardFeed&) = delete;
  BoardFeed& operator=(const BoardFeed&) = delete;

  // Reads the link on its own thread until Stop().
  void Start();
  // Ends the thread and wakes every waiter, which then gets nothing.
  void Stop();

  // One pass: takes what the link has brought, and publishes when it is
  // time. Start() runs it in a loop; tests call it themselves.
  void Pass();

  // The state of the page last published (an empty object before any).
  std::shared_ptr<const PageState> Current() const;
  // Waits up to `timeout_ms` for a state newer than the one numbered
  // `*seen`, and returns it with *seen moved on; nullptr when none came or
  // the feed stops.
  std::shared_ptr<const PageState> WaitNewer(uint64_t* seen, int64_t timeout_ms);
  bool stopped() const { return stop_; }

 private:
  void Publish();

  EntryStream& link_;
  std::function<int64_t()> now_ms_;
  uint64_t connection_ = 0;
  std::unique_ptr<ClubBoard> live_ = std::make_unique<ClubBoard>();
  std::unique_ptr<ClubBoard> fresh_;  // the connection's, until it has read the stream whole
  BoardLink link_state_;
  bool changed_ = true;
  int64_t published_ms_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable published_;
  std::shared_ptr<const PageState> current_ = std::make_shared<const PageState>("{}");
  uint64_t sequence_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace dorva
