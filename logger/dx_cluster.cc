// The conversation with a DX cluster node: connect, wait for the node to
// ask for the call, answer it, then take every line the node sends as a
// possible spot. Only lines that read as spots leave this file, as spots.
#include "logger/dx_cluster.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/spot_line.h"

namespace dorva {

namespace {

// While the name is looked up or the connection made there is no reply to
// wake the wait, so the link is looked at this often.
constexpr int64_t kConnectStepMs = 20;

// Telnet's command bytes.
constexpr unsigned char kIac = 255;
constexpr unsigned char kDont = 254;
constexpr unsigned char kDo = 253;
constexpr unsigned char kWont = 252;
constexpr unsigned char kWill = 251;
constexpr unsigned char kSb = 250;
constexpr unsigned char kSe = 240;

char LowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UsableCall(std::string_view call) {
  std::string usable;
  for (char c : call) {
    if (c == ' ') continue;
    usable += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return IsSpotCall(usable) ? usable : std::string();
}

}  // namespace

void TelnetFilter::Take(std::string_view received, std::string* data, std::string* replies) {
  for (char c : received) {
    const auto byte = static_cast<unsigned char>(c);
    switch (step_) {
      case Step::kData:
        if (byte == kIac) {
          step_ = Step::kCommand;
        } else if (!(after_cr_ && byte == 0)) {  // telnet's CR NUL is a bare CR
          data->push_back(c);
        }
        after_cr_ = c == '\r';
        break;
      case Step::kCommand:
        after_cr_ = false;
        if (byte == kIac) {
          data->push_back(c);  // a doubled IAC is the byte itself
          step_ = Step::kData;
        } else if (byte >= kWill && byte <= kDont) {
          command_ = byte;
          step_ = Step::kOption;
        } else if (byte == kSb) {
          step_ = Step::kSub;
        } else {
          step_ = Step::kData;  // a command of one byte: nothing to answer
        }
        break;
      case Step::kOption: {
        // An option asked for or offered is refused, once: a refusal is
        // never answered, so the two sides cannot go round in a loop.
        std::bitset<256>& refused = command_ == kDo ? refused_do_ : refused_will_;
        if ((command_ == kDo || command_ == kWill) && !refused[byte]) {
          refused[byte] = true;
          replies->push_back(static_cast<char>(kIac));
          replies->push_back(static_cast<char>(command_ == kDo ? kWont : kDont));
          replies->push_back(c);
        }
        step_ = Step::kData;
        break;
      }
      case Step::kSub:
        if (byte == kIac) step_ = Step::kSubCommand;
        break;
      case Step::kSubCommand:
        step_ = byte == kSe ? Step::kData : Step::kSub;
        break;
    }
  }
}

bool EndsWithLoginPrompt(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> kPrompts = {"login:", "call:", "callsign:", "call sign:"};
  for (std::string_view prompt : kPrompts) {
    if (text.size() < prompt.size()) continue;
    const std::string_view end = text.substr(text.size() - prompt.size());
    if (std::equal(end.begin(), end.end(), prompt.begin(), [](char a, char b) { return LowerOf(a) == b; })) return true;
  }
  return false;
}

DxCluster::DxCluster(HostPort where, std::string call, int spot_age_minutes, const Clock& clock)
    : where_(std::move(where)), call_(UsableCall(call)), clock_(clock), spots_(spot_age_minutes) {
  if (call_.empty()) Say(" DX: NO CALL SIGN", true);
}

int64_t DxCluster::Now() const { return static_cast<int64_t>(std::floor(clock_.Now())); }

std::vector<Spot> DxCluster::SpotsOnBand(Band band) const { return spots_.OnBand(band, Now()); }

int64_t DxCluster::MsUntilDue(int64_t now_ms) const {
  // Without a call to log in with, the node is never asked.
  if (call_.empty()) return kNoMoment;
  switch (step_) {
    case Step::kConnection: return std::min(deadline_, next_step_) - now_ms;
    case Step::kReading: return next_expiry_ - now_ms;
    default: return deadline_ - now_ms;
  }
}

void DxCluster::Say(std::string notice, bool fault) {
  notice_ = std::move(notice);
  notice_is_fault_ = fault;
  ++notices_;
}

void DxCluster::Connect(int64_t now_ms) {
  received_.clear();
  skipping_ = false;
  spotted_ = false;
  telnet_ = TelnetFilter();
  link_.Open(where_);
  step_ = Step::kConnection;
  deadline_ = now_ms + kConnectMs;
  next_step_ = now_ms + kConnectStepMs;
}

void DxCluster::GiveUp(int64_t now_ms, std::string notice) {
  link_.Close();
  Say(std::move(notice), true);
  step_ = Step::kRetry;
  deadline_ = now_ms + retry_ms_;
  retry_ms_ = std::min(retry_ms_ * 2, kLongestRetryMs);
}

void DxCluster::Run(int64_t now_ms) {
  if (call_.empty()) return;
  switch (step_) {
    case Step::kRetry:
      if (now_ms >= deadline_) Connect(now_ms);
      return;
    case Step::kConnection:
      next_step_ = now_ms + kConnectStepMs;
      switch (link_.Advance()) {
        case LinkState::kOpen:
          step_ = Step::kLogin;
          deadline_ = now_ms + kLoginMs;
          break;
        case LinkState::kFailed:
          switch (link_.error()) {
            case LinkError::kNoSuchHost: GiveUp(now_ms, " DX: HOST UNKNOWN"); break;
            case LinkError::kRefused: GiveUp(now_ms, " DX: REFUSED"); break;
            default: GiveUp(now_ms, " DX: UNREACHABLE"); break;
          }
          return;
        default:
          if (now_ms >= deadline_) {
            GiveUp(now_ms, link_.state() == LinkState::kResolving ? " DX: HOST UNKNOWN" : " DX: UNREACHABLE");
          }
          return;
      }
      break;
    default:
      break;
  }
  std::string arrived;
  const bool open = link_.Receive(&arrived, kMostBytesARun);
  std::string data, replies;
  telnet_.Take(arrived, &data, &replies);
  if (!replies.empty() && open && !link_.Send(replies)) {
    GiveUp(now_ms, " DX: NODE CLOSED");
    return;
  }
  received_ += data;
  TakeReceived(now_ms);
  if (step_ == Step::kRetry) return;
  if (!open) {
    GiveUp(now_ms, step_ == Step::kLogin ? " DX: NO ANSWER" : " DX: NODE CLOSED");
    return;
  }
  if (step_ == Step::kLogin && now_ms >= deadline_) {
    GiveUp(now_ms, " DX: NO ANSWER");
    return;
  }
  if (step_ == Step::kReading && now_ms >= next_expiry_) {
    spots_.Expire(Now());
    next_expiry_ = now_ms + kExpireMs;
  }
}

void DxCluster::TakeReceived(int64_t now_ms) {
  std::vector<std::string> lines;
  size_t start = 0, end;
  while ((end = received_.find('\n', start)) != std::string::npos) {
    if (skipping_) {
      skipping_ = false;  // the end of the line that was too long
    } else if (end - start <= kLongestLine) {
      lines.push_back(received_.substr(start, end - start));
    }
    start = end + 1;
  }
  received_.erase(0, start);
  if (received_.size() > kLongestLine) {
    received_.clear();
    skipping_ = true;
  }
  for (const std::string& line : lines) {
    if (step_ == Step::kLogin && EndsWithLoginPrompt(line)) {
      if (!LogIn(now_ms)) return;
    } else {
      TakeLine(line);
    }
  }
  // Most nodes ask for the call and wait for it on the same line.
  if (step_ == Step::kLogin && !skipping_ && EndsWithLoginPrompt(received_)) {
    received_.clear();
    LogIn(now_ms);
  }
}

bool DxCluster::LogIn(int64_t now_ms) {
  if (!link_.Send(call_ + "\r\n")) {
    GiveUp(now_ms, " DX: NODE CLOSED");
    return false;
  }
  step_ = Step::kReading;
  next_expiry_ = now_ms + kExpireMs;
  Say(" DX: LOGGED IN", false);
  return true;
}

void DxCluster::TakeLine(std::string_view line) {
  std::optional<Spot> spot = ParseSpotLine(line, Now());
  if (!spot) return;
  spots_.Add(std::move(*spot));
  if (!spotted_) {
    spotted_ = true;
    retry_ms_ = kFirstRetryMs;
  }
}

}  // namespace dorva
