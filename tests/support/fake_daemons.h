// Daemons of the tests' own on the loopback interface, on ports the system
// picks: a rig control daemon that answers each command line as the test
// scripts it, and a listener that keeps the UDP datagrams it receives.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dorva::testing {

// Answers each line it receives ("f", "m") with the bytes `answer` gives for
// it, from a thread of its own. An empty answer is no answer at all.
class FakeRigctld {
 public:
  using Answer = std::function<std::string(const std::string& command)>;
  explicit FakeRigctld(Answer answer);
  ~FakeRigctld();
  FakeRigctld(const FakeRigctld&) = delete;
  FakeRigctld& operator=(const FakeRigctld&) = delete;

  int port() const { return port_; }
  void SetAnswer(Answer answer);
  // Closes every connection and stops listening: nothing is on the port.
  void Stop();
  // Listens again on the same port.
  void Start();
  // Connections accepted so far.
  int connections() const { return connections_; }

 private:
  void Serve();

  std::mutex mutex_;
  Answer answer_;
  int port_ = 0;
  int listener_ = -1;
  std::atomic<bool> running_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// Keeps every datagram sent to its port.
class DatagramCatcher {
 public:
  DatagramCatcher();
  ~DatagramCatcher();
  DatagramCatcher(const DatagramCatcher&) = delete;
  DatagramCatcher& operator=(const DatagramCatcher&) = delete;

  int port() const { return port_; }
  // The datagrams received within `seconds` until `count` have come.
  std::vector<std::string> Take(size_t count, double seconds = 2.0);

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<std::string> received_;
};

// A loopback port that nothing listens on (bound a moment and let go).
int UnusedPort();

}  // namespace dorva::testing
