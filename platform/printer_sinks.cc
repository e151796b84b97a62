// The file and command sinks of the printer, on plain file descriptors so
// that nothing is held back in a buffer.
#include "platform/printer_sinks.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace dorva {

namespace {

// Writes all of `bytes`; false with errno set when the descriptor refuses.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

FilePrinterSink::~FilePrinterSink() {
  if (fd_ >= 0) ::close(fd_);
}

void FilePrinterSink::Write(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      throw FatalError("cannot open the printer file " + path_ + ": " + std::strerror(errno));
    }
  }
  if (!WriteAll(fd_, bytes)) {
    throw FatalError("cannot write to the printer file " + path_ + ": " + std::strerror(errno));
  }
}

PipePrinterSink::~PipePrinterSink() {
  if (fd_ < 0) return;
  ::close(fd_);
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
}

void PipePrinterSink::Start() {
  // A command that stops reading must give an error here, not end the program.
  signal(SIGPIPE, SIG_IGN);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw FatalError(std::string("cannot make a pipe to the printer command: ") +
                     std::strerror(errno));
  }
  pid_t child = fork();
  if (child < 0) {
    int err = errno;
    ::close(ends[0]);
    ::close(ends[1]);
    throw FatalError("cannot start the printer command: " + std::string(std::strerror(err)));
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
  fd_ = ends[1];
  child_ = child;
}

void PipePrinterSink::Write(std::string_view bytes) {
  if (fd_ < 0) Start();
  if (!WriteAll(fd_, bytes)) {
    throw FatalError("the printer command '" + command_ + "' takes no more output: " +
                     std::strerror(errno));
  }
}

std::unique_ptr<PrinterSink> MakePrinterSink(std::string_view destination) {
  if (!destination.empty() && destination.front() == '|') {
    return std::make_unique<PipePrinterSink>(std::string(destination.substr(1)));
  }
  return std::make_unique<FilePrinterSink>(std::string(destination));
}

}  // namespace dorva
