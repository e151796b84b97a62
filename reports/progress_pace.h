// The pace of a progress line: long work shows its count at most a few dozen
// times a second, so that a long log is not held back by the terminal, and
// always on its first step so that the screen is never stale at the start.
#pragma once

#include "platform/core/clock.h"

namespace dorva {

class ProgressPace {
 public:
  static constexpr double kGap = 1.0 / 25;  // seconds between two showings

  explicit ProgressPace(const Clock& clock) : clock_(clock) {}
  // True when the progress should be shown now.
  bool Due() {
    const double now = clock_.Now();
    if (shown_ && now - last_ < kGap && now >= last_) return false;
    shown_ = true;
    last_ = now;
    return true;
  }

 private:
  const Clock& clock_;
  bool shown_ = false;
  double last_ = 0;
};

}  // namespace dorva
