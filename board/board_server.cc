// The board's web server over libmicrohttpd: one thread of the library's
// own waits on every connection with epoll. A browser's events are a
// response that is written from the one text of the page's state shared by
// all browsers; while nothing new is due the connection is suspended, so a
// browser costs the library's record of its connection, its small buffer
// and its socket, and no thread.
#include "board/board_server.h"

#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace dorva {

namespace {

constexpr int64_t kAliveMs = 15'000;
// The library's memory for a connection: a browser's request (a request
// whose head is longer is refused) and then the buffer that its answer is
// written through, a chunk at a time. It is most of what an events
// browser costs.
constexpr size_t kConnectionMemory = 4 * 1024;
// A response's own buffer, which chunks of the events do not go through:
// only a client of the older HTTP, which takes no chunks, is written this
// much at a time.
constexpr size_t kEventBlock = 128;
// The files' browsers beside the events' ones.
constexpr unsigned kMoreConnections = 56;
constexpr unsigned kIdleSeconds = 5;

// A comment keeps a quiet connection open and finds one that has gone.
constexpr std::string_view kAlive = ": alive\n\n";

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
void Guard(MHD_Response* response) {
  MHD_add_response_header(response, "Content-Security-Policy",
                          "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
                          "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
  MHD_add_response_header(response, "Cache-Control", "no-store");
}

// Whether the browser has closed its end: it sends nothing once it has
// asked for the events, so anything to read is its end or a fault. The
// library does not look while the connection is suspended, and the first
// event written to a closed connection would still be taken by the system.
bool Gone(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (!info) return false;
  char byte;
  const ssize_t n = recv(info->connect_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

class Server;

// One browser's events: the state it is being sent and how far.
struct Stream {
  Server* server = nullptr;
  MHD_Connection* connection = nullptr;
  uint64_t seen = 0;
  uint64_t alive_round = 0;
  std::shared_ptr<const PageState> state;  // the one being written; none for the comment
  std::string_view text;
  size_t written = 0;
};

class Server {
 public:
  Server(BoardFeed& feed, const BoardFiles& files) : feed_(feed), files_(files) {}

  // The answer to one request, once its head has come.
  MHD_Result Answer(MHD_Connection* connection, std::string_view url, std::string_view method) {
    if (method != MHD_HTTP_METHOD_GET && method != MHD_HTTP_METHOD_HEAD) {
      return Send(connection, 405, "The board is read only.\n", "text/plain; charset=utf-8", false,
                  {"Allow", "GET, HEAD"});
    }
    const bool head = method == MHD_HTTP_METHOD_HEAD;
    if (url == "/" || url == "/index.html") return Send(connection, 200, files_.html, "text/html; charset=utf-8");
    if (url == "/board.css") return Send(connection, 200, files_.css, "text/css; charset=utf-8");
    if (url == "/board.js") return Send(connection, 200, files_.script, "text/javascript; charset=utf-8");
    if (url == "/state") {
      const std::shared_ptr<const PageState> state = feed_.Current();
      MHD_Response* response = MHD_create_response_from_buffer(
          state->json().size(), const_cast<char*>(state->json().data()), MHD_RESPMEM_MUST_COPY);
      return Queue(connection, 200, response, "application/json; charset=utf-8", true);
    }
    if (url == "/events") {
      if (head) return Send(connection, 200, "", "text/event-stream", true);
      return Events(connection);
    }
    return Send(connection, 404, "Not found.\n", "text/plain; charset=utf-8", false);
  }

  // The next bytes of a browser's events into `buffer`; 0 with the
  // connection suspended while nothing is due.
  ssize_t Read(Stream& stream, char* buffer, size_t most) {
    if (stream.written == stream.text.size()) {
      if (Gone(stream.connection)) return MHD_CONTENT_READER_END_WITH_ERROR;
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return MHD_CONTENT_READER_END_OF_STREAM;
      // Looked at under the lock that the waker takes to resume, so that a
      // state published just now is either seen here or wakes this one.
      std::shared_ptr<const PageState> state = feed_.WaitNewer(&stream.seen, 0);
      if (state) {
        stream.state = std::move(state);
        stream.text = stream.state->event();
      } else if (stream.alive_round != alive_round_) {
        stream.state.reset();
        stream.text = kAlive;
      } else {
        waiting_.push_back(stream.connection);
        MHD_suspend_connection(stream.connection);
        return 0;
      }
      stream.alive_round = alive_round_;
      stream.written = 0;
    }
    const size_t n = std::min(most, stream.text.size() - stream.written);
    std::memcpy(buffer, stream.text.data() + stream.written, n);
    stream.written += n;
    return static_cast<ssize_t>(n);
  }

  // Resumes the waiting browsers whenever a state is published, and at
  // least every kAliveMs for the comment; until Stop().
  void Wake() {
    uint64_t seen = 0;
    while (!feed_.stopped()) {
      const bool published = feed_.WaitNewer(&seen, kAliveMs) != nullptr;
      std::vector<MHD_Connection*> woken;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        if (!published) ++alive_round_;
        woken.swap(waiting_);
      }
      // Resumed outside the lock, which the browsers being resumed take.
      for (MHD_Connection* connection : woken) MHD_resume_connection(connection);
    }
  }

  // No browser is left waiting: each ends its events at once.
  void Stop() {
    std::vector<MHD_Connection*> woken;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      woken.swap(waiting_);
    }
    for (MHD_Connection* connection : woken) MHD_resume_connection(connection);
  }

  void Ended() { streams_.fetch_sub(1); }

 private:
  MHD_Result Events(MHD_Connection* connection) {
    if (streams_.fetch_add(1) >= kMostStreams) {
      streams_.fetch_sub(1);
      return Send(connection, 503, "The board serves as many browsers as it can.\n", "text/plain; charset=utf-8",
                  true, {"Retry-After", "5"});
    }
    auto* stream = new Stream;
    stream->server = this;
    stream->connection = connection;
    // Each event is written, in chunks, straight from the text every
    // browser is sent.
    MHD_Response* response = MHD_create_response_from_callback(
        MHD_SIZE_UNKNOWN, kEventBlock,
        [](void* cls, uint64_t, char* buffer, size_t most) {
          auto* s = static_cast<Stream*>(cls);
          return s->server->Read(*s, buffer, most);
        },
        stream,
        [](void* cls) {
          auto* s = static_cast<Stream*>(cls);
          s->server->Ended();
          delete s;
        });
    if (!response) {
      Ended();
      delete stream;
      return MHD_NO;
    }
    return Queue(connection, 200, response, "text/event-stream", true);
  }

  MHD_Result Send(MHD_Connection* connection, unsigned status, std::string_view body, const char* type,
                  bool guarded = true, std::pair<const char*, const char*> extra = {nullptr, nullptr}) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_PERSISTENT);
    if (extra.first) MHD_add_response_header(response, extra.first, extra.second);
    return Queue(connection, status, response, type, guarded);
  }

  static MHD_Result Queue(MHD_Connection* connection, unsigned status, MHD_Response* response, const char* type,
                          bool guarded) {
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
    if (guarded) Guard(response);
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
  }

  BoardFeed& feed_;
  const BoardFiles& files_;
  std::atomic<int> streams_{0};
  std::mutex mutex_;
  std::vector<MHD_Connection*> waiting_;
  uint64_t alive_round_ = 0;
  bool stopping_ = false;
};

// A GET is answered once its request is whole, so that its connection is
// kept for the page's next file. Any other method, and a GET that comes
// with a body, which the board never takes, is answered as soon as its head
// has come, and its connection then closed.
MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char*, size_t* upload_size, void** request) {
  static int begun;
  const std::string_view verb = method;
  const bool bodiless = verb == MHD_HTTP_METHOD_GET || verb == MHD_HTTP_METHOD_HEAD;
  if (!*request && bodiless &&
      !MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH) &&
      !MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
    *request = &begun;
    return MHD_YES;
  }
  if (*upload_size != 0) return MHD_NO;
  return static_cast<Server*>(cls)->Answer(connection, url, method);
}

// A socket listening on host:port, or -1.
int Listen(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
  int listening = -1;
  for (addrinfo* a = found; a && listening < 0; a = a->ai_next) {
    const int s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (s < 0) continue;
    const int yes = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(s, a->ai_addr, a->ai_addrlen) == 0 && listen(s, 128) == 0) {
      listening = s;
    } else {
      close(s);
    }
  }
  freeaddrinfo(found);
  return listening;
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
  // SIGINT and SIGTERM are waited for here; every thread has them blocked.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const int listening = Listen(host, port);
  if (listening < 0) {
    err << "dorva-board: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  Server server(feed, files);
  MHD_Daemon* daemon = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, OnRequest, &server,
      MHD_OPTION_LISTEN_SOCKET, listening, MHD_OPTION_CONNECTION_LIMIT, unsigned{kMostStreams + kMoreConnections},
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory, MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
      MHD_OPTION_END);
  if (!daemon) {
    close(listening);
    err << "dorva-board: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  feed.Start();
  std::thread waker([&server] { server.Wake(); });
  int signal_number = 0;
  sigwait(&ending, &signal_number);
  MHD_quiesce_daemon(daemon);
  feed.Stop();
  server.Stop();
  waker.join();
  // The browsers' events have ended; the library closes their connections.
  MHD_stop_daemon(daemon);
  close(listening);
  return 0;
}

}  // namespace dorva
