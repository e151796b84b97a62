// The key wait and the idle pass in real time, for tests of the links that
// live in the key loop's background work (the radio, the DX cluster): the
// work is run whenever its descriptors wake or its time comes, and every
// run is watched for holding the loop up.
#pragma once

#include <chrono>
#include <functional>

#include "platform/core/background.h"

namespace dorva::testing {

// Watches runs of the background work. A run holds the loop up when it
// uses more than 50 ms of the processor (a loop over a flood of input), or
// stays away more than a second (a wait on the network). The second bound
// is wide so that a busy machine, which may leave a run waiting for the
// processor for a while, does not fail a sound run.
class StallWatch {
 public:
  void Time(const std::function<void()>& run);
  void ExpectNoStall() const;

 private:
  std::chrono::nanoseconds longest_processor_{};
  std::chrono::nanoseconds longest_wall_{};
};

// Runs `work` as the key wait does until `done` holds or `seconds` have
// gone; false when the time ran out.
bool DriveUntil(BackgroundWork& work, StallWatch& watch, const std::function<bool()>& done, double seconds);

}  // namespace dorva::testing
