// The registry of background tasks and the waits the key wait makes of it.
#include "platform/core/background.h"

#include <algorithm>
#include <chrono>

#include <poll.h>

namespace dorva {

namespace {

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

BackgroundWork::BackgroundWork() : now_ms_(SteadyMs) {}

BackgroundWork::BackgroundWork(std::function<int64_t()> now_ms) : now_ms_(std::move(now_ms)) {}

void BackgroundWork::Add(BackgroundTask& task) {
  for (const Entry& entry : tasks_) {
    if (entry.task == &task) return;
  }
  tasks_.push_back(Entry{&task});
}

void BackgroundWork::Remove(BackgroundTask& task) {
  std::erase_if(tasks_, [&task](const Entry& entry) { return entry.task == &task; });
}

BackgroundWork::Waits BackgroundWork::WaitsFor(int longest_ms) const {
  Waits waits;
  waits.timeout_ms = std::max(0, longest_ms);
  int64_t now = now_ms_();
  for (const Entry& entry : tasks_) {
    if (entry.woken) continue;
    int descriptor = entry.task->WaitDescriptor();
    if (descriptor >= 0) waits.descriptors.push_back(descriptor);
    int64_t until = entry.task->MsUntilDue(now);
    // A task already due is not waited for: it runs at the next idle pass.
    if (until > 0 && until < waits.timeout_ms) waits.timeout_ms = static_cast<int>(until);
  }
  return waits;
}

void BackgroundWork::Woken(int descriptor) {
  for (Entry& entry : tasks_) {
    if (entry.task->WaitDescriptor() == descriptor) entry.woken = true;
  }
}

void BackgroundWork::LookAtDescriptors() {
  std::vector<pollfd> waits;
  for (const Entry& entry : tasks_) {
    int descriptor = entry.task->WaitDescriptor();
    if (!entry.woken && descriptor >= 0) waits.push_back({descriptor, POLLIN, 0});
  }
  if (waits.empty() || poll(waits.data(), waits.size(), 0) <= 0) return;
  for (const pollfd& wait : waits) {
    // A descriptor that is no open file wakes nothing.
    if (wait.revents != 0 && (wait.revents & POLLNVAL) == 0) Woken(wait.fd);
  }
}

bool BackgroundWork::AnyDue() {
  LookAtDescriptors();
  int64_t now = now_ms_();
  return std::any_of(tasks_.begin(), tasks_.end(), [now](const Entry& entry) {
    return entry.woken || entry.task->MsUntilDue(now) <= 0;
  });
}

void BackgroundWork::RunDue() {
  // A copy, since a task may change the list while it runs.
  std::vector<Entry> tasks = tasks_;
  for (Entry& entry : tasks_) entry.woken = false;
  for (const Entry& entry : tasks) {
    bool still_there = std::any_of(tasks_.begin(), tasks_.end(),
                                   [&entry](const Entry& e) { return e.task == entry.task; });
    if (!still_there) continue;
    int64_t now = now_ms_();
    if (entry.woken || entry.task->MsUntilDue(now) <= 0) entry.task->Run(now);
  }
}

}  // namespace dorva
