// The Redis link over hiredis's blocking context, held by one thread. The
// thread connects, reads the whole stream in batches, then alternates
// between adding what was queued and a short blocking XREAD, so an entry
// added anywhere reaches the events within that short wait. An entry queued
// while the XREAD waits cuts the wait short (the server is asked, on a
// second connection, to unblock the first), so that it leaves within a few
// milliseconds. Replies to XREAD are read by StreamReplyReader, which never
// holds an entry larger than any of ours. An entry the server refuses (it is
// full) is tried again later and later on the same connection. A silent
// network is a dropped connection after a timeout.
#include "platform/share/redis_link.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "platform/share/stream_reply.h"

namespace dorva {

namespace {

constexpr int kBatch = 5000;
// The most events held for the program to take: the stream is read on once
// it has taken them, so that a long stream waits on the server and not in
// this program's memory.
constexpr size_t kMostWaiting = kBatch;
constexpr auto kRoomPause = std::chrono::milliseconds(50);
constexpr const char* kBlockMs = "50";
constexpr int kBlockWaitMs = 50;
constexpr int kAnswerMs = 2000;  // longer without an answer is a dropped connection
constexpr auto kRetryPause = std::chrono::milliseconds(500);
constexpr auto kFlushLimit = std::chrono::seconds(2);
// Refused entries are tried again after these pauses, doubling.
constexpr auto kFirstHold = std::chrono::milliseconds(500);
constexpr auto kLongestHold = std::chrono::seconds(8);
constexpr const char* kClaimMs = "10000";
constexpr auto kRenewEvery = std::chrono::seconds(1);

// KEYS[1] the claim, ARGV[1] this link's claim, ARGV[2] its lifetime in ms,
// ARGV[3] a claim found to be left by an ended program (or ""). 1 when the
// name is this link's now; else the claim that holds it.
constexpr const char* kClaimScript = R"(local held = redis.call('GET', KEYS[1])
if held == ARGV[1] then
  redis.call('PEXPIRE', KEYS[1], ARGV[2])
  return 1
end
if held == false or held == ARGV[3] then
  redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2])
  return 1
end
return held)";

// The claim goes with the link's end, unless another holds it by then.
constexpr const char* kReleaseScript = R"(if redis.call('GET', KEYS[1]) == ARGV[1] then
  redis.call('DEL', KEYS[1])
end
return 1)";

std::string FirstLineOf(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// "TOKEN BOOT HOST PID": a token of this link's own, and what tells whether
// the program that made a claim still runs: the boot of this machine and the
// host's name (two machines may share a name, never a boot), and the
// program's process.
std::string MakeClaim() {
  std::random_device random;
  std::ostringstream claim;
  claim << std::hex << random() << random() << std::dec;
  std::string boot = FirstLineOf("/proc/sys/kernel/random/boot_id");
  std::array<char, 256> host{};
  gethostname(host.data(), host.size() - 1);
  claim << " " << (boot.empty() ? "-" : boot) << " " << (host[0] != 0 ? host.data() : "-") << " " << getpid();
  return claim.str();
}

// Whether `held` is a claim of a program of this machine and boot that has
// ended.
bool IsLeftBehind(const std::string& held, const std::string& own) {
  std::istringstream in_held(held), in_own(own);
  std::string token, boot, host, own_token, own_boot, own_host;
  long pid = 0;
  if (!(in_held >> token >> boot >> host >> pid) || !(in_own >> own_token >> own_boot >> own_host)) return false;
  if (boot == "-" || boot != own_boot || host != own_host || pid <= 0) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

using Clock = std::chrono::steady_clock;
using ReplyPtr = std::unique_ptr<redisReply, void (*)(void*)>;

ReplyPtr Command(redisContext* context, const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (const std::string& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  void* reply = redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
  return ReplyPtr(static_cast<redisReply*>(reply), freeReplyObject);
}

std::string Text(const redisReply* reply) {
  if (reply == nullptr || reply->str == nullptr) return "";
  return std::string(reply->str, reply->len);
}

// What went wrong on `context`, in words: hiredis gives a timeout as the
// system's "Resource temporarily unavailable".
std::string Trouble(const redisContext* context) {
  std::string text = context->errstr;
  if (context->err == REDIS_ERR_IO && text == std::strerror(EAGAIN)) {
    return "no answer from the server within " + std::to_string(kAnswerMs / 1000) + " seconds";
  }
  return text.empty() ? "the connection failed" : text;
}

class RedisLink : public EntryStream {
 public:
  RedisLink(ShareAddress address, std::string password, const std::string& position)
      : address_(std::move(address)), password_(std::move(password)),
        claim_key_(position.empty() ? "" : address_.stream + ":position:" + position),
        claim_(position.empty() ? "" : MakeClaim()), wake_pipe_(MakePipe()), outbox_pipe_(MakePipe()),
        thread_([this] { Run(); }) {}

  ~RedisLink() override {
    {
      // Entries queued just before the program ends go first, if the
      // connection takes them soon; whatever is left is sent from the
      // stream's state at the next start.
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, kFlushLimit, [this] { return !serving_ || (outbox_.empty() && !sending_); });
      stop_ = true;
    }
    wake_.notify_all();
    Poke();
    thread_.join();
    for (int fd : wake_pipe_) {
      if (fd >= 0) close(fd);
    }
    for (int fd : outbox_pipe_) {
      if (fd >= 0) close(fd);
    }
  }

  std::vector<StreamEvent> Take() override {
    std::lock_guard lock(mutex_);
    std::vector<StreamEvent> events;
    events.swap(events_);
    if (wake_pipe_[0] >= 0) {
      char bytes[64];
      while (read(wake_pipe_[0], bytes, sizeof bytes) > 0) {
      }
    }
    room_.notify_all();
    return events;
  }

  int WakeDescriptor() const override { return wake_pipe_[0]; }

  void Add(uint64_t connection, StreamFields fields) override {
    {
      std::lock_guard lock(mutex_);
      outbox_.push_back({connection, std::move(fields)});
      ++added_;
    }
    room_.notify_all();
    Poke();
  }

 private:
  struct Queued {
    uint64_t connection;
    StreamFields fields;
  };

  // Both ends non-blocking: a full pipe already wakes its reader.
  static std::array<int, 2> MakePipe() {
    std::array<int, 2> fds = {-1, -1};
    if (pipe2(fds.data(), O_NONBLOCK | O_CLOEXEC) != 0) return {-1, -1};
    return fds;
  }

  // Tells the thread that an entry was queued (or that the link ends), so
  // that a wait for entries of the others ends early.
  void Poke() {
    if (outbox_pipe_[1] >= 0) {
      char byte = 1;
      (void)!write(outbox_pipe_[1], &byte, 1);
    }
  }

  void EmptyOutboxPipe() {
    if (outbox_pipe_[0] < 0) return;
    char bytes[64];
    while (read(outbox_pipe_[0], bytes, sizeof bytes) > 0) {
    }
  }

  // With the mutex held: the first event of a batch writes a byte, so that
  // the reader's wait ends.
  void Signal() {
    if (wake_pipe_[1] >= 0 && !events_.empty()) {
      char byte = 1;
      (void)!write(wake_pipe_[1], &byte, 1);
    }
  }

  void Push(StreamEvent event) {
    std::lock_guard lock(mutex_);
    bool was_empty = events_.empty();
    events_.push_back(std::move(event));
    if (was_empty) Signal();
  }

  void Down(std::string reason, StreamEvent::Kind kind = StreamEvent::Kind::kDown) {
    if (reason == last_down_) return;  // one event for a run of failed tries
    last_down_ = reason;
    StreamEvent event;
    event.kind = kind;
    event.connection = connection_;
    event.reason = std::move(reason);
    Push(std::move(event));
  }

  // Claims the name, or renews the claim; false when the connection failed
  // or another live link holds the name (a kRefused event). A full server
  // refuses a claim only of a name that is free (a live claim is answered
  // before anything is written): the link goes on, and the next renewal
  // claims it once the server can. A renewal the server refuses leaves the
  // claim as it was.
  bool Claim(redisContext* context, bool renewal) {
    std::string left;
    for (int round = 0; round < 2; ++round) {
      ReplyPtr reply = Command(context, {"EVAL", kClaimScript, "1", claim_key_, claim_, kClaimMs, left});
      if (!reply) {
        Down(Trouble(context));
        return false;
      }
      if (reply->type == REDIS_REPLY_INTEGER) {
        // A refusal after this one is said again.
        if (!renewal) last_down_.clear();
        return true;
      }
      if (reply->type == REDIS_REPLY_ERROR) {
        if (renewal || Text(reply.get()).starts_with("OOM")) return true;
        Down("the server cannot hold the position's claim: " + Text(reply.get()));
        return false;
      }
      std::string held = Text(reply.get());
      if (round == 0 && IsLeftBehind(held, claim_)) {
        left = held;
        continue;
      }
      break;
    }
    Down("another position is sharing under this name", StreamEvent::Kind::kRefused);
    return false;
  }

  void Release(redisContext* context) {
    if (claim_key_.empty()) return;
    Command(context, {"EVAL", kReleaseScript, "1", claim_key_, claim_});
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stop_;
  }

  // Whether the program has taken enough of the events for the stream to
  // be read on.
  bool Room() {
    std::lock_guard lock(mutex_);
    return events_.size() < kMostWaiting;
  }

  // Waits a moment for the program to take events (or to queue an entry,
  // or to end the link).
  void WaitForRoom() {
    std::unique_lock lock(mutex_);
    const uint64_t added = added_;
    room_.wait_for(lock, kRoomPause, [&] { return stop_ || events_.size() < kMostWaiting || added_ != added; });
  }

  void Pause() {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, kRetryPause, [this] { return stop_; });
  }

  void Run() {
    while (!Stopping()) {
      redisContext* context = Connect();
      if (context == nullptr) {
        Pause();
        continue;
      }
      Serve(context);
      redisFree(context);
      if (!Stopping()) Pause();
    }
  }

  redisContext* Connect() {
    timeval connect_timeout{1, 0};
    redisContext* context = redisConnectWithTimeout(address_.host.c_str(), address_.port, connect_timeout);
    if (context == nullptr) {
      Down("cannot make a connection");
      return nullptr;
    }
    if (context->err != 0) {
      Down(Trouble(context));
      redisFree(context);
      return nullptr;
    }
    timeval io_timeout{kAnswerMs / 1000, 0};
    redisSetTimeout(context, io_timeout);
    if (!password_.empty()) {
      ReplyPtr reply = Command(context, {"AUTH", password_});
      if (!reply || reply->type == REDIS_REPLY_ERROR) {
        Down(reply ? "the server refused the password: " + Text(reply.get()) : Trouble(context));
        redisFree(context);
        return nullptr;
      }
    } else {
      // A server that wants a password says so to anything but AUTH.
      ReplyPtr reply = Command(context, {"PING"});
      if (!reply || reply->type == REDIS_REPLY_ERROR) {
        Down(reply ? StreamReadRefusal(address_.stream, Text(reply.get())) : Trouble(context));
        redisFree(context);
        return nullptr;
      }
    }
    return context;
  }

  // Reads and adds on one connection until it fails or the link stops.
  void Serve(redisContext* context) {
    ++connection_;
    {
      std::lock_guard lock(mutex_);
      // What was queued for an earlier connection is decided again from
      // what this one reads.
      outbox_.clear();
    }
    held_ = false;
    hold_ = kFirstHold;
    client_id_ = ClientId(context);
    if (!claim_key_.empty() && !Claim(context, false)) return;
    auto renewed = std::chrono::steady_clock::now();
    // The claim is renewed while a long stream is read too.
    auto renew = [&] {
      if (claim_key_.empty() || std::chrono::steady_clock::now() - renewed < kRenewEvery) return true;
      renewed = std::chrono::steady_clock::now();
      return Claim(context, true);
    };
    StreamEvent joined;
    joined.kind = StreamEvent::Kind::kJoined;
    joined.connection = connection_;
    Push(std::move(joined));
    std::string last = "0-0";
    while (true) {
      if (!renew()) return;
      if (Stopping()) {
        Release(context);
        return;
      }
      if (!Room()) {
        WaitForRoom();
        continue;
      }
      int read = Read(context, last, false);
      if (read < 0) return;
      if (read == 0) break;
    }
    last_down_.clear();
    StreamEvent caught_up;
    caught_up.kind = StreamEvent::Kind::kCaughtUp;
    caught_up.connection = connection_;
    Push(std::move(caught_up));
    SetServing(true);
    while (!Stopping()) {
      if (!renew() || !Send(context)) break;
      if (!Room()) {
        WaitForRoom();
        continue;
      }
      if (Read(context, last, !SendsDue()) < 0) break;
    }
    SetServing(false);
    if (unblocker_ != nullptr) redisFree(unblocker_);
    unblocker_ = nullptr;
    if (Stopping()) Release(context);
  }

  void SetServing(bool serving) {
    {
      std::lock_guard lock(mutex_);
      serving_ = serving;
    }
    wake_.notify_all();
  }

  // Adds what is queued for this connection, pipelined. False when the
  // connection failed. While the server refuses entries, one is tried at a
  // time when its pause is over, so that they land in the order they were
  // queued.
  bool Send(redisContext* context) {
    EmptyOutboxPipe();
    std::vector<Queued> queued;
    {
      std::lock_guard lock(mutex_);
      if (outbox_.empty() || (held_ && Clock::now() < retry_at_)) return true;
      if (held_) {
        queued.push_back(std::move(outbox_.front()));
        outbox_.erase(outbox_.begin());
      } else {
        queued.swap(outbox_);
      }
      sending_ = true;
    }
    std::vector<Queued> refused;
    std::string refusal;
    bool ok = SendQueued(context, queued, &refused, &refusal);
    {
      std::lock_guard lock(mutex_);
      sending_ = false;
      outbox_.insert(outbox_.begin(), std::make_move_iterator(refused.begin()),
                     std::make_move_iterator(refused.end()));
    }
    wake_.notify_all();
    if (!ok) return false;
    if (!refused.empty()) {
      retry_at_ = Clock::now() + hold_;
      hold_ = std::min<Clock::duration>(hold_ * 2, kLongestHold);
      if (!held_ || refusal != held_reason_) Held(refusal);
    } else if (held_ && !queued.empty()) {
      // One went (`queued` holds what was sent): the server takes them again.
      hold_ = kFirstHold;
      Held("");
    }
    return true;
  }

  // Whether entries wait that may go now.
  bool SendsDue() {
    std::lock_guard lock(mutex_);
    return !outbox_.empty() && (!held_ || Clock::now() >= retry_at_);
  }

  void Held(std::string reason) {
    held_ = !reason.empty();
    held_reason_ = reason;
    StreamEvent event;
    event.kind = StreamEvent::Kind::kHeld;
    event.connection = connection_;
    event.reason = std::move(reason);
    Push(std::move(event));
  }

  // Adds `queued` pipelined, leaving in it only those for this connection;
  // those the server refused go into `refused`, with why in `refusal`.
  // False when the connection failed.
  bool SendQueued(redisContext* context, std::vector<Queued>& queued, std::vector<Queued>* refused,
                  std::string* refusal) {
    std::erase_if(queued, [this](const Queued& item) { return item.connection != connection_; });
    size_t sent = 0;
    for (const Queued& item : queued) {
      std::vector<const char*> argv = {"XADD", address_.stream.c_str(), "*"};
      std::vector<size_t> lengths = {4, address_.stream.size(), 1};
      for (const auto& [name, value] : item.fields) {
        argv.push_back(name.data());
        lengths.push_back(name.size());
        argv.push_back(value.data());
        lengths.push_back(value.size());
      }
      redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
      ++sent;
    }
    for (size_t i = 0; i < sent; ++i) {
      void* raw = nullptr;
      if (redisGetReply(context, &raw) != REDIS_OK) {
        Down(Trouble(context));
        return false;
      }
      ReplyPtr reply(static_cast<redisReply*>(raw), freeReplyObject);
      if (reply->type == REDIS_REPLY_ERROR) {
        // Kept for another try on this connection: reading the stream again
        // would change nothing of what the server takes.
        *refusal = EntryRefusal(Text(reply.get()));
        refused->push_back(std::move(queued[i]));
      }
    }
    return true;
  }

  // This connection's number at the server, for a second connection to cut
  // its wait short; 0 when the server will not say (then a queued entry
  // waits for the wait to end).
  static long long ClientId(redisContext* context) {
    ReplyPtr reply = Command(context, {"CLIENT", "ID"});
    return reply && reply->type == REDIS_REPLY_INTEGER ? reply->integer : 0;
  }

  // Asks the server, on a second connection, to end the blocking XREAD of
  // this one: true when it did, false when no wait was on (not yet, or it
  // had ended) or there is no second connection.
  bool Unblock() {
    if (client_id_ == 0) return false;
    if (unblocker_ == nullptr) {
      timeval connect_timeout{1, 0};
      unblocker_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, connect_timeout);
      bool ok = unblocker_ != nullptr && unblocker_->err == 0;
      if (ok) {
        timeval io_timeout{1, 0};
        redisSetTimeout(unblocker_, io_timeout);
      }
      if (ok && !password_.empty()) {
        ReplyPtr reply = Command(unblocker_, {"AUTH", password_});
        ok = reply && reply->type != REDIS_REPLY_ERROR;
      }
      if (!ok) {
        if (unblocker_ != nullptr) redisFree(unblocker_);
        unblocker_ = nullptr;
        client_id_ = 0;
        return false;
      }
    }
    ReplyPtr reply = Command(unblocker_, {"CLIENT", "UNBLOCK", std::to_string(client_id_)});
    if (!reply || reply->type != REDIS_REPLY_INTEGER) {
      // Refused (CLIENT may be denied) or gone: waits end on their own.
      redisFree(unblocker_);
      unblocker_ = nullptr;
      client_id_ = 0;
      return false;
    }
    return reply->integer == 1;
  }

  // Sends one command and keeps nothing of its reply in hiredis.
  static bool SendCommand(redisContext* context, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& arg : args) {
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    if (redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
      return false;
    }
    int done = 0;
    while (done == 0) {
      if (redisBufferWrite(context, &done) != REDIS_OK) return false;
    }
    return true;
  }

  // Reads one batch after `last`: the number of entries read, or -1 when
  // the connection failed or the key holds no stream. The reply is read off
  // the socket by a StreamReplyReader, so that an entry too large to be
  // ours is passed over as it arrives. While a blocking read waits, an entry
  // queued ends the wait.
  int Read(redisContext* context, std::string& last, bool block) {
    std::vector<std::string> args = {"XREAD", "COUNT", std::to_string(kBatch)};
    if (block) {
      args.push_back("BLOCK");
      args.push_back(kBlockMs);
    }
    args.insert(args.end(), {"STREAMS", address_.stream, last});
    if (!SendCommand(context, args)) {
      Down(Trouble(context));
      return -1;
    }
    StreamReplyReader reader;
    auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerMs + (block ? kBlockWaitMs : 0));
    bool unblocking = false;  // a queued entry waits for the wait to end
    bool unblocked = false;
    int read = 0;
    std::array<char, 16384> buffer;
    while (reader.state() == StreamReplyReader::State::kMore) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        Down("no answer from the server within " + std::to_string(kAnswerMs / 1000) + " seconds");
        return -1;
      }
      std::array<pollfd, 2> fds = {pollfd{context->fd, POLLIN, 0}, pollfd{outbox_pipe_[0], POLLIN, 0}};
      nfds_t watched = block && !unblocked && client_id_ != 0 && outbox_pipe_[0] >= 0 ? 2 : 1;
      // An unblocking that came before the server began to wait is tried
      // again a moment later.
      int wait = unblocking ? 1 : static_cast<int>(left);
      int ready = poll(fds.data(), watched, wait);
      if (ready < 0 && errno != EINTR) {
        Down(std::strerror(errno));
        return -1;
      }
      if (watched == 2 && (fds[1].revents & POLLIN) != 0) {
        EmptyOutboxPipe();
        if (SendsDue() || Stopping()) unblocking = true;
      }
      if (unblocking && (fds[0].revents & POLLIN) == 0) {
        unblocked = Unblock() || client_id_ == 0;
        unblocking = !unblocked;
      }
      if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      ssize_t got = ::read(context->fd, buffer.data(), buffer.size());
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        Down(got == 0 ? "the server closed the connection" : std::strerror(errno));
        return -1;
      }
      reader.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
      read += Deliver(reader, last);
    }
    if (reader.state() == StreamReplyReader::State::kBroken) {
      Down("the server's reply could not be read: " + reader.broken());
      return -1;
    }
    if (!reader.error_reply().empty()) {
      Down(StreamReadRefusal(address_.stream, reader.error_reply()));
      return -1;
    }
    return read;
  }

  // The entries `reader` has read so far, as events; `last` follows them.
  int Deliver(StreamReplyReader& reader, std::string& last) {
    std::vector<StreamReplyEntry> entries = reader.TakeEntries();
    if (entries.empty()) return 0;
    std::vector<StreamEvent> events;
    events.reserve(entries.size());
    for (StreamReplyEntry& entry : entries) {
      StreamEvent event;
      event.kind = StreamEvent::Kind::kEntry;
      event.connection = connection_;
      event.id = std::move(entry.id);
      event.fields = std::move(entry.fields);
      last = event.id;
      events.push_back(std::move(event));
    }
    std::lock_guard lock(mutex_);
    bool was_empty = events_.empty();
    for (StreamEvent& event : events) events_.push_back(std::move(event));
    if (was_empty) Signal();
    return static_cast<int>(entries.size());
  }

  const ShareAddress address_;
  const std::string password_;
  const std::string claim_key_;  // empty for a link that only reads
  const std::string claim_;
  // Only the thread touches these.
  uint64_t connection_ = 0;
  std::string last_down_;
  long long client_id_ = 0;
  redisContext* unblocker_ = nullptr;  // the second connection, made when first wanted
  bool held_ = false;                  // the server refuses entries
  std::string held_reason_;
  Clock::duration hold_ = kFirstHold;
  Clock::time_point retry_at_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable room_;  // the program took events, or queued an entry
  uint64_t added_ = 0;            // entries ever queued
  bool stop_ = false;
  bool sending_ = false;  // a batch taken from the outbox is on its way
  bool serving_ = false;  // a connection has read the stream and adds to it
  std::vector<StreamEvent> events_;
  std::vector<Queued> outbox_;
  const std::array<int, 2> wake_pipe_;
  const std::array<int, 2> outbox_pipe_;  // a byte for each entry queued
  std::thread thread_;  // last, so that it starts once everything else is made
};

}  // namespace

bool RedisLinkAvailable() { return true; }

std::string RedisLinkRefusal(const ShareAddress& address) {
  if (address.tls) return "TLS (rediss://) is not available in this build: hiredis 0.14 has no TLS";
  return "";
}

std::unique_ptr<EntryStream> MakeRedisLink(const ShareAddress& address, const std::string& password,
                                          std::string* error, const std::string& position) {
  *error = RedisLinkRefusal(address);
  if (!error->empty()) return nullptr;
  return std::make_unique<RedisLink>(address, password, position);
}

}  // namespace dorva
