// Work a program keeps going while it waits for a key: a task names a
// descriptor whose input it waits for, or the moment it next wants to run,
// or both. The key wait sleeps until a key, a task's descriptor has input or
// a task's moment comes; the program's idle pass then runs the tasks that
// are due. A task that is due but not yet run is left out of the waits, so
// that a screen which never runs the tasks still sleeps instead of spinning.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace dorva {

class BackgroundTask {
 public:
  virtual ~BackgroundTask() = default;
  // The descriptor whose input (or hang-up, or error) the task waits for,
  // or -1 for none.
  virtual int WaitDescriptor() const { return -1; }
  // Milliseconds from `now_ms` until the task wants to run, 0 or less when
  // it is due now, or kNoMoment when only its descriptor wakes it.
  virtual int64_t MsUntilDue(int64_t now_ms) const = 0;
  // Does the task's work without blocking: reads what its descriptor holds,
  // sends what it has to send, and sets its next moment.
  virtual void Run(int64_t now_ms) = 0;

  static constexpr int64_t kNoMoment = INT64_MAX;
};

// The tasks of one program, in the order they were added. The tasks are
// owned by whoever added them and must be removed before they go.
class BackgroundWork {
 public:
  // Times are read from `now_ms`, milliseconds of a steady clock; by
  // default the system's steady clock.
  BackgroundWork();
  explicit BackgroundWork(std::function<int64_t()> now_ms);

  void Add(BackgroundTask& task);
  void Remove(BackgroundTask& task);
  bool empty() const { return tasks_.empty(); }
  int64_t NowMs() const { return now_ms_(); }

  // What the key wait waits for besides a key: the descriptors of the tasks
  // not yet woken, and the wait, no longer than `longest_ms`, until the
  // next moment of a task that is not yet due.
  struct Waits {
    std::vector<int> descriptors;
    int timeout_ms = 0;
  };
  Waits WaitsFor(int longest_ms) const;
  // The key wait saw input (or a hang-up) on `descriptor`.
  void Woken(int descriptor);
  // True when a task has been woken, its descriptor has input now, or its
  // moment has come: an idle pass that came by another way than the key
  // wait (a scripted key source, say) still finds the input.
  bool AnyDue();
  // Runs every task that has been woken or whose moment has come. A task
  // may add or remove tasks while it runs.
  void RunDue();

 private:
  struct Entry {
    BackgroundTask* task;
    bool woken = false;
  };
  void LookAtDescriptors();

  std::function<int64_t()> now_ms_;
  std::vector<Entry> tasks_;
};

// Runs the due work of `work` when there is any: the call of a program's
// idle pass, which may have no background work at all.
inline void RunBackgroundWork(BackgroundWork* work) {
  if (work != nullptr && work->AnyDue()) work->RunDue();
}

}  // namespace dorva
