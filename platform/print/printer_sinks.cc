// The file and command sinks of the printer, on plain file descriptors so
// that nothing is held back in a buffer.
#include "platform/print/printer_sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/print/pdf_printer.h"

namespace dorva {

namespace {

// How long a command that has closed its input gets to end, so that its
// exit can be told apart from a command that only stopped reading.
constexpr int kEndingMs = 200;

enum class WriteResult { kDone, kError, kStalled };

// Writes all of `bytes`; on kError errno is set. A descriptor that would
// block gets `stall_ms` to take more before the write gives up.
WriteResult WriteAll(int fd, std::string_view bytes, int stall_ms) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      struct pollfd out {fd, POLLOUT, 0};
      int ready = ::poll(&out, 1, stall_ms);
      if (ready == 0) return WriteResult::kStalled;
      if (ready < 0 && errno != EINTR) return WriteResult::kError;
      continue;  // room, or an error that the next write reports
    }
    if (n <= 0) return WriteResult::kError;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return WriteResult::kDone;
}

std::string Reason(const std::string& what, int err) { return what + ": " + std::strerror(err); }

}  // namespace

FilePrinterSink::~FilePrinterSink() { Close(); }

void FilePrinterSink::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FilePrinterSink::Write(std::string_view bytes) {
  struct stat st;
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_nlink == 0) Close();
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return Refuse(Reason("cannot open the printer file " + path_, errno));
  }
  if (WriteAll(fd_, bytes, -1) != WriteResult::kDone) {
    int err = errno;
    Close();
    return Refuse(Reason("cannot write to the printer file " + path_, err));
  }
  return true;
}

namespace {

// How a command ended, from its wait status.
std::string EndedText(const std::string& name, int status) {
  if (WIFSIGNALED(status)) return name + " was ended by signal " + std::to_string(WTERMSIG(status));
  int code = WEXITSTATUS(status);
  return name + " has ended" + (code == 0 ? "" : " with status " + std::to_string(code));
}

}  // namespace

PipePrinterSink::~PipePrinterSink() {
  ReapAbandoned();
  EndInput();
  if (child_ < 0) return;
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
}

void PipePrinterSink::EndInput() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool PipePrinterSink::Ended(std::string* reason) {
  if (child_ < 0) return true;
  int status = 0;
  pid_t done = waitpid(child_, &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return false;
  *reason = done < 0 ? Name() + " has ended" : EndedText(Name(), status);
  child_ = -1;
  return true;
}

bool PipePrinterSink::Busy() {
  ReapAbandoned();
  if (child_ < 0) return false;
  std::string reason;
  if (!Ended(&reason)) return true;
  // Only a failure is kept: a command that ended well is no news.
  if (reason != Name() + " has ended") ended_ = reason;
  return false;
}

void PipePrinterSink::StopWaiting() {
  if (child_ >= 0) abandoned_.push_back(child_);
  child_ = -1;
}

bool PipePrinterSink::Finish() {
  EndInput();
  if (child_ >= 0) {
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
    }
    child_ = -1;
    if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ended_ = EndedText(Name(), status);
  }
  if (ended_.empty()) return true;
  std::string reason = std::move(ended_);
  ended_.clear();
  return Refuse(reason);
}

bool PipePrinterSink::Start() {
  ReapAbandoned();
  // A command that stops reading must give an error here, not end the program.
  signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return Refuse(Reason("cannot make a pipe to the printer command", errno));
  }
  pid_t child = fork();
  if (child < 0) {
    int err = errno;
    ::close(ends[0]);
    ::close(ends[1]);
    return Refuse(Reason("cannot start the printer command '" + command_ + "'", err));
  }
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(ends[0], STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    signal(SIGPIPE, SIG_DFL);
    execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(ends[0]);
  // Not blocking, so that a command that takes nothing cannot hold up the
  // program for longer than the stall time.
  fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  fd_ = ends[1];
  child_ = child;
  return true;
}

std::string PipePrinterSink::Abandon() {
  ::close(fd_);
  fd_ = -1;
  const std::string name = Name();
  int status = 0;
  for (int waited = 0; waited <= kEndingMs; waited += 10) {
    pid_t done = waitpid(child_, &status, WNOHANG);
    if (done == child_ || (done < 0 && errno == ECHILD)) {
      child_ = -1;
      if (done < 0) return name + " has ended";
      return EndedText(name, status);
    }
    ::poll(nullptr, 0, 10);
  }
  abandoned_.push_back(child_);
  child_ = -1;
  return name + " takes no more output";
}

void PipePrinterSink::ReapAbandoned() {
  std::erase_if(abandoned_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool PipePrinterSink::Write(std::string_view bytes) {
  // A command that has ended since the last write is told now, before bytes
  // go into a pipe nobody reads: its pipe may still take a small printout.
  std::string reason;
  if (fd_ >= 0 && Ended(&reason)) {
    EndInput();
    return Refuse(reason);
  }
  if (fd_ < 0 && !Start()) return false;
  if (WriteAll(fd_, bytes, stall_ms_) == WriteResult::kDone) return true;
  return Refuse(Abandon());
}

std::unique_ptr<PrinterSink> MakePrinterSink(const PrinterDestination& destination) {
  switch (destination.kind) {
    case PrinterDestination::kPdf: return std::make_unique<PdfPrinterSink>(destination.target);
    case PrinterDestination::kPipe: return std::make_unique<PipePrinterSink>(destination.target);
    case PrinterDestination::kFile: break;
  }
  return std::make_unique<FilePrinterSink>(destination.target);
}

}  // namespace dorva
