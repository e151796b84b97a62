// The waits the key wait makes of the background tasks, and which tasks an
// idle pass runs.
#include "platform/core/background.h"

#include <gtest/gtest.h>

#include <functional>

namespace dorva {
namespace {

// A task on a fixed period, with an optional descriptor, counting its runs.
class PeriodTask : public BackgroundTask {
 public:
  PeriodTask(int64_t period_ms, int descriptor = -1) : period_(period_ms), descriptor_(descriptor) {}
  int WaitDescriptor() const override { return descriptor_; }
  int64_t MsUntilDue(int64_t now_ms) const override {
    return period_ < 0 ? kNoMoment : next_ - now_ms;
  }
  void Run(int64_t now_ms) override {
    ++runs;
    next_ = now_ms + period_;
    if (on_run) on_run();
  }
  int runs = 0;
  std::function<void()> on_run;

 private:
  int64_t period_;
  int descriptor_;
  int64_t next_ = 0;
};

struct BackgroundFixture : ::testing::Test {
  int64_t now = 1000;
  BackgroundWork work{[this] { return now; }};
};

TEST_F(BackgroundFixture, NothingRegisteredLeavesTheLongestWait) {
  BackgroundWork::Waits waits = work.WaitsFor(1000);
  EXPECT_TRUE(waits.descriptors.empty());
  EXPECT_EQ(waits.timeout_ms, 1000);
  EXPECT_FALSE(work.AnyDue());
  RunBackgroundWork(&work);
  RunBackgroundWork(nullptr);  // a program without background work
}

TEST_F(BackgroundFixture, TheNextMomentShortensTheWaitAndADueTaskIsNotWaitedFor) {
  PeriodTask task(250);
  work.Add(task);
  // Due at once: the wait is not cut to nothing, the idle pass runs it.
  EXPECT_TRUE(work.AnyDue());
  EXPECT_EQ(work.WaitsFor(1000).timeout_ms, 1000);
  work.RunDue();
  EXPECT_EQ(task.runs, 1);
  EXPECT_FALSE(work.AnyDue());
  EXPECT_EQ(work.WaitsFor(1000).timeout_ms, 250);
  now += 100;
  EXPECT_EQ(work.WaitsFor(1000).timeout_ms, 150);
  EXPECT_EQ(work.WaitsFor(40).timeout_ms, 40);
  work.RunDue();  // not yet due
  EXPECT_EQ(task.runs, 1);
  now += 150;
  EXPECT_TRUE(work.AnyDue());
  work.RunDue();
  EXPECT_EQ(task.runs, 2);
}

TEST_F(BackgroundFixture, AWokenDescriptorRunsItsTaskOnceAndIsLeftOutUntilThen) {
  PeriodTask socket(-1, 1007);
  PeriodTask other(-1, 1009);
  work.Add(socket);
  work.Add(other);
  EXPECT_EQ(work.WaitsFor(1000).descriptors, (std::vector<int>{1007, 1009}));
  EXPECT_FALSE(work.AnyDue());
  work.Woken(1007);
  EXPECT_TRUE(work.AnyDue());
  // A screen that does not run the work must not be woken again and again.
  EXPECT_EQ(work.WaitsFor(1000).descriptors, (std::vector<int>{1009}));
  EXPECT_EQ(work.WaitsFor(1000).timeout_ms, 1000);
  work.RunDue();
  EXPECT_EQ(socket.runs, 1);
  EXPECT_EQ(other.runs, 0);
  EXPECT_EQ(work.WaitsFor(1000).descriptors, (std::vector<int>{1007, 1009}));
  work.RunDue();
  EXPECT_EQ(socket.runs, 1);
}

TEST_F(BackgroundFixture, ATaskMayRemoveAnotherWhileItRuns) {
  PeriodTask first(100);
  PeriodTask second(100);
  first.on_run = [&] { work.Remove(second); };
  work.Add(first);
  work.Add(second);
  work.Add(first);  // added once only
  work.RunDue();
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(second.runs, 0);
  work.Remove(first);
  EXPECT_TRUE(work.empty());
}

}  // namespace
}  // namespace dorva
