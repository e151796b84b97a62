/*
 * Drives background work in real time and measures how long each run holds its thread. DriveUntil
 * loops: it asks the work what to wait for, polls, passes on the woken descriptors, then runs the
 * work through StallWatch::Time. The watch keeps just the longest times, so ExpectNoStall belongs
 * after the driving.
 */
#include "tests/support/background_drive.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace dorva::testing {
namespace {

// This clock counts the calling thread alone, so a fake peer serving on another thread adds
// nothing to a run's figure.
std::chrono::nanoseconds ThreadProcessorTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

void StallWatch::Time(const std::function<void()>& run) {
  auto wall_start = std::chrono::steady_clock::now();
  auto processor_start = ThreadProcessorTime();
  run();
  longest_processor_ = std::max(longest_processor_, ThreadProcessorTime() - processor_start);
  longest_wall_ = std::max(longest_wall_, std::chrono::nanoseconds(std::chrono::steady_clock::now() - wall_start));
}

void StallWatch::ExpectNoStall() const {
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longest_processor_).count(), 50)
      << "a run of the background work kept the processor";
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longest_wall_).count(), 1000)
      << "a run of the background work waited";
}

bool DriveUntil(BackgroundWork& work, StallWatch& watch, const std::function<bool()>& done, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Tested ahead of the deadline, so a condition that already holds gives true without a run, even
  // with 0 seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    BackgroundWork::Waits waits = work.WaitsFor(50);
    std::vector<pollfd> fds;
    for (int fd : waits.descriptors) fds.push_back({fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), waits.timeout_ms) > 0) {
      for (const pollfd& p : fds) {
        // Hangups and errors also come back in revents though just POLLIN was asked for, so they
        // wake the work too.
        if (p.revents != 0) work.Woken(p.fd);
      }
    }
    watch.Time([&] { RunBackgroundWork(&work); });
  }
  return true;
}

}  // namespace dorva::testing
