// The clock always runs on UTC. Setting the date or time from a program's
// clock screen moves an offset that the program keeps for its run; the
// operating system's clock is never touched.
#pragma once

#include <string>
#include <string_view>

namespace dorva {

// Where the present moment comes from: the system in the programs, a fake
// that tests move by hand.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Seconds since 1970-01-01 00:00 UTC, with fraction.
  virtual double Now() const = 0;
};

class SystemTimeSource : public TimeSource {
 public:
  double Now() const override;
};

// The time moved since the last Set is kept apart from the moment set, so
// that many small steps add up to the whole seconds they make: summed one by
// one onto a date's seconds they would fall short by the rounding of each,
// and 1500 steps of 0.02 s would end just before the thirtieth second.
class FakeTimeSource : public TimeSource {
 public:
  explicit FakeTimeSource(double now) : set_(now) {}
  double Now() const override { return set_ + moved_; }
  void Advance(double seconds) { moved_ += seconds; }
  void Set(double now) {
    set_ = now;
    moved_ = 0;
  }

 private:
  double set_;
  double moved_ = 0;
};

inline constexpr double kTicksPerSecond = 18.2;

// The date and time texts of one moment, so that a moment read just before
// midnight never pairs one day's date with the next day's time.
struct ClockReading {
  std::string date;  // "MM-DD-YYYY"
  std::string time;  // "HH:MM:SS"
};

class Clock {
 public:
  explicit Clock(const TimeSource& source) : source_(source) {}

  double Now() const { return source_.Now() + offset_; }
  // "MM-DD-YYYY", as the PC's DATE$.
  std::string DateText() const;
  // "HH:MM:SS" on the 24-hour clock, as the PC's TIME$.
  std::string TimeText() const;
  // Both texts from a single reading of the time source.
  ClockReading Read() const;
  // Seconds since midnight with fraction, as the PC's TIMER.
  double Timer() const;

  // Take a date typed as the PC's DATE command accepts it (MM-DD-YY,
  // MM/DD/YYYY, ...) or a time as its TIME command does (HH:MM[:SS]).
  // A text that is no valid date or time changes nothing and gives false.
  bool SetDate(std::string_view text);
  bool SetTime(std::string_view text);

 private:
  const TimeSource& source_;
  double offset_ = 0;
};

}  // namespace dorva
