// Tuning the radio through rigctld: hamlib's own dummy radio (rigctld -m 1)
// tuned with "F" and its frequency read back from the daemon on a
// connection of the test's own, the band map centred on the radio and a
// spot taken from it tuning the radio there; then a scripted daemon that
// refuses the tune, says nothing, or is asked while an answer is on its
// way. No tune waits for its answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "common/text.h"
#include "logger/band_map.h"
#include "logger/live_aids.h"
#include "logger/radio.h"
#include "logger/rig_control.h"
#include "logger/state.h"
#include "tests/support/background_drive.h"
#include "tests/support/fake_daemons.h"
#include "tests/support/harness.h"

extern char** environ;

namespace dorva {
namespace {

using Clock = std::chrono::steady_clock;

// One command line to the daemon at `port` on a connection of its own, and
// the first line of the answer; "" when nothing answers.
std::string AskDaemon(int port, const std::string& command) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string line = command + "\n";
    if (send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
      pollfd wait{fd, POLLIN, 0};
      char bytes[256];
      while (answer.find('\n') == std::string::npos && poll(&wait, 1, 1000) > 0) {
        ssize_t n = recv(fd, bytes, sizeof bytes, 0);
        if (n <= 0) break;
        answer.append(bytes, static_cast<size_t>(n));
      }
    }
  }
  close(fd);
  return answer.substr(0, answer.find('\n'));
}

// Hamlib's dummy radio behind a real rigctld on a free loopback port.
class DummyRigctld {
 public:
  DummyRigctld() {
    for (int attempt = 0; attempt < 10 && port_ == 0; ++attempt) {
      const int port = testing::UnusedPort();
      const std::string port_text = std::to_string(port);
      const char* argv[] = {"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port_text.c_str(), nullptr};
      posix_spawn_file_actions_t files;
      posix_spawn_file_actions_init(&files);
      posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
      const int failed = posix_spawnp(&pid_, "rigctld", &files, nullptr, const_cast<char* const*>(argv), environ);
      posix_spawn_file_actions_destroy(&files);
      if (failed != 0) {
        pid_ = -1;
        return;
      }
      for (int i = 0; i < 100; ++i) {
        if (!ParseRigFrequency(AskDaemon(port, "f")).has_value()) {
          if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // the port was taken after all
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          continue;
        }
        port_ = port;
        break;
      }
      if (port_ == 0) Stop();
    }
  }
  ~DummyRigctld() { Stop(); }
  DummyRigctld(const DummyRigctld&) = delete;
  DummyRigctld& operator=(const DummyRigctld&) = delete;

  // 0 when no rigctld could be started.
  int port() const { return port_; }

 private:
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int port_ = 0;
};

bool RigctldInstalled() { return system("command -v rigctld >/dev/null 2>&1") == 0; }

class RigTuneTest : public ::testing::Test {
 protected:
  void Follow(int port) {
    follower.emplace(HostPort{"127.0.0.1", port});
    work.Add(*follower);
  }
  void TearDown() override {
    if (follower) work.Remove(*follower);
  }
  // The key wait and the idle pass in real time until `done` holds or
  // `seconds` have gone, every run of the work watched.
  bool DriveUntil(const std::function<bool()>& done, double seconds = 3) {
    return testing::DriveUntil(work, watch, done, seconds);
  }
  bool Tune(int64_t hertz) {
    bool sent = false;
    watch.Time([&] { sent = follower->Tune(hertz, work.NowMs()); });
    return sent;
  }
  void ExpectNoStall() { watch.ExpectNoStall(); }
  bool HasReading() { return follower->reading().has_value(); }

  BackgroundWork work;
  std::optional<RigFollower> follower;
  testing::StallWatch watch;
};

TEST_F(RigTuneTest, TheDummyRadioIsTunedAndReadBack) {
  if (!RigctldInstalled()) GTEST_SKIP() << "rigctld is not installed";
  DummyRigctld daemon;
  ASSERT_NE(daemon.port(), 0) << "rigctld did not start";
  Follow(daemon.port());
  ASSERT_TRUE(DriveUntil([&] { return HasReading(); }));
  const uint64_t changes = follower->changes();

  ASSERT_TRUE(Tune(14062000));
  EXPECT_TRUE(follower->tuning());
  ASSERT_TRUE(DriveUntil([&] { return !follower->tuning(); }));
  EXPECT_EQ(follower->reading()->hertz, 14062000);
  EXPECT_GT(follower->changes(), changes);
  EXPECT_EQ(follower->tune_notice(), "");
  EXPECT_EQ(AskDaemon(daemon.port(), "f"), "14062000");
  // The polls that follow find the radio where it was tuned.
  DriveUntil([] { return false; }, 0.6);
  EXPECT_EQ(follower->reading()->hertz, 14062000);
  EXPECT_EQ(follower->notice(), "");

  // The band map on the radio's band, its rows around the radio: spots
  // 14000.5 to 14090.5 kHz, the nearest 14060.5 in the middle of six.
  testing::Harness h;
  LoggerState state;
  state.radio.rig = &*follower;
  state.chart.band_code = 10;  // the chart on 6 m: the radio's band counts
  SpotTable table;
  for (int i = 0; i < 10; ++i) {
    table.Add(Spot{"K" + std::to_string(i) + "AB", 14000500 + i * 10000, "", "", static_cast<int64_t>(h.clock.Now())});
  }
  LiveAids aids;
  BandMap map;
  map.table = &table;
  SpotKeys keys(h.keys);
  map.keys = &keys;
  aids.band_map = &map;
  state.aids = &aids;
  TakeFreshSpots(map, static_cast<int64_t>(h.clock.Now()));
  Screen screen;
  DrawBandMap(screen, 1, 3, map, state);
  EXPECT_EQ(screen.Row(1), " BAND MAP 20 Mtr  RIG 14062.0  10 SPOTS  (* worked before  + new mult)");
  EXPECT_EQ(screen.Row(2), "   14030.5 K3AB" + Blanks(11) + "   14050.5 K5AB" + Blanks(11) + "   14070.5 K7AB");
  EXPECT_EQ(screen.Row(3), "   14040.5 K4AB" + Blanks(11) + "   14060.5 K6AB" + Blanks(11) + "   14080.5 K8AB");

  // The key takes the spot nearest the radio and tunes the radio there;
  // the rest of its call waits in the keys.
  Platform platform = h.platform;
  platform.background = &work;
  std::optional<Key> first;
  watch.Time([&] { first = TakeSpot(platform, state); });
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, Key::Char('K'));
  EXPECT_EQ(keys.PollNow(), Key::Char('6'));
  EXPECT_EQ(keys.PollNow(), Key::Char('A'));
  EXPECT_EQ(keys.PollNow(), Key::Char('B'));
  ASSERT_TRUE(DriveUntil([&] { return !follower->tuning(); }));
  EXPECT_EQ(follower->reading()->hertz, 14060500);
  EXPECT_EQ(AskDaemon(daemon.port(), "f"), "14060500");
  EXPECT_FALSE(keys.Disarm());
  ExpectNoStall();
}

// A scripted daemon that keeps the commands it was sent.
struct Scripted {
  std::mutex mutex;
  std::vector<std::string> commands;
  std::string frequency = "14025000\n";
  std::string tune_answer = "RPRT 0\n";
  bool slow_frequency = false;  // "f" answered a tenth of a second late
  std::string Answer(const std::string& command) {
    std::unique_lock lock(mutex);
    commands.push_back(command);
    if (command == "f" && slow_frequency) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      lock.lock();
    }
    if (command == "f") return frequency;
    if (command == "m") return "CW\n500\n";
    if (command.starts_with("F ")) return tune_answer;
    return "RPRT -1\n";
  }
  void Set(std::string f, std::string tune) {
    std::lock_guard lock(mutex);
    frequency = std::move(f);
    tune_answer = std::move(tune);
  }
  std::vector<std::string> Sent() {
    std::lock_guard lock(mutex);
    return commands;
  }
};

class ScriptedTuneTest : public RigTuneTest {
 protected:
  Scripted radio;
  testing::FakeRigctld daemon{[this](const std::string& command) { return radio.Answer(command); }};
};

TEST_F(ScriptedTuneTest, ARefusedTuneIsSaidUntilTheRadioMoves) {
  radio.Set("14025000\n", "RPRT -11\n");
  Follow(daemon.port());
  ASSERT_TRUE(DriveUntil([&] { return HasReading(); }));
  ASSERT_TRUE(Tune(14030000));
  ASSERT_TRUE(DriveUntil([&] { return !follower->tuning(); }));
  EXPECT_EQ(follower->tune_notice(), "RIG: NOT TUNED, ERROR -11");
  EXPECT_EQ(follower->reading()->hertz, 14025000);
  ChartPosition chart;
  EXPECT_EQ(RigStatusOf(*follower, chart).text, "RIG: NOT TUNED, ERROR -11");
  EXPECT_TRUE(RigStatusOf(*follower, chart).warning);
  // Polls of the radio where it was keep the notice.
  DriveUntil([] { return false; }, 0.6);
  EXPECT_EQ(follower->tune_notice(), "RIG: NOT TUNED, ERROR -11");
  // The radio turned by hand: the notice goes.
  radio.Set("14040000\n", "RPRT 0\n");
  ASSERT_TRUE(DriveUntil([&] { return follower->reading()->hertz == 14040000; }));
  EXPECT_EQ(follower->tune_notice(), "");
  EXPECT_EQ(RigStatusOf(*follower, chart).text, "RIG 14040.00 kHz CW");
  EXPECT_EQ(daemon.connections(), 1);
  ExpectNoStall();
}

TEST_F(ScriptedTuneTest, ATuneGoesOutAfterTheAnswerOnItsWayAndOnlyTheLastOne) {
  {
    std::lock_guard lock(radio.mutex);
    radio.slow_frequency = true;
  }
  Follow(daemon.port());
  ASSERT_TRUE(DriveUntil([&] { return HasReading(); }));
  // While a poll's answer is on its way, two tunes: the first is overtaken.
  ASSERT_TRUE(DriveUntil([&] { return radio.Sent().back() == "f"; }));
  ASSERT_TRUE(Tune(14030000));
  ASSERT_TRUE(Tune(14035000));
  ASSERT_TRUE(DriveUntil([&] { return !follower->tuning(); }));
  EXPECT_EQ(follower->reading()->hertz, 14035000);
  std::vector<std::string> sent = radio.Sent();
  const auto tune = std::find(sent.begin(), sent.end(), "F 14035000");
  ASSERT_NE(tune, sent.end());
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "F 14030000"), 0);
  // The poll's answer was taken first: the mode asked before the tune.
  EXPECT_EQ(*(tune - 1), "m");
  ExpectNoStall();
}

TEST_F(ScriptedTuneTest, NoDaemonOrNoAnswerIsNoTune) {
  // Nothing listening: the tune cannot go out.
  {
    RigFollower lone({"127.0.0.1", testing::UnusedPort()});
    EXPECT_FALSE(lone.Tune(14030000, 0));
    EXPECT_EQ(lone.tune_notice(), "RIG: NOT TUNED");
    EXPECT_FALSE(lone.tuning());
  }
  // A daemon that does not answer the tune: given up, and said so.
  radio.Set("14025000\n", "");
  Follow(daemon.port());
  ASSERT_TRUE(DriveUntil([&] { return HasReading(); }));
  ASSERT_TRUE(Tune(14030000));
  ASSERT_TRUE(DriveUntil([&] { return !follower->tuning(); }, 4));
  EXPECT_EQ(follower->notice(), "RIG: NO ANSWER");
  EXPECT_EQ(follower->tune_notice(), "RIG: NOT TUNED");
  EXPECT_EQ(follower->reading()->hertz, 14025000);
  ExpectNoStall();
}

}  // namespace
}  // namespace dorva
