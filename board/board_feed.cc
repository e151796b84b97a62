// The stream read into the board's figures, and the page's state published.
#include "board/board_feed.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace dorva {

// Turns the events a stream link hands over into the page state that browsers wait for. The thread
// from Start waits on the link and runs Pass, which feeds entries to a ClubBoard, tracks the
// link's state and calls Publish when one is due. Publish swaps in a new PageState under the
// mutex, and WaitNewer and Current hand it out to other threads. The boards and the link state
// have no lock, so Pass must not run on two threads at once.
int64_t MillisecondsOfId(std::string_view id) {
  const size_t dash = id.find('-');
  std::string_view digits = id.substr(0, dash);
  // Eighteen digits at most keep the sum below within int64_t.
  if (digits.empty() || digits.size() > 18) return 0;
  int64_t ms = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    ms = ms * 10 + (c - '0');
  }
  return ms;
}

namespace {
constexpr std::string_view kEventHead = "retry: 1000\ndata: ";
constexpr std::string_view kEventEnd = "\n\n";
}  // namespace

PageState::PageState(std::string_view json) {
  event_.reserve(kEventHead.size() + json.size() + kEventEnd.size());
  event_.append(kEventHead).append(json).append(kEventEnd);
}

std::string_view PageState::json() const {
  // The view points into event_, so it lasts no longer than this PageState. For "{}" the event is
  // 18 + 2 + 2 bytes and the view is the 2 from offset 18.
  return std::string_view(event_).substr(kEventHead.size(), event_.size() - kEventHead.size() - kEventEnd.size());
}

BoardFeed::BoardFeed(EntryStream& link, std::function<int64_t()> now_ms)
    : link_(link), now_ms_(std::move(now_ms)) {
  link_state_.since_ms = now_ms_();
}

BoardFeed::~BoardFeed() { Stop(); }

void BoardFeed::Start() {
  thread_ = std::thread([this] {
    while (!stop_) {
      const int descriptor = link_.WakeDescriptor();
      if (descriptor >= 0) {
        // A change not yet published is waited for no longer than its turn.
        const int64_t due = changed_ ? kPublishMs - (now_ms_() - published_ms_) : kPublishMs;
        pollfd wake{descriptor, POLLIN, 0};
        // With a change published 150 ms ago the wait is 50 ms. The clamp covers an overdue change
        // and a clock set back, and bounds how long Stop waits for this poll.
        poll(&wake, 1, static_cast<int>(std::clamp<int64_t>(due, 0, kPublishMs)));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPublishMs / 2));
      }
      Pass();
    }
  });
}

void BoardFeed::Stop() {
  {
    // Though stop_ is atomic, it is set under the mutex so that a waiter cannot test it, miss the
    // notify and then sleep on.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  published_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BoardFeed::Pass() {
  for (StreamEvent& event : link_.Take()) {
    switch (event.kind) {
      case StreamEvent::Kind::kJoined:
        connection_ = event.connection;
        // Before any connection has read the stream whole there are no
        // figures to keep: the page shows this one's as it reads.
        if (link_state_.whole) {
          fresh_ = std::make_unique<ClubBoard>();
        } else {
          // Starting afresh keeps entries of an earlier, unfinished read from being counted twice.
          live_ = std::make_unique<ClubBoard>();
        }
        // A lost link stays lost during the reread, keeping its reason and start time until
        // kCaughtUp.
        if (link_state_.state != BoardLink::State::kLost) link_state_.state = BoardLink::State::kCatchingUp;
        link_state_.read = 0;
        changed_ = true;
        break;
      case StreamEvent::Kind::kEntry:
        // Entries left from another connection than the one last joined are dropped.
        if (event.connection != connection_) break;
        if (link_state_.state != BoardLink::State::kUp) ++link_state_.read;
        if (fresh_) {
          fresh_->Take(event.fields, MillisecondsOfId(event.id));
        } else {
          live_->Take(event.fields, MillisecondsOfId(event.id));
          changed_ = true;
        }
        break;
      case StreamEvent::Kind::kCaughtUp:
        if (event.connection != connection_) break;
        if (fresh_) live_ = std::move(fresh_);
        link_state_ = {BoardLink::State::kUp, 0, "", true, 0};
        changed_ = true;
        published_ms_ = 0;  // at once
        break;
      case StreamEvent::Kind::kDown:
      case StreamEvent::Kind::kRefused:  // none: the board claims no name
        fresh_.reset();
        connection_ = 0;
        // A repeated failure with the same reason changes nothing; a new reason is published but
        // keeps the time of the first loss.
        if (link_state_.state != BoardLink::State::kLost || link_state_.reason != event.reason) {
          const int64_t since = link_state_.state == BoardLink::State::kLost ? link_state_.since_ms : now_ms_();
          link_state_ = {BoardLink::State::kLost, since, event.reason, link_state_.whole, link_state_.read};
          changed_ = true;
          published_ms_ = 0;
        }
        break;
      case StreamEvent::Kind::kHeld:  // none: the board adds nothing
        break;
    }
  }
  const int64_t now = now_ms_();
  if ((changed_ && now - published_ms_ >= kPublishMs) || now - published_ms_ >= kRefreshMs) Publish();
}

void BoardFeed::Publish() {
  const int64_t now = now_ms_();
  // The JSON is built before the lock is taken, so readers are held up only for the pointer swap.
  auto state = std::make_shared<const PageState>(BoardJson(*live_, link_state_, now));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    current_ = std::move(state);
    ++sequence_;
  }
  published_.notify_all();
  changed_ = false;
  published_ms_ = now;
}

std::shared_ptr<const PageState> BoardFeed::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_;
}

std::shared_ptr<const PageState> BoardFeed::WaitNewer(uint64_t* seen, int64_t timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate is tested before sleeping, so a caller that is behind returns at once. With
  // *seen at 3 and sequence_ at 6 it gets state 6 and skips the two between.
  const bool newer = published_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                         [&] { return stop_ || sequence_ > *seen; });
  if (!newer || stop_) return nullptr;
  *seen = sequence_;
  return current_;
}

}  // namespace dorva
