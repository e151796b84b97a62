// A scripted DX cluster node for the end-to-end tests, on a loopback port
// the system picks: it greets each user with the bytes of GREETING, sends
// those of SPOTS once the user's call has come, and keeps what users send in
// RECEIVED. It writes its port to PORT_FILE. While it runs, a file DIR/send
// is sent to every user and removed, and a file DIR/drop drops every user;
// it ends by itself after SECONDS (60 unless told), so it never outlives a
// test that forgot it.
// Usage: cluster_node PORT_FILE RECEIVED GREETING SPOTS DIR [SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/fake_cluster_node.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::filesystem::rename(part, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: cluster_node PORT_FILE RECEIVED GREETING SPOTS DIR [SECONDS]\n";
    return 2;
  }
  const std::filesystem::path port_file = argv[1], received_file = argv[2], dir = argv[5];
  const int seconds = argc > 6 ? std::atoi(argv[6]) : 60;
  dorva::testing::FakeClusterNode node({Read(argv[3]), Read(argv[4])});
  WriteWhole(received_file, "");
  WriteWhole(port_file, std::to_string(node.port()) + "\n");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::string written;
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (std::filesystem::exists(dir / "send")) {
      node.Send(Read(dir / "send"));
      std::filesystem::remove(dir / "send");
    }
    if (std::filesystem::exists(dir / "drop")) {
      node.DropUsers();
      std::filesystem::remove(dir / "drop");
    }
    const std::string received = node.Received();
    if (received != written) {
      WriteWhole(received_file, received);
      written = received;
    }
  }
  return 0;
}
