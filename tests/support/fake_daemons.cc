// The fake daemons on loopback sockets.
#include "tests/support/fake_daemons.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace dorva::testing {

namespace {

// Gives tests real loopback sockets to talk to: a TCP server that answers command lines from its
// own thread, and a UDP socket whose datagrams are read when a test asks. Binding to port 0 lets
// the system choose, and the chosen port is then read back from the socket. The server's thread
// runs between Start and Stop, and a mutex guards the answer function that the test may change
// meanwhile.
int BoundSocket(int type, int port) {
  int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("no socket");
  int one = 1;
  // Lets Start bind the same port again after Stop while old connections still linger in
  // TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("cannot bind a loopback port");
  }
  return fd;
}

int PortOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

}  // namespace

int UnusedPort() {
  int fd = BoundSocket(SOCK_STREAM, 0);
  int port = PortOf(fd);
  close(fd);
  return port;
}

FakeRigctld::FakeRigctld(Answer answer) : answer_(std::move(answer)) { Start(); }

FakeRigctld::~FakeRigctld() { Stop(); }

void FakeRigctld::SetAnswer(Answer answer) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

void FakeRigctld::Start() {
  if (running_) return;
  // port_ is 0 the first time, so the system picks; a later Start reuses the port found then.
  listener_ = BoundSocket(SOCK_STREAM, port_);
  listen(listener_, 4);
  port_ = PortOf(listener_);
  // Set before the thread starts, because Serve leaves its loop as soon as it reads false.
  running_ = true;
  thread_ = std::thread([this] { Serve(); });
}

void FakeRigctld::Stop() {
  if (!running_) return;
  running_ = false;
  // Serve notices the cleared flag after its poll of at most 10 ms. The listener is closed only
  // after the join, since the thread still uses it until then.
  thread_.join();
  close(listener_);
  listener_ = -1;
}

void FakeRigctld::Serve() {
  struct Client {
    int fd;
    std::string pending;
  };
  std::vector<Client> clients;
  while (running_) {
    // Entry 0 is the listener and entry i belongs to clients[i - 1]. A client accepted in this
    // pass has no entry yet and is read from the next pass on.
    std::vector<pollfd> waits{{listener_, POLLIN, 0}};
    for (const Client& c : clients) waits.push_back({c.fd, POLLIN, 0});
    if (poll(waits.data(), waits.size(), 10) <= 0) continue;
    if (waits[0].revents != 0) {
      int fd = accept(listener_, nullptr, nullptr);
      if (fd >= 0) {
        clients.push_back({fd, ""});
        ++connections_;
      }
    }
    for (size_t i = 1; i < waits.size(); ++i) {
      if (waits[i].revents == 0) continue;
      Client& client = clients[i - 1];
      char buffer[256];
      ssize_t n = read(client.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(client.fd);
        // Only marked here and erased after the loop, so that the indexes of waits and clients
        // stay in step.
        client.fd = -1;
        continue;
      }
      client.pending.append(buffer, static_cast<size_t>(n));
      size_t end;
      // One read may hold several commands or part of one: "f\nm\nF" answers f and m and keeps F
      // until its newline comes.
      while ((end = client.pending.find('\n')) != std::string::npos) {
        std::string command = client.pending.substr(0, end);
        client.pending.erase(0, end + 1);
        std::string reply;
        {
          std::lock_guard lock(mutex_);
          // Runs with the mutex held, so an answer function must not call SetAnswer itself.
          reply = answer_(command);
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test.
        if (!reply.empty()) send(client.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
    }
    std::erase_if(clients, [](const Client& c) { return c.fd < 0; });
  }
  for (const Client& c : clients) close(c.fd);
}

DatagramCatcher::DatagramCatcher() : fd_(BoundSocket(SOCK_DGRAM, 0)), port_(PortOf(fd_)) {}

DatagramCatcher::~DatagramCatcher() { close(fd_); }

std::vector<std::string> DatagramCatcher::Take(size_t count, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Ends at count datagrams or at the deadline, whichever is first, so the result may be shorter
  // than count.
  while (received_.size() < count && std::chrono::steady_clock::now() < until) {
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, 10) <= 0) continue;
    char buffer[2048];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    // A length of 0 is a valid empty datagram and is kept.
    if (n >= 0) received_.emplace_back(buffer, static_cast<size_t>(n));
  }
  std::vector<std::string> taken;
  taken.swap(received_);
  return taken;
}

}  // namespace dorva::testing
