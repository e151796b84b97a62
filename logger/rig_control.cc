// The conversation with the rig control daemon, one question at a time:
// "f" answered by the frequency, "m" by the mode and the passband, each
// line checked; anything else gives the daemon up until the next retry.
#include "logger/rig_control.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace dorva {

namespace {

// While the name is looked up or the connection made there is no reply to
// wake the wait, so the link is looked at this often.
constexpr int64_t kConnectStepMs = 20;
constexpr int64_t kConnectMs = 3000;
// A line longer than this is no answer of the daemon's.
constexpr size_t kLongestLine = 256;

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<int64_t> ParseRigFrequency(std::string_view line) {
  // Whole hertz, maybe with a fraction ("14025000.000000").
  size_t point = line.find('.');
  std::string_view whole = line.substr(0, point);
  if (!IsDigits(whole) || whole.size() > 12) return std::nullopt;
  if (point != std::string_view::npos && !IsDigits(line.substr(point + 1))) return std::nullopt;
  int64_t hertz = std::strtoll(std::string(whole).c_str(), nullptr, 10);
  if (hertz <= 0) return std::nullopt;
  return hertz;
}

std::optional<int> ParseRigError(std::string_view line) {
  if (!line.starts_with("RPRT ")) return std::nullopt;
  std::string_view code = line.substr(5);
  bool negative = code.starts_with("-");
  if (negative) code.remove_prefix(1);
  if (!IsDigits(code) || code.size() > 6) return std::nullopt;
  int value = std::atoi(std::string(code).c_str());
  return negative ? -value : value;
}

bool IsRigModeName(std::string_view line) {
  return !line.empty() && line.size() <= 10 &&
         std::all_of(line.begin(), line.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

RigFollower::RigFollower(HostPort where) : where_(std::move(where)) {}

int64_t RigFollower::MsUntilDue(int64_t now_ms) const {
  int64_t until = deadline_ - now_ms;
  if (wait_ == Wait::kConnection) return std::min(until, next_step_ - now_ms);
  return until;
}

void RigFollower::Connect(int64_t now_ms) {
  received_.clear();
  link_.Open(where_);
  wait_ = Wait::kConnection;
  deadline_ = now_ms + kConnectMs;
  next_step_ = now_ms + kConnectStepMs;
}

// An empty notice means that the connection went away.
void RigFollower::GiveUp(int64_t now_ms, std::string notice) {
  bool dropped = followed_;
  link_.Close();
  followed_ = false;
  lost_ = lost_ || dropped;
  // While a daemon that was followed stays away, the notice says so; an
  // answer that is wrong says what it is.
  if (notice.empty() || (lost_ && wait_ == Wait::kConnection)) {
    notice_ = lost_ ? "RIG LOST: LOGGING BY HAND" : "RIG: CONNECTION CLOSED";
  } else {
    notice_ = std::move(notice);
  }
  wait_ = Wait::kRetry;
  deadline_ = now_ms + kRetryMs;
}

void RigFollower::Ask(int64_t now_ms) {
  if (!link_.Send("f\n")) {
    GiveUp(now_ms, "");
    return;
  }
  wait_ = Wait::kFrequency;
  deadline_ = now_ms + kAnswerMs;
}

void RigFollower::Run(int64_t now_ms) {
  switch (wait_) {
    case Wait::kRetry:
      if (now_ms >= deadline_) Connect(now_ms);
      return;
    case Wait::kConnection:
      next_step_ = now_ms + kConnectStepMs;
      switch (link_.Advance()) {
        case LinkState::kOpen:
          Ask(now_ms);
          return;
        case LinkState::kFailed:
          switch (link_.error()) {
            case LinkError::kNoSuchHost: GiveUp(now_ms, "RIG: HOST NOT FOUND"); break;
            case LinkError::kRefused:
              GiveUp(now_ms, "RIG: NO DAEMON ON PORT " + std::to_string(where_.port));
              break;
            default: GiveUp(now_ms, "RIG: NO CONNECTION"); break;
          }
          return;
        default:
          if (now_ms >= deadline_) {
            GiveUp(now_ms, link_.state() == LinkState::kResolving ? "RIG: HOST NOT FOUND" : "RIG: NO CONNECTION");
          }
          return;
      }
    default:
      break;
  }
  if (!link_.Receive(&received_)) {
    GiveUp(now_ms, "");
    return;
  }
  TakeLines(now_ms);
  if (wait_ == Wait::kRetry) return;
  if (wait_ == Wait::kNextPoll) {
    if (now_ms >= deadline_) Ask(now_ms);
  } else if (now_ms >= deadline_) {
    GiveUp(now_ms, "RIG: NO ANSWER");
  }
}

void RigFollower::TakeLines(int64_t now_ms) {
  size_t end;
  while ((end = received_.find('\n')) != std::string::npos) {
    std::string line = received_.substr(0, end);
    received_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!TakeLine(now_ms, line)) return;
  }
  if (received_.size() > kLongestLine) GiveUp(now_ms, "RIG: BAD ANSWER");
}

// Takes one line of an answer; false when the conversation stopped.
bool RigFollower::TakeLine(int64_t now_ms, const std::string& line) {
  if (wait_ == Wait::kNextPoll) return true;  // nothing was asked: a stray line
  if (std::optional<int> error = ParseRigError(line)) {
    // The daemon is there but the radio could not answer: asked again at
    // the next poll, the reading left as it was.
    notice_ = "RIG: ERROR " + std::to_string(*error);
    wait_ = Wait::kNextPoll;
    deadline_ = now_ms + kPollMs;
    return true;
  }
  switch (wait_) {
    case Wait::kFrequency:
      if (std::optional<int64_t> hertz = ParseRigFrequency(line)) {
        asking_.hertz = *hertz;
        if (!link_.Send("m\n")) {
          GiveUp(now_ms, "");
          return false;
        }
        wait_ = Wait::kMode;
        deadline_ = now_ms + kAnswerMs;
        return true;
      }
      break;
    case Wait::kMode:
      if (IsRigModeName(line)) {
        asking_.mode = line;
        wait_ = Wait::kPassband;
        return true;
      }
      break;
    case Wait::kPassband: {
      std::string_view passband = line;
      if (passband.starts_with("-")) passband.remove_prefix(1);
      if (IsDigits(passband)) {
        if (!reading_ || *reading_ != asking_ || !followed_) ++changes_;
        reading_ = asking_;
        followed_ = true;
        lost_ = false;
        notice_.clear();
        wait_ = Wait::kNextPoll;
        deadline_ = now_ms + kPollMs;
        return true;
      }
      break;
    }
    default:
      break;
  }
  GiveUp(now_ms, "RIG: BAD ANSWER");
  return false;
}

}  // namespace dorva
