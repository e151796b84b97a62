// Following the radio through a rig control daemon (hamlib's rigctld and
// its plain text protocol): a few times a second the frequency ("f") and the
// mode ("m") are asked for over a connection that never blocks, the answers
// checked and kept as the latest reading. A daemon that goes away, answers
// garbage, an error code or nothing at all is given up and tried again a
// little later; what went wrong is kept as a notice for the status line.
// The radio is tuned the same way: "F <hertz>" goes out between two
// questions and its answer, "RPRT 0", is read back like any other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/background.h"
#include "platform/net/net.h"

namespace dorva {

inline constexpr int kRigctldPort = 4532;

struct RigReading {
  int64_t hertz = 0;
  std::string mode;  // as the daemon names it: "CW", "USB", "PKTUSB" ...
  bool operator==(const RigReading&) const = default;
};

// One answer line of the daemon: the frequency in hertz, or nothing when
// the line is not a frequency.
std::optional<int64_t> ParseRigFrequency(std::string_view line);
// The error code of an "RPRT n" line (hamlib's answer to a failed command),
// or nothing for any other line.
std::optional<int> ParseRigError(std::string_view line);
// True for a mode name as the daemon writes one: 1 to 10 capital letters or
// digits.
bool IsRigModeName(std::string_view line);

class RigFollower : public BackgroundTask {
 public:
  // How often the radio is asked, how long an answer may take, and how long
  // after a failure the daemon is tried again.
  static constexpr int64_t kPollMs = 250;
  static constexpr int64_t kAnswerMs = 1000;
  static constexpr int64_t kRetryMs = 2000;

  explicit RigFollower(HostPort where);

  int WaitDescriptor() const override { return link_.descriptor(); }
  int64_t MsUntilDue(int64_t now_ms) const override;
  void Run(int64_t now_ms) override;

  // The latest reading, and a count that goes up whenever the reading
  // changes or the daemon is reached again, so that the logger follows the
  // radio's moves and leaves the operator's own moves alone in between.
  const std::optional<RigReading>& reading() const { return reading_; }
  uint64_t changes() const { return changes_; }
  // What went wrong last, for the status line; empty while the daemon
  // answers.
  const std::string& notice() const { return notice_; }
  const HostPort& where() const { return where_; }

  // Tunes the radio to `hertz`: the command goes out at once, or after the
  // answer the daemon is giving now, and never waits for its own answer.
  // False, with the tune notice set, when no daemon is followed to tune.
  bool Tune(int64_t hertz, int64_t now_ms);
  // A tune on its way, not yet answered.
  bool tuning() const { return pending_hertz_ != 0 || sent_hertz_ != 0; }
  // What went wrong with the last tune ("RIG: NOT TUNED" and the like); it
  // stays until the next tune, or until the radio is moved by other means,
  // since the radio is then not where the failed tune would have put it.
  const std::string& tune_notice() const { return tune_notice_; }

 private:
  enum class Wait { kConnection, kNextPoll, kFrequency, kMode, kPassband, kTune, kRetry };

  void Connect(int64_t now_ms);
  void GiveUp(int64_t now_ms, std::string notice);
  void Ask(int64_t now_ms);
  // Between questions: the tune waiting to go out, else the next poll.
  void Between(int64_t now_ms);
  void SendTune(int64_t now_ms);
  void TakeTuneAnswer(int64_t now_ms, int code);
  void TakeLines(int64_t now_ms);
  bool TakeLine(int64_t now_ms, const std::string& line);

  HostPort where_;
  StreamLink link_;
  Wait wait_ = Wait::kRetry;
  int64_t deadline_ = 0;  // of the connection, the answer, the next poll or the retry
  int64_t next_step_ = 0;  // the next look at a connection on its way
  std::string received_;
  RigReading asking_;
  std::optional<RigReading> reading_;
  uint64_t changes_ = 0;
  // A reading came over the present connection.
  bool followed_ = false;
  // The connection that gave readings went away, and none has come since.
  bool lost_ = false;
  std::string notice_;
  // The tune waiting to go out and the one sent and not yet answered (0:
  // none), and what went wrong with the last one.
  int64_t pending_hertz_ = 0;
  int64_t sent_hertz_ = 0;
  std::string tune_notice_;
};

}  // namespace dorva
