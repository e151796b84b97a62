// A DX cluster node of the tests' own on a loopback port the system picks:
// it greets each user with the bytes the test scripts (a banner and the
// login prompt, telnet's negotiation, garbage), sends a second script once
// the user's first line (the call) has come, and keeps every byte users
// send. The test may push more bytes, drop the users, or stop listening.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dorva::testing {

class FakeClusterNode {
 public:
  struct Script {
    std::string greeting;     // sent when a user connects
    std::string after_login;  // sent when the user's first line has come
  };
  explicit FakeClusterNode(Script script);
  ~FakeClusterNode();
  FakeClusterNode(const FakeClusterNode&) = delete;
  FakeClusterNode& operator=(const FakeClusterNode&) = delete;

  int port() const { return port_; }
  void SetScript(Script script);
  // Sends `bytes` to every user connected now.
  void Send(const std::string& bytes);
  // Closes every user's connection and goes on listening.
  void DropUsers();
  // Every byte received from users so far, all connections in turn.
  std::string Received();
  int connections() const { return connections_; }
  // Closes every connection and stops listening; Start listens again on
  // the same port.
  void Stop();
  void Start();

 private:
  void Serve();

  struct User {
    int fd = -1;
    bool logged_in = false;
    std::string out;
  };
  std::mutex mutex_;
  Script script_;
  std::vector<User> users_;
  std::string received_;
  bool drop_ = false;
  int port_ = 0;
  int listener_ = -1;
  std::atomic<bool> running_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace dorva::testing
