// The link to a DX cluster node over telnet: connected without ever holding
// up the key loop, logged in with the station's call when the node asks for
// it, and read line by line into the spot table. Telnet's negotiation is
// refused, a line too long for any spot is dropped up to its end, and
// nothing the node sends reaches the screen but the spots' checked fields.
// A node that goes away or never asks for the call is a notice and a retry,
// each retry a little later than the one before.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/spot_table.h"
#include "platform/core/background.h"
#include "platform/core/clock.h"
#include "platform/net/net.h"

namespace dorva {

// The port most cluster nodes take their users' telnet connections on.
inline constexpr int kDxClusterPort = 7300;

// Takes telnet's commands out of what a node sends: the data bytes go on,
// each option the node offers or asks for is refused once (DONT for WILL,
// WONT for DO), and subnegotiations are skipped whole. A command split
// between two reads is taken up where it stopped.
class TelnetFilter {
 public:
  // Appends the data bytes of `received` to `data` and the refusals to
  // send back to `replies`.
  void Take(std::string_view received, std::string* data, std::string* replies);

 private:
  enum class Step { kData, kCommand, kOption, kSub, kSubCommand };
  Step step_ = Step::kData;
  unsigned char command_ = 0;
  bool after_cr_ = false;
  std::bitset<256> refused_do_, refused_will_;
};

// True when `text`, the part of a line received so far, ends with a node's
// request for the call: "login:", "Please enter your call:", "call:",
// "callsign:" and the like, in any case, blanks after it allowed.
bool EndsWithLoginPrompt(std::string_view text);

class DxCluster : public BackgroundTask {
 public:
  // How long the connection may take, how long the node may take to ask
  // for the call, and the waits before a retry: the first, doubled at each
  // failure up to the longest, and back to the first once spots came.
  static constexpr int64_t kConnectMs = 10000;
  static constexpr int64_t kLoginMs = 20000;
  static constexpr int64_t kFirstRetryMs = 5000;
  static constexpr int64_t kLongestRetryMs = 300000;
  // Spots older than the age are dropped this often.
  static constexpr int64_t kExpireMs = 10000;
  // The longest line kept from the node; anything longer is no spot.
  static constexpr size_t kLongestLine = 256;
  // The most bytes taken from the node in one run, so that a node that
  // never stops sending still leaves the key loop its turns.
  static constexpr size_t kMostBytesARun = 16 * 1024;

  // `call` is the station's call the node is told; `clock` stamps the
  // spots as they arrive.
  DxCluster(HostPort where, std::string call, int spot_age_minutes, const Clock& clock);

  int WaitDescriptor() const override { return link_.descriptor(); }
  int64_t MsUntilDue(int64_t now_ms) const override;
  void Run(int64_t now_ms) override;

  const SpotTable& spots() const { return spots_; }
  // The spots of a band at the clock's present moment, by frequency.
  std::vector<Spot> SpotsOnBand(Band band) const;
  // What the link says last (" DX: LOGGED IN", " DX: NODE CLOSED", ...),
  // at most the message area's 17 characters, and whether it is a fault; a
  // count that goes up each time it says something, the same words again
  // included.
  const std::string& notice() const { return notice_; }
  bool notice_is_fault() const { return notice_is_fault_; }
  uint64_t notices() const { return notices_; }
  bool logged_in() const { return step_ == Step::kReading; }
  const HostPort& where() const { return where_; }

 private:
  enum class Step { kRetry, kConnection, kLogin, kReading };

  void Connect(int64_t now_ms);
  void GiveUp(int64_t now_ms, std::string notice);
  void Say(std::string notice, bool fault);
  void TakeReceived(int64_t now_ms);
  // Answers the node's request for the call; false when the link failed.
  bool LogIn(int64_t now_ms);
  void TakeLine(std::string_view line);
  int64_t Now() const;

  HostPort where_;
  std::string call_;
  const Clock& clock_;
  SpotTable spots_;
  StreamLink link_;
  TelnetFilter telnet_;
  Step step_ = Step::kRetry;
  int64_t deadline_ = 0;    // of the connection, the login or the retry
  int64_t next_step_ = 0;   // the next look at a connection on its way
  int64_t next_expiry_ = 0;
  int64_t retry_ms_ = kFirstRetryMs;
  std::string received_;    // the part of a line received so far
  bool skipping_ = false;   // dropping an over-long line up to its end
  bool spotted_ = false;    // a spot came over the present connection
  std::string notice_;
  bool notice_is_fault_ = false;
  uint64_t notices_ = 0;
};

}  // namespace dorva
