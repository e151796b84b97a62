// Record files, directories and text files on the POSIX file system.
#include "platform/core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/whole_file.h"

namespace dorva {

// Sorts errno into the outcomes a caller can handle and throws FatalError for the rest, EIO for
// example. Callers must therefore finish any clean-up before they call it.
FileOutcome OutcomeOfErrno(int err, std::string_view path) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
      return FileOutcome::kMissingDirectory;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileOutcome::kChooseAgain;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileOutcome::kDiskFull;
    default:
      throw FatalError(std::string(path) + ": " + std::strerror(err));
  }
}

std::string ReasonOf(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::kOk: return "no fault";
    case FileOutcome::kMissingDirectory: return "the data directory is gone";
    case FileOutcome::kChooseAgain: return "permission denied";
    case FileOutcome::kDiskFull: return "the disk is full";
    case FileOutcome::kNotADirectory: return "the data directory is a file";
    case FileOutcome::kInUse: return "another program holds it";
  }
  // Reached only by a value that is none of the enumerators, as each case above returns.
  return "unknown fault";
}

// Returns a descriptor the caller owns, or -1. On -1, `err` holds the errno of the failed open, or
// 0 when something was opened that is no regular file; both callers tell the two apart by that 0.
int RecordFile::OpenRegular(const std::string& path, int flags, int* err) {
  // O_NONBLOCK lets a pipe in the file's place open at once instead of
  // waiting for a writer; it is cleared again once the file is known to be
  // a regular one.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    *err = errno;
    return -1;
  }
  struct stat st;
  // The check is made on the open descriptor and not on the path, so it speaks of the very file
  // that will be used, even if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    *err = 0;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Creates a missing file but not a missing directory. An errno that OutcomeOfErrno does not know
// leaves as a FatalError instead of an outcome.
std::optional<RecordFile> RecordFile::Open(const std::string& path, int record_length,
                                           FileOutcome* outcome) {
  int err = 0;
  int fd = OpenRegular(path, O_RDWR | O_CREAT, &err);
  if (fd < 0) {
    *outcome = err == 0 ? FileOutcome::kMissingDirectory : OutcomeOfErrno(err, path);
    return std::nullopt;
  }
  *outcome = FileOutcome::kOk;
  return RecordFile(fd, record_length, path);
}

std::optional<RecordFile> RecordFile::OpenForReading(const std::string& path, int record_length) {
  std::string why;
  return OpenForReading(path, record_length, &why);
}

namespace {

// What a file that is no regular file is, after its name.
std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is no regular file";
}

}  // namespace

// nullopt with an empty `why` means there is no such file, which a caller may take as normal.
// Otherwise `why` is a phrase to put after the file's name, such as "is a directory".
std::optional<RecordFile> RecordFile::OpenForReading(const std::string& path, int record_length,
                                                     std::string* why) {
  why->clear();
  // Looked at before it is opened: opening a device can already move a tape
  // or take a terminal.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err != ENOENT && err != ENOTDIR) *why = std::string("cannot be read: ") + std::strerror(err);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    *why = KindOf(st.st_mode);
    return std::nullopt;
  }
  int err = 0;
  // Opened without O_CREAT, so reading does not bring a missing file into being.
  int fd = OpenRegular(path, O_RDONLY, &err);
  if (fd < 0) {
    // err 0: it was replaced by something else between the two looks.
    *why = err == 0 ? "is no regular file" : std::string("cannot be read: ") + std::strerror(err);
    return std::nullopt;
  }
  return RecordFile(fd, record_length, path);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), record_length_(other.record_length_), path_(std::move(other.path_)) {
  // The descriptor has one owner; without this the destructor of the moved-from object would close
  // it under the new one.
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Moving an object onto itself would otherwise close the descriptor it is about to keep.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    record_length_ = other.record_length_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

RecordFile::~RecordFile() { Close(); }

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second Close harmless: the system may have given the same number to another file by
  // then. The other methods take -1 as a closed file.
  fd_ = -1;
}

// A closed file, or one whose state cannot be read, counts as empty.
int64_t RecordFile::Length() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

// Rounds to the nearest whole record, and an exact half to the even count. With records of 128
// bytes, 330 bytes give 3 (rest 74), 320 bytes give 2 (rest 64, 2 is even) and 448 bytes give 4
// (rest 64, 3 is odd). Doubling the rest keeps this in integers.
int64_t RecordFile::Count() const {
  int64_t length = Length();
  int64_t whole = length / record_length_;
  int64_t rest2 = 2 * (length % record_length_);
  if (rest2 > record_length_ || (rest2 == record_length_ && whole % 2 == 1)) ++whole;
  return whole;
}

// Counts complete records only, so it can be one less than Count: 330 bytes of 128-byte records
// give 2 here and 3 there.
int64_t RecordFile::WholeCount() const { return Length() / record_length_; }

std::string RecordFile::Read(int64_t k) const { return ReadRecords(k, 1); }

std::string RecordFile::ReadRecords(int64_t first, int64_t count) const {
  std::string bytes;
  ReadRecordsInto(first, count, bytes);
  return bytes;
}

// The result always has `count` times the record length in bytes, whatever the file holds, so
// callers can cut it up without checks. Records are numbered from 1: record 3 of 128 bytes starts
// at offset 256. The caller's string is reused, which saves allocations in a loop.
void RecordFile::ReadRecordsInto(int64_t first, int64_t count, std::string& bytes) const {
  bytes.resize(count < 1 ? 0 : static_cast<size_t>(count) * record_length_);
  size_t done = 0;
  if (fd_ >= 0 && first >= 1) {
    off_t at = static_cast<off_t>(first - 1) * record_length_;
    while (done < bytes.size()) {
      // pread takes its own offset and leaves the file position alone. It may return less than
      // asked for, so the loop goes on until the buffer is full, the file ends or an error comes.
      ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, at + done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  // What the file did not give, the last read's bytes among it, reads as zero.
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(done), bytes.end(), '\0');
}

// Puts one record in place and syncs it; on failure it tries to restore the old bytes and length
// before it reports. A `k` past the end makes the file longer.
FileOutcome RecordFile::Write(int64_t k, std::string_view bytes) {
  if (fd_ < 0 || k < 1) return FileOutcome::kChooseAgain;
  std::string record(bytes.substr(0, record_length_));
  // Each record has the full length on disk: short input is filled with zero bytes, and longer
  // input was cut above.
  record.resize(record_length_, '\0');
  const int64_t at = (k - 1) * record_length_;
  const int64_t length = Length();
  // What the record replaces, for the undo: nothing past the end of the file.
  std::string before = length > at ? ReadRecords(k, 1) : std::string();
  // ReadRecords fills up with zeros, which must not be written back as if they had been in the
  // file. With 300 bytes and record 3 at 256, only 44 of the 128 bytes are kept; a record wholly
  // past the end keeps none.
  before.resize(static_cast<size_t>(std::clamp<int64_t>(length - at, 0, record_length_)));
  // One pwrite of the whole record; a short write is retried for the rest,
  // and the retry then reports why the first one stopped short.
  int err = 0;
  size_t done = 0;
  while (done < record.size() && err == 0) {
    ssize_t n = ::pwrite(fd_, record.data() + done, record.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    // A write that takes nothing sets no errno; treating it as a full disk ends the loop, which
    // would otherwise spin.
    if (n == 0) err = ENOSPC;
    if (n > 0) done += static_cast<size_t>(n);
  }
  // Syncing is part of the write, as an error may show up only here. EINVAL means the file does
  // not support fsync, and the write then still counts as done.
  if (err == 0 && ::fsync(fd_) != 0 && errno != EINVAL) err = errno;
  if (err == 0) return FileOutcome::kOk;
  // Undo has to come first, because OutcomeOfErrno may throw. `err` was saved earlier, so the
  // system calls in Undo cannot change the reason reported.
  Undo(at, before, length);
  return OutcomeOfErrno(err, path_);
}

// Writes a run of records in one go. Unlike Write it neither pads nor cuts `bytes` and has no
// undo, so a failure can leave the first part of the run in the file.
FileOutcome RecordFile::WriteRecords(int64_t first, std::string_view bytes) {
  if (fd_ < 0 || first < 1) return FileOutcome::kChooseAgain;
  const int64_t at = (first - 1) * record_length_;
  int err = 0;
  size_t done = 0;
  while (done < bytes.size() && err == 0) {
    ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n == 0) err = ENOSPC;
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd_) != 0 && errno != EINVAL) err = errno;
  return err == 0 ? FileOutcome::kOk : OutcomeOfErrno(err, path_);
}

// A count above the present one makes the file longer, with zeros in the new part. Nothing is
// synced here.
FileOutcome RecordFile::Truncate(int64_t count) {
  if (fd_ < 0 || count < 0) return FileOutcome::kChooseAgain;
  if (::ftruncate(fd_, static_cast<off_t>(count * record_length_)) != 0) return OutcomeOfErrno(errno, path_);
  return FileOutcome::kOk;
}

void RecordFile::Undo(int64_t at, const std::string& before, int64_t length) {
  // Both steps need no new room on the disk: the bytes go back into blocks
  // the file already had, and cutting a file back frees room.
  size_t done = 0;
  // Gives up quietly on an error, since Write reports the failure that led here.
  while (done < before.size()) {
    ssize_t n = ::pwrite(fd_, before.data() + done, before.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // If 300 bytes had grown to 356 before the write failed, the 44 old bytes at 256 are back by now
  // and this cuts the file to 300 again.
  if (Length() > length) ::ftruncate(fd_, static_cast<off_t>(length));
  ::fsync(fd_);
}

FileOutcome MakeDirectory(const std::string& path) {
  // A directory that is already there counts as success, so the call can be repeated.
  if (::mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && IsDirectory(path))) {
    return FileOutcome::kOk;
  }
  // A file in the way is passed on as ENOTDIR, because OutcomeOfErrno has no case for EEXIST and
  // would throw.
  return OutcomeOfErrno(errno == EEXIST ? ENOTDIR : errno, path);
}

namespace {

// The reason of a failed directory operation, as a dialog says it.
std::string PlainReason(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "the disc is read-only";
    case ENOSPC:
    case EDQUOT:
      return "the disc is full";
    case ENAMETOOLONG:
      return "the name is too long";
    case ELOOP:
      return "too many symbolic links";
    case ENOTDIR:
    case EEXIST:
      return "a part of it is a file";
    case ENOENT:
      return "a part of it cannot be made";
    default: {
      std::string text = std::strerror(err);
      // Matches the lower-case start of the reasons above: "Input/output error" becomes
      // "input/output error".
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
      return text;
    }
  }
}

// Creates the missing levels from the top down; false with errno set at the
// first level that cannot be made.
bool MakeLevels(const std::string& path) {
  // Ends the recursion. For "/a/b/c" with only "/a" there, the calls go down to "/a", then make
  // "/a/b" and "/a/b/c" on the way back.
  if (path.empty() || IsDirectory(path)) return true;
  size_t slash = path.find_last_of('/');
  // A slash at position 0 is the root, which needs no making. If a parent fails, its errno goes
  // straight up to the caller.
  if (slash != std::string::npos && slash > 0 && !MakeLevels(path.substr(0, slash))) return false;
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  // A name that exists but is no directory is a file in the way.
  if (errno == EEXIST) {
    // Another process may have made it since the first look. A trailing slash also leads here: for
    // "/a/b/" the parent step has already made "/a/b".
    if (IsDirectory(path)) return true;
    errno = ENOTDIR;
  }
  return false;
}

}  // namespace

// For callers that cannot go on without the directory; the overload with `why` reports the same
// failures as an outcome and a reason.
void MakeDirectories(const std::string& path) {
  if (!MakeLevels(path)) throw FatalError(path + ": " + std::strerror(errno));
}

FileOutcome MakeDirectories(const std::string& path, std::string* why) {
  if (MakeLevels(path)) return FileOutcome::kOk;
  // Copied at once, as building the reason may change errno.
  int err = errno;
  *why = PlainReason(err);
  if (err == ENOTDIR) return FileOutcome::kNotADirectory;
  return err == ENOENT ? FileOutcome::kMissingDirectory : FileOutcome::kChooseAgain;
}

// Changes nothing on disc. Write and search permission are both asked for, since making a file in
// a directory needs the two together.
FileOutcome CheckDirectory(const std::string& path, std::string* why) {
  struct stat st;
  int err = ::stat(path.c_str(), &st) == 0 ? 0 : errno;
  if (err == 0 && !S_ISDIR(st.st_mode)) err = ENOTDIR;
  if (err == 0 && ::access(path.c_str(), W_OK | X_OK) != 0) err = errno;
  if (err == 0) return FileOutcome::kOk;
  *why = PlainReason(err);
  if (err == ENOENT) return FileOutcome::kMissingDirectory;
  return err == ENOTDIR ? FileOutcome::kNotADirectory : FileOutcome::kChooseAgain;
}

// stat follows symbolic links, so a link to a directory counts as one. The same holds for
// IsRegularFile and Exists, and a link that leads nowhere does not exist for them.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Inode numbers are unique only within one file system, so the device must match too. Two names of
// one file, by hard or symbolic link, count as the same; a name that cannot be looked up matches
// nothing.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Gives names without the path, for regular files only. A directory that cannot be opened gives
// the same empty list as an empty one.
std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (::stat((path + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      names.push_back(name);
    }
  }
  ::closedir(dir);
  // readdir has no fixed order; sorting by byte value makes the result repeatable, with upper case
  // before lower case.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// One part of an 8.3 name (the name or the extension) against its pattern.
bool MatchPart(std::string_view part, std::string_view pattern) {
  size_t i = 0;
  for (size_t p = 0; p < pattern.size(); ++p) {
    char pc = pattern[p];
    // A star takes the rest of the part, and what follows it in the pattern is not looked at:
    // "A*B" matches "AXC".
    if (pc == '*') return true;
    if (pc == '?') {
      if (i < part.size()) ++i;
      continue;
    }
    if (i >= part.size() || Upper(part[i]) != Upper(pc)) return false;
    ++i;
  }
  return i == part.size();
}

// The last dot divides: "a.b.c" gives "a.b" and "c". Without a dot the extension is empty.
void SplitName(std::string_view name, std::string_view* base, std::string_view* ext) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    *base = name;
    *ext = {};
  } else {
    *base = name.substr(0, dot);
    *ext = name.substr(dot + 1);
  }
}

}  // namespace

// Name and extension are matched apart, as in DOS: "*.*" also matches "README", while "*" alone
// has an empty extension and does not match "README.TXT".
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  std::string_view nb, ne, pb, pe;
  SplitName(name, &nb, &ne);
  SplitName(pattern, &pb, &pe);
  return MatchPart(nb, pb) && MatchPart(ne, pe);
}

int DeleteMatching(const std::string& dir, std::string_view pattern) {
  int deleted = 0;
  // The names are all collected before the first unlink, so deleting cannot disturb the listing. A
  // file that cannot be removed is passed over and not counted.
  for (const std::string& name : ListDirectory(dir)) {
    if (MatchesWildcard(name, pattern) && ::unlink((dir + "/" + name).c_str()) == 0) ++deleted;
  }
  return deleted;
}

// Works in two passes: every image is written and synced before the first Commit, so a full disk
// in the first pass comes up while no file has been committed. A failure in the second pass leaves
// the earlier commits standing.
FileOutcome ReplaceFilesWhole(std::span<const FileImage> images) {
  // Writers that go unused remove their temporary files.
  std::vector<WholeFileWriter> writers;
  writers.reserve(images.size());
  for (const FileImage& image : images) {
    WriteResult result;
    std::optional<WholeFileWriter> writer = WholeFileWriter::Begin(image.path, &result);
    if (writer) {
      writer->Append(image.bytes);
      result = writer->Sync();
    }
    // Also covers a Begin that gave no writer; it must return before the writer is moved from
    // below.
    if (!result.ok()) return OutcomeOfErrno(result.error, image.path);
    writers.push_back(std::move(*writer));
  }
  // writers[i] belongs to images[i], as the first pass adds exactly one writer per image or
  // returns.
  for (size_t i = 0; i < writers.size(); ++i) {
    WriteResult result = writers[i].Commit();
    if (!result.ok()) return OutcomeOfErrno(result.error, images[i].path);
  }
  return FileOutcome::kOk;
}

std::string RunningProgramFolder() {
  char buffer[4096];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no end mark and cuts a long path without a word, so a completely filled buffer
  // may hold only part of the path and counts as failure.
  if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer)) return {};
  std::string self(buffer, static_cast<size_t>(length));
  return self.substr(0, self.rfind('/'));
}

// nullopt means the file could not be opened; an empty file gives an empty list. "a\r\nb\n" gives
// "a" and "b", with no empty line after the last line end.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Empties the file and writes it in place, with no temporary file as in ReplaceFilesWhole. If it
// cannot be opened, the stream is already in its failed state, the write does nothing and the
// result is false.
bool WriteText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

}  // namespace dorva
