// The board's web server over cpp-httplib.
#include "board/board_server.h"

#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace dorva {

namespace {

constexpr int64_t kAliveMs = 15'000;

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Scripts and styles of the board's own folder only, nothing inline and
// nothing from elsewhere: a text that got into the page as markup would run
// nothing.
void Guard(httplib::Response& res) {
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
                 "base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("Cache-Control", "no-store");
}

}  // namespace

std::optional<BoardFiles> ReadBoardFiles(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::optional<std::string> html = ReadWhole(folder + "/index.html");
    std::optional<std::string> css = ReadWhole(folder + "/board.css");
    std::optional<std::string> script = ReadWhole(folder + "/board.js");
    if (html && css && script) return BoardFiles{*html, *css, *script};
  }
  return std::nullopt;
}

int ServeBoard(BoardFeed& feed, const BoardFiles& files, const std::string& host, int port, std::ostream& err) {
  // SIGINT and SIGTERM are waited for on a thread of their own, which stops
  // the server; every other thread has them blocked.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  // A thread for every browser's events and a few for the files.
  server.new_task_queue = [] { return new httplib::ThreadPool(kMostStreams + 16); };
  server.set_keep_alive_timeout(2);
  server.set_read_timeout(5);
  server.set_write_timeout(5);
  server.set_payload_max_length(4096);

  auto file = [&server](const char* path, const std::string& body, const char* type) {
    server.Get(path, [&body, type](const httplib::Request&, httplib::Response& res) {
      Guard(res);
      res.set_content(body, type);
    });
  };
  file("/", files.html, "text/html; charset=utf-8");
  file("/index.html", files.html, "text/html; charset=utf-8");
  file("/board.css", files.css, "text/css; charset=utf-8");
  file("/board.js", files.script, "text/javascript; charset=utf-8");
  server.Get("/state", [&feed](const httplib::Request&, httplib::Response& res) {
    Guard(res);
    const std::shared_ptr<const PageState> state = feed.Current();
    res.set_content(state->json().data(), state->json().size(), "application/json; charset=utf-8");
  });

  std::atomic<int> streams{0};
  server.Get("/events", [&feed, &streams](const httplib::Request&, httplib::Response& res) {
    Guard(res);
    if (streams.fetch_add(1) >= kMostStreams) {
      streams.fetch_sub(1);
      res.status = 503;
      res.set_header("Retry-After", "5");
      res.set_content("The board serves as many browsers as it can.\n", "text/plain; charset=utf-8");
      return;
    }
    // The events go without chunks, each written straight from the one
    // text that every browser is sent: a browser costs its thread and its
    // connection, and no copy of the page's state.
    auto seen = std::make_shared<uint64_t>(0);
    res.set_content_provider(
        "text/event-stream",
        [&feed, seen](size_t, httplib::DataSink& sink) {
          if (feed.stopped()) return false;
          std::shared_ptr<const PageState> state = feed.WaitNewer(seen.get(), kAliveMs);
          if (feed.stopped()) return false;
          // A comment keeps a quiet connection open and finds one that has gone.
          static constexpr std::string_view kAlive = ": alive\n\n";
          const std::string_view text = state ? std::string_view(state->event()) : kAlive;
          return sink.write(text.data(), text.size());
        },
        [&streams](bool) { streams.fetch_sub(1); });
  });

  const auto refuse = [](const httplib::Request&, httplib::Response& res) {
    res.status = 405;
    res.set_header("Allow", "GET, HEAD");
    res.set_content("The board is read only.\n", "text/plain; charset=utf-8");
  };
  server.Post(".*", refuse);
  server.Put(".*", refuse);
  server.Patch(".*", refuse);
  server.Delete(".*", refuse);
  server.Options(".*", refuse);
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 404) res.set_content("Not found.\n", "text/plain; charset=utf-8");
  });

  if (!server.bind_to_port(host, port)) {
    err << "dorva-board: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  std::thread ender([&server, &feed, ending] {
    int signal_number = 0;
    sigwait(&ending, &signal_number);
    feed.Stop();
    server.stop();
  });
  feed.Start();
  server.listen_after_bind();
  feed.Stop();
  if (ender.joinable()) {
    pthread_kill(ender.native_handle(), SIGTERM);
    ender.join();
  }
  return 0;
}

}  // namespace dorva
