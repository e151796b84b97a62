// The conversation with the rig control daemon, one question at a time:
// "f" answered by the frequency, "m" by the mode and the passband, "F
// <hertz>" by "RPRT 0", each line checked; anything else gives the daemon
// up until the next retry.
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
  // A tune that was not answered did not happen as far as anyone knows.
  if (tuning()) tune_notice_ = "RIG: NOT TUNED";
  pending_hertz_ = 0;
  sent_hertz_ = 0;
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

bool RigFollower::Tune(int64_t hertz, int64_t now_ms) {
  if (wait_ == Wait::kRetry || wait_ == Wait::kConnection || hertz <= 0) {
    tune_notice_ = "RIG: NOT TUNED";
    return false;
  }
  tune_notice_.clear();
  // A later tune takes the place of one that has not gone out yet.
  pending_hertz_ = hertz;
  if (wait_ == Wait::kNextPoll) SendTune(now_ms);
  return wait_ != Wait::kRetry;  // a send that failed gave the daemon up
}

void RigFollower::SendTune(int64_t now_ms) {
  sent_hertz_ = pending_hertz_;
  pending_hertz_ = 0;
  if (!link_.Send("F " + std::to_string(sent_hertz_) + "\n")) {
    GiveUp(now_ms, "");
    return;
  }
  wait_ = Wait::kTune;
  deadline_ = now_ms + kAnswerMs;
}

void RigFollower::Between(int64_t now_ms) {
  if (pending_hertz_ != 0) {
    SendTune(now_ms);
    return;
  }
  wait_ = Wait::kNextPoll;
  deadline_ = now_ms + kPollMs;
}

void RigFollower::TakeTuneAnswer(int64_t now_ms, int code) {
  const int64_t hertz = sent_hertz_;
  sent_hertz_ = 0;
  if (code != 0) {
    tune_notice_ = "RIG: NOT TUNED, ERROR " + std::to_string(code);
    Between(now_ms);
    return;
  }
  // A tune refused before this one no longer says where the radio is.
  tune_notice_.clear();
  // The radio said it is there: the reading says so at once, so that a
  // contact written before the next poll is answered carries where the
  // radio is. The poll then follows at once.
  if (reading_ && reading_->hertz != hertz) {
    reading_->hertz = hertz;
    ++changes_;
  }
  if (pending_hertz_ != 0) {
    SendTune(now_ms);
  } else {
    Ask(now_ms);
  }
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
  std::optional<int> error = ParseRigError(line);
  if (wait_ == Wait::kTune) {
    if (!error) {
      GiveUp(now_ms, "RIG: BAD ANSWER");
      return false;
    }
    TakeTuneAnswer(now_ms, *error);
    return wait_ != Wait::kRetry;
  }
  if (error) {
    // The daemon is there but the radio could not answer: asked again at
    // the next poll, the reading left as it was.
    notice_ = "RIG: ERROR " + std::to_string(*error);
    Between(now_ms);
    return wait_ != Wait::kRetry;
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
        // The radio moved by other means than a tune: a failed tune's
        // notice no longer says where it is.
        if (reading_ && reading_->hertz != asking_.hertz) tune_notice_.clear();
        reading_ = asking_;
        followed_ = true;
        lost_ = false;
        notice_.clear();
        Between(now_ms);
        return wait_ != Wait::kRetry;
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
