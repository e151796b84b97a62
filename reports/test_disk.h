// The test disk: a made-up contest written to the folder of drive A:, the
// header "TEST CONTEST" and as many random contacts as the user asks for,
// so that every report can be tried without a real log. The random draws
// come from a source the caller hands in, so that a run can be repeated.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/platform.h"

namespace dorva {

// Whole numbers drawn uniformly from 1 to n.
class RandomDraws {
 public:
  virtual ~RandomDraws() = default;
  virtual int Draw(int n) = 0;
};

// The program's own draws from a seed: the same seed, the same contest.
class SeededDraws : public RandomDraws {
 public:
  explicit SeededDraws(uint32_t seed) : engine_(seed) {}
  int Draw(int n) override;

 private:
  std::mt19937 engine_;
};

// The seed of a run whose seed is not fixed: the time of day, so that every
// run differs.
uint32_t SeedOfTimeOfDay(const Clock& clock);

// The most contacts a test disk holds: the contact number's five characters
// keep the leading blank of 9999 and no more.
inline constexpr int64_t kMostTestContacts = 9999;

// Both screens, then the files; returns to the page when done, when Esc
// stops it, or after a notice when drive A: cannot take the files.
void RunTestDisk(Platform& platform, RandomDraws& draws);

}  // namespace dorva
