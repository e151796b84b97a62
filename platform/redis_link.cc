// The Redis link over hiredis's blocking context, held by one thread. The
// thread connects, reads the whole stream in batches, then alternates
// between adding what was queued and a short blocking XREAD, so an entry
// added anywhere reaches the events within that short wait. Socket timeouts
// turn a silent network into a dropped connection.
#include "platform/redis_link.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace dorva {

namespace {

constexpr int kBatch = 5000;
constexpr const char* kBlockMs = "50";
constexpr auto kRetryPause = std::chrono::milliseconds(500);
constexpr auto kFlushLimit = std::chrono::seconds(2);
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

class RedisLink : public EntryStream {
 public:
  RedisLink(ShareAddress address, std::string password, const std::string& position)
      : address_(std::move(address)), password_(std::move(password)),
        claim_key_(position.empty() ? "" : address_.stream + ":position:" + position),
        claim_(position.empty() ? "" : MakeClaim()), wake_pipe_(MakePipe()), thread_([this] { Run(); }) {}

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
    thread_.join();
    for (int fd : wake_pipe_) {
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
    return events;
  }

  int WakeDescriptor() const override { return wake_pipe_[0]; }

  void Add(uint64_t connection, StreamFields fields) override {
    std::lock_guard lock(mutex_);
    outbox_.push_back({connection, std::move(fields)});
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
        Down(context->errstr);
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
      Down(context->errstr);
      redisFree(context);
      return nullptr;
    }
    timeval io_timeout{2, 0};
    redisSetTimeout(context, io_timeout);
    if (!password_.empty()) {
      ReplyPtr reply = Command(context, {"AUTH", password_});
      if (!reply || reply->type == REDIS_REPLY_ERROR) {
        Down(reply ? "the server refused the password: " + Text(reply.get()) : std::string(context->errstr));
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
      if (!renew()) break;
      if (!Send(context) || Read(context, last, true) < 0) break;
    }
    SetServing(false);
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
  // connection failed.
  bool Send(redisContext* context) {
    std::vector<Queued> queued;
    {
      std::lock_guard lock(mutex_);
      queued.swap(outbox_);
      sending_ = !queued.empty();
    }
    bool ok = SendQueued(context, queued);
    {
      std::lock_guard lock(mutex_);
      sending_ = false;
    }
    wake_.notify_all();
    return ok;
  }

  bool SendQueued(redisContext* context, const std::vector<Queued>& queued) {
    size_t sent = 0;
    for (const Queued& item : queued) {
      if (item.connection != connection_) continue;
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
        Down(context->errstr);
        return false;
      }
      ReplyPtr reply(static_cast<redisReply*>(raw), freeReplyObject);
      if (reply->type == REDIS_REPLY_ERROR) {
        Down("the server refused an entry: " + Text(reply.get()));
        return false;
      }
    }
    return true;
  }

  // Reads one batch after `last`: the number of entries read, or -1 when
  // the connection failed or the key holds no stream.
  int Read(redisContext* context, std::string& last, bool block) {
    std::vector<std::string> args = {"XREAD", "COUNT", std::to_string(kBatch)};
    if (block) {
      args.push_back("BLOCK");
      args.push_back(kBlockMs);
    }
    args.insert(args.end(), {"STREAMS", address_.stream, last});
    ReplyPtr reply = Command(context, args);
    if (!reply) {
      Down(context->errstr);
      return -1;
    }
    if (reply->type == REDIS_REPLY_ERROR) {
      Down(address_.stream + " is no contest stream: " + Text(reply.get()));
      return -1;
    }
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) return 0;
    const redisReply* stream = reply->element[0];
    if (stream->type != REDIS_REPLY_ARRAY || stream->elements < 2) return 0;
    const redisReply* entries = stream->element[1];
    std::vector<StreamEvent> events;
    events.reserve(entries->elements);
    for (size_t i = 0; i < entries->elements; ++i) {
      const redisReply* entry = entries->element[i];
      if (entry->type != REDIS_REPLY_ARRAY || entry->elements < 2) continue;
      StreamEvent event;
      event.kind = StreamEvent::Kind::kEntry;
      event.connection = connection_;
      event.id = Text(entry->element[0]);
      const redisReply* fields = entry->element[1];
      if (fields->type == REDIS_REPLY_ARRAY) {
        for (size_t f = 0; f + 1 < fields->elements; f += 2) {
          event.fields.emplace_back(Text(fields->element[f]), Text(fields->element[f + 1]));
        }
      }
      last = event.id;
      events.push_back(std::move(event));
    }
    std::lock_guard lock(mutex_);
    bool was_empty = events_.empty();
    for (StreamEvent& event : events) events_.push_back(std::move(event));
    if (was_empty) Signal();
    return static_cast<int>(entries->elements);
  }

  const ShareAddress address_;
  const std::string password_;
  const std::string claim_key_;  // empty for a link that only reads
  const std::string claim_;
  // Only the thread touches these.
  uint64_t connection_ = 0;
  std::string last_down_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool sending_ = false;  // a batch taken from the outbox is on its way
  bool serving_ = false;  // a connection has read the stream and adds to it
  std::vector<StreamEvent> events_;
  std::vector<Queued> outbox_;
  const std::array<int, 2> wake_pipe_;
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
