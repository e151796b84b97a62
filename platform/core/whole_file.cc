// Files replaced whole through a temporary file, fsync and rename.
#include "platform/core/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace dorva {

namespace {

// Appended bytes are written in pieces of about this size.
constexpr size_t kWriteBytes = 1 << 16;
// Symbolic links followed before the name is taken as it stands, as the
// system's own limit.
constexpr int kMostLinks = 40;
// Names tried for the temporary file before the folder is given up on.
constexpr int kMostTemporaryNames = 1000;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a chain of symbolic links ends at; `path` itself when it is no
// link. A link's relative target is taken from the link's own folder.
std::string LinkTarget(std::string path) {
  for (int i = 0; i < kMostLinks; ++i) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buffer[4096];
    ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer)) return path;
    std::string target(buffer, static_cast<size_t>(length));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

FileOutcome OutcomeOfWriteErrno(int err, const std::string& path) {
  try {
    return OutcomeOfErrno(err, path);
  } catch (const FatalError&) {
    // Any other fault of the disk: the file is not written, and the user
    // may choose another place.
    return FileOutcome::kChooseAgain;
  }
}

WriteResult FaultOf(int err, const std::string& path) {
  return {OutcomeOfWriteErrno(err, path), ReasonOfErrno(err), err};
}

// Removes the temporary files of `name` that programs killed while they
// wrote it left in `folder`: a file of a process that is no longer there.
void RemoveLeftOvers(const std::string& folder, const std::string& name) {
  const std::string prefix = "." + name + ".new-";
  for (const std::string& entry : ListDirectory(folder)) {
    if (entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = entry.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos ||
        rest.find_first_not_of("0123456789") != dash) {
      continue;
    }
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlink((folder + "/" + entry).c_str());
    }
  }
}

}  // namespace

std::string ReasonOfErrno(int err) { return std::strerror(err); }

std::optional<WholeFileWriter> WholeFileWriter::Begin(const std::string& path, WriteResult* result) {
  *result = {};
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      *result = FaultOf(EISDIR, path);
      return std::nullopt;
    }
    // Not blocking, so that a pipe no program reads is refused rather than
    // waited for.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      *result = FaultOf(errno, path);
      return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return WholeFileWriter(fd, path, "");
  }
  const std::string target = LinkTarget(path);
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.rfind('/') + 1);
  struct stat old;
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  RemoveLeftOvers(folder, name);
  // The process number keeps two programs apart; a name left by a program
  // that was killed is passed over.
  const std::string stem = folder + "/." + name + ".new-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
    std::string temporary = stem + std::to_string(attempt);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *result = FaultOf(errno, path);
      return std::nullopt;
    }
    if (replacing) {
      // The new file keeps the old one's permissions and, where this
      // program may give them, its owner.
      ::fchmod(fd, old.st_mode & 07777);
      [[maybe_unused]] int owned = ::fchown(fd, old.st_uid, old.st_gid);
    }
    return WholeFileWriter(fd, target, std::move(temporary));
  }
  *result = FaultOf(EEXIST, path);
  return std::nullopt;
}

WholeFileWriter::WholeFileWriter(WholeFileWriter&& other) noexcept
    : fd_(other.fd_),
      path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      pending_(std::move(other.pending_)),
      fault_(std::move(other.fault_)),
      synced_(other.synced_) {
  other.fd_ = -1;
  other.temporary_.clear();
}

WholeFileWriter& WholeFileWriter::operator=(WholeFileWriter&& other) noexcept {
  if (this == &other) return *this;
  Discard();
  fd_ = other.fd_;
  path_ = std::move(other.path_);
  temporary_ = std::move(other.temporary_);
  pending_ = std::move(other.pending_);
  fault_ = std::move(other.fault_);
  synced_ = other.synced_;
  other.fd_ = -1;
  other.temporary_.clear();
  return *this;
}

WholeFileWriter::~WholeFileWriter() { Discard(); }

void WholeFileWriter::Append(std::string_view bytes) {
  if (!fault_.ok() || fd_ < 0) return;
  pending_.append(bytes);
  if (pending_.size() >= kWriteBytes) Flush();
}

void WholeFileWriter::Flush() {
  std::string_view rest = pending_;
  while (!rest.empty() && fault_.ok()) {
    ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : ENOSPC);
      break;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  pending_.clear();
}

void WholeFileWriter::Fail(int err) {
  if (fault_.ok()) fault_ = FaultOf(err, path_);
}

void WholeFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  pending_.clear();
}

WriteResult WholeFileWriter::Sync() {
  if (synced_) return fault_;
  if (fd_ < 0) return fault_.ok() ? FaultOf(EBADF, path_) : fault_;
  if (fault_.ok()) Flush();
  // A file system that cannot sync a file (EINVAL) still has it whole.
  if (!temporary_.empty() && fault_.ok() && ::fsync(fd_) != 0 && errno != EINVAL) Fail(errno);
  if (::close(fd_) != 0 && errno != EINTR) Fail(errno);
  fd_ = -1;
  if (!fault_.ok()) {
    Discard();
    return fault_;
  }
  synced_ = true;
  return fault_;
}

WriteResult WholeFileWriter::Commit() {
  if (WriteResult synced = Sync(); !synced.ok()) return synced;
  // A device or a pipe took the bytes as they came; a file committed
  // before has nothing more to do.
  if (temporary_.empty()) return fault_;
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    Fail(errno);
    Discard();
    return fault_;
  }
  temporary_.clear();
  // The rename itself reaches the disk with the folder.
  int folder = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return fault_;
}

WriteResult WriteFileWhole(const std::string& path, std::string_view bytes) {
  WriteResult result;
  std::optional<WholeFileWriter> writer = WholeFileWriter::Begin(path, &result);
  if (!writer) return result;
  writer->Append(bytes);
  return writer->Commit();
}

}  // namespace dorva
