// The fake cluster node: one thread that accepts users, writes what is
// queued for each and reads what they send, every 10 ms at most.
#include "tests/support/fake_cluster_node.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace dorva::testing {

FakeClusterNode::FakeClusterNode(Script script) : script_(std::move(script)) { Start(); }

FakeClusterNode::~FakeClusterNode() { Stop(); }

// Takes effect from the next accept or login on, where Serve reads the script; bytes already
// queued for a user stay as they were.
void FakeClusterNode::SetScript(Script script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

void FakeClusterNode::Send(const std::string& bytes) {
  std::lock_guard lock(mutex_);
  for (User& user : users_) user.out += bytes;
}

// Just raises a flag: Serve, which alone closes user descriptors, drops the users at the start of
// its next pass, and their unsent bytes go with them.
void FakeClusterNode::DropUsers() {
  std::lock_guard lock(mutex_);
  drop_ = true;
}

std::string FakeClusterNode::Received() {
  std::lock_guard lock(mutex_);
  return received_;
}

void FakeClusterNode::Start() {
  if (running_) return;
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("no socket");
  int one = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port_));
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(listener_);
    throw std::runtime_error("cannot bind a loopback port");
  }
  listen(listener_, 4);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  // With port_ 0 the system picks a free port; keeping the number it chose lets a Start after Stop
  // listen on the same one.
  port_ = ntohs(address.sin_port);
  running_ = true;
  thread_ = std::thread([this] { Serve(); });
}

void FakeClusterNode::Stop() {
  if (!running_) return;
  running_ = false;
  // The thread must be gone before the listener is closed, as Serve still polls it until its loop
  // ends.
  thread_.join();
  close(listener_);
  listener_ = -1;
}

void FakeClusterNode::Serve() {
  while (running_) {
    std::vector<pollfd> waits{{listener_, POLLIN, 0}};
    {
      std::lock_guard lock(mutex_);
      if (drop_) {
        for (User& user : users_) close(user.fd);
        users_.clear();
        drop_ = false;
      }
      for (const User& user : users_) {
        // POLLOUT is asked for only with bytes queued; an idle writable socket would otherwise end
        // each poll at once.
        waits.push_back({user.fd, static_cast<short>(POLLIN | (user.out.empty() ? 0 : POLLOUT)), 0});
      }
    }
    // The 10 ms limit bounds the wait before a Send, a drop or a Stop is noticed, as none of them
    // wakes the poll.
    if (poll(waits.data(), waits.size(), 10) <= 0) continue;
    std::lock_guard lock(mutex_);
    // waits[i] matches users_[i - 1] although the lock was released during the poll, because this
    // thread alone adds or removes users. Removal and accept come after the loop to keep the
    // indexes true.
    for (size_t i = 1; i < waits.size(); ++i) {
      User& user = users_[i - 1];
      if ((waits[i].revents & POLLOUT) != 0 && !user.out.empty()) {
        ssize_t n = send(user.fd, user.out.data(), user.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) user.out.erase(0, static_cast<size_t>(n));
      }
      if ((waits[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[512];
      ssize_t n = read(user.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(user.fd);
        user.fd = -1;
        continue;
      }
      received_.append(buffer, static_cast<size_t>(n));
      // Login is the first chunk that holds a newline: "W1AW" and then a lone line end logs in on
      // the second read.
      if (!user.logged_in && std::string(buffer, static_cast<size_t>(n)).find('\n') != std::string::npos) {
        user.logged_in = true;
        user.out += script_.after_login;
      }
    }
    std::erase_if(users_, [](const User& user) { return user.fd < 0; });
    if (waits[0].revents != 0) {
      int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        users_.push_back({fd, false, script_.greeting});
        ++connections_;
      }
    }
  }
  std::lock_guard lock(mutex_);
  for (const User& user : users_) close(user.fd);
  users_.clear();
}

}  // namespace dorva::testing
