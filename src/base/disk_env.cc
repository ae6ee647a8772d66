// Files are plain descriptors. The scratch file is created without a name
// (O_TMPFILE) so the kernel removes it when the process ends, even when it is
// killed. An output file that is replaced goes through a hidden sibling that
// a signal handler removes if the process is stopped while writing it.
#include "base/disk_env.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "base/stop_signals.h"

namespace zolv {
namespace {

std::string errno_text() { return std::strerror(errno); }

Status failure(const char* what, const std::string& path, int error) {
  return Status::Error(std::string(what) + " " + path + ": " + std::strerror(error));
}

// 0, or the errno of the write that failed.
int write_all(int fd, std::string_view data, off_t* offset) {
  while (!data.empty()) {
    const ssize_t n = offset == nullptr ? ::write(fd, data.data(), data.size())
                                        : ::pwrite(fd, data.data(), data.size(), *offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (offset != nullptr) *offset += n;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// What a file keeps in memory before it writes without being asked to.
constexpr std::size_t kMaxPending = std::size_t{64} * 1024;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }
  // 0, or the errno of the close.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

class PosixFile : public WritableFile {
 public:
  PosixFile(std::string path, int fd) : path_(std::move(path)), file_(fd) {}
  Status Append(std::string_view data) override {
    buffer_.append(data);
    return Status();
  }
  Status Flush() override {
    const int error = write_all(file_.fd(), buffer_, nullptr);
    buffer_.clear();
    return error == 0 ? Status() : failure("cannot write", path_, error);
  }
  Status Close() override {
    Status s = Flush();
    const int error = file_.Close();
    return s.ok() && error != 0 ? failure("cannot write", path_, error) : s;
  }

 private:
  std::string path_;
  Descriptor file_;
  std::string buffer_;
};

class PosixScratch : public ScratchFile {
 public:
  explicit PosixScratch(int fd) : file_(fd) {}
  // Lines wait in memory until they are read or grow large: nobody else
  // reads the file, so a write per line would buy nothing.
  Status Append(std::string_view data) override {
    pending_.append(data);
    return pending_.size() > kMaxPending ? Flush() : Status();
  }
  Status Flush() override {
    const int error = write_all(file_.fd(), pending_, &size_);
    pending_.clear();
    if (error != 0) {
      return Status::Error(std::string("cannot write the horn list: ") + std::strerror(error));
    }
    return Status();
  }
  Status Close() override {
    pending_.clear();  // the file goes with its descriptor
    const int error = file_.Close();
    return error == 0 ? Status() : Status::Error(std::strerror(error));
  }
  Status Read(std::uint64_t offset, std::size_t size, std::string* data) override {
    if (offset + size > static_cast<std::uint64_t>(size_)) ZOLV_RETURN_IF_ERROR(Flush());
    // pread fills every byte; a string read into before is only zero-filled
    // where it grows.
    data->resize(size);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n =
          ::pread(file_.fd(), data->data() + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Status::Error("cannot read the horn list: " + errno_text());
      done += static_cast<std::size_t>(n);
    }
    return Status();
  }

 private:
  Descriptor file_;
  off_t size_ = 0;
  std::string pending_;
};

// ---- Output files

// The temporary file of the output being written, for the signal handler. A
// handler learns nothing but the signal, so this is the program's one piece
// of process-wide state; it changes only while the stop signals are blocked.
// The flag is set after the name is complete and read before it is used,
// whichever thread the handler runs on.
char output_temp[4096];
std::atomic<bool> output_temp_set{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads the flag");

void remove_output_temp(int sig) {
  if (output_temp_set.load(std::memory_order_acquire)) ::unlink(output_temp);
  // Then the signal does what it would have done: end the process.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// While it lives, a stop signal that would end the process first removes the
// temporary output file. A signal the process ignores or handles itself is
// left alone.
class OutputTempGuard {
 public:
  OutputTempGuard() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
      struct sigaction now {};
      ::sigaction(kStopSignals[i], nullptr, &now);
      if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL) continue;
      struct sigaction ours {};
      ours.sa_handler = remove_output_temp;
      sigemptyset(&ours.sa_mask);
      installed_[i] = ::sigaction(kStopSignals[i], &ours, &old_[i]) == 0;
    }
  }
  OutputTempGuard(const OutputTempGuard&) = delete;
  OutputTempGuard& operator=(const OutputTempGuard&) = delete;
  ~OutputTempGuard() {
    Forget();
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
      if (installed_[i]) ::sigaction(kStopSignals[i], &old_[i], nullptr);
    }
  }

  // Creates `name` for writing, mode 0666 less the umask, and makes it the
  // file a signal removes; the errno when it cannot.
  int Create(const std::string& name, int* fd) {
    if (name.size() >= sizeof output_temp) return ENAMETOOLONG;
    Blocked blocked;
    *fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (*fd < 0) return errno;
    std::memcpy(output_temp, name.c_str(), name.size() + 1);
    output_temp_set.store(true, std::memory_order_release);
    return 0;
  }
  // Renames the file onto `path`, or removes it when `keep` is false; the
  // errno of the rename.
  int Finish(bool keep, const std::string& path) {
    Blocked blocked;
    int error = 0;
    if (keep && ::rename(output_temp, path.c_str()) != 0) error = errno;
    if (!keep || error != 0) ::unlink(output_temp);
    output_temp_set.store(false, std::memory_order_release);
    return error;
  }

 private:
  class Blocked {
   public:
    Blocked() {
      const sigset_t set = stop_signal_set();
      ::pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~Blocked() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

   private:
    sigset_t old_;
  };

  void Forget() {
    Blocked blocked;
    if (output_temp_set.load(std::memory_order_acquire)) ::unlink(output_temp);
    output_temp_set.store(false, std::memory_order_release);
  }

  struct sigaction old_[std::size(kStopSignals)] = {};
  bool installed_[std::size(kStopSignals)] = {};
};

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The path at the end of any chain of symbolic links from `path`; a link to
// nothing gives the path it names.
int follow_links(const std::string& path, std::string* target) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = p;
      return 0;
    }
    char link[4096];
    const ssize_t n = ::readlink(p.c_str(), link, sizeof link);
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == sizeof link) return ENAMETOOLONG;
    const std::string to(link, static_cast<std::size_t>(n));
    if (to.front() == '/') {
      p = to;
    } else {
      std::string joined = folder_of(p);
      joined += to;
      p = std::move(joined);
    }
  }
  return ELOOP;
}

int write_directly(const std::string& target, std::string_view bytes, bool truncate) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (truncate ? O_TRUNC : 0));
  if (fd < 0) return errno;
  Descriptor file(fd);
  const int error = write_all(fd, bytes, nullptr);
  const int closed = file.Close();
  return error != 0 ? error : closed;
}

// A hidden sibling of `target`, so the rename stays in one file system.
std::string temporary_name(const std::string& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string suffix(6, 'x');
  for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
  const std::string folder = folder_of(target);
  return folder + "." + target.substr(folder.size()) + "." + suffix;
}

// Writes `bytes` to a temporary file and renames it onto `target`. Sets
// `no_temporary` when the folder does not let the temporary file be made.
int write_replacing(const std::string& target, const struct stat* old, std::string_view bytes,
                    bool* no_temporary) {
  OutputTempGuard guard;
  int fd = -1;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    error = guard.Create(temporary_name(target), &fd);
  }
  if (error != 0) {
    *no_temporary = error == EACCES || error == EPERM;
    return error;
  }
  Descriptor file(fd);
  // A file that is replaced keeps its permissions.
  if (old != nullptr && ::fchmod(fd, old->st_mode & 0777) != 0) error = errno;
  if (error == 0) error = write_all(fd, bytes, nullptr);
  const int closed = file.Close();
  if (error == 0) error = closed;
  const int renamed = guard.Finish(error == 0, target);
  return error != 0 ? error : renamed;
}

Status write_output(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Status::Error("-o needs a file name");
  std::string target;
  int error = follow_links(path, &target);
  if (error != 0) return failure("cannot write", path, error);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A FIFO, a device, a folder (which the open refuses): never replaced.
    error = write_directly(target, bytes, false);
  } else {
    bool no_temporary = false;
    error = write_replacing(target, exists ? &st : nullptr, bytes, &no_temporary);
    // A writable file in a folder that is not: written in place, so a
    // failure on the way can leave it part-written.
    if (no_temporary && exists) error = write_directly(target, bytes, true);
  }
  return error == 0 ? Status() : failure("cannot write", path, error);
}

// ---- Folders

int make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return 0;
  int error = errno;
  if (error == ENOENT) {
    std::string parent = path;
    while (!parent.empty() && parent.back() == '/') parent.pop_back();
    const std::size_t slash = parent.rfind('/');
    if (slash == std::string::npos || slash == 0) return error;
    parent.resize(slash);
    error = make_folder(parent);
    if (error != 0) return error;
    if (::mkdir(path.c_str(), 0777) == 0) return 0;
    error = errno;
  }
  struct stat st {};
  if (error == EEXIST && ::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  return error;
}

int list_folder(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return errno;
  errno = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names->push_back(name);
  }
  const int error = errno;
  ::closedir(dir);
  return error;
}

// Symbolic links inside are removed, never followed.
int remove_tree(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
  std::vector<std::string> names;
  int error = list_folder(path, &names);
  for (const std::string& name : names) {
    std::string child = path;
    child += '/';
    child += name;
    const int e = remove_tree(child);
    if (error == 0) error = e;
  }
  if (::rmdir(path.c_str()) != 0 && error == 0) error = errno;
  return error;
}

// ---- Reading and locking

// Opened without blocking, so that a FIFO with no writer is refused rather
// than waited on; read to one byte past the cap, since a file may grow.
Status read_regular_file(const std::string& path, std::string* bytes) {
  bytes->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failure("cannot read", path, errno);
  Descriptor file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failure("cannot read", path, errno);
  if (!S_ISREG(st.st_mode)) {
    return Status::Error("cannot read " + path + ": not a regular file");
  }
  const std::string too_large =
      "cannot read " + path + ": larger than the " + kMaxReadText + " a file may have here";
  if (static_cast<std::uint64_t>(st.st_size) > kMaxReadBytes) return Status::Error(too_large);
  bytes->reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return failure("cannot read", path, errno);
    if (n == 0) return Status();
    bytes->append(buffer, static_cast<std::size_t>(n));
    if (bytes->size() > kMaxReadBytes) {
      bytes->clear();
      return Status::Error(too_large);
    }
  }
}

class PosixFolderLock : public FolderLock {
 public:
  explicit PosixFolderLock(int fd) : file_(fd) {}

 private:
  Descriptor file_;  // the lock goes with it
};

Status lock_folder(const std::string& folder, const std::string& holder, bool shared,
                   std::unique_ptr<FolderLock>* lock) {
  const std::string path = folder + "/" + kLockFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return failure("cannot lock the folder", folder, errno);
  auto held = std::make_unique<PosixFolderLock>(fd);
  int taken = -1;
  do {
    taken = ::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    if (errno != EWOULDBLOCK) return failure("cannot lock the folder", folder, errno);
    char text[512];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string who = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
    while (!who.empty() && (who.back() == '\n' || who.back() == '\0')) who.pop_back();
    return Status::Error(folder + " is in use by " + (who.empty() ? "another zolv" : who) +
                         "; wait for it to end, or give another folder");
  }
  // Whoever holds it says so, for the one who is refused.
  const std::string said = holder + " (process " + std::to_string(::getpid()) + ")\n";
  const int error = ::ftruncate(fd, 0) != 0                         ? errno
                    : ::pwrite(fd, said.data(), said.size(), 0) < 0 ? errno
                                                                    : 0;
  if (error != 0) return failure("cannot lock the folder", folder, error);
  *lock = std::move(held);
  return Status();
}

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read.
std::uint64_t meminfo_available() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  std::uint64_t value = 0;
  while (meminfo >> key >> value) {
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") return value * 1024;
  }
  return 0;
}

class DiskEnv : public Env {
 public:
  Status CreateFile(const std::string& path, std::unique_ptr<WritableFile>* file) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failure("cannot create", path, errno);
    *file = std::make_unique<PosixFile>(path, fd);
    return Status();
  }

  Status CreateScratch(std::unique_ptr<ScratchFile>* file) override {
    // A fixed place: the dialogue reads no environment.
    const std::string where = "/tmp";
    int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
      // File systems without unnamed files: create, then unlink at once.
      std::string path = where + "/zolvXXXXXX";
      fd = ::mkostemp(path.data(), O_CLOEXEC);
      if (fd >= 0) ::unlink(path.c_str());
    }
    if (fd < 0)
      return Status::Error("cannot create the horn list in " + where + ": " + errno_text());
    *file = std::make_unique<PosixScratch>(fd);
    return Status();
  }

  Status WriteOutput(const std::string& path, std::string_view bytes) override {
    return write_output(path, bytes);
  }

  Status ReadFile(const std::string& path, std::string* bytes) override {
    return read_regular_file(path, bytes);
  }

  Status MakeTempFolder(const std::string& prefix, std::string* path) override {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string where = tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
    std::string name = where + "/" + prefix + "XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) return failure("cannot make a folder in", where, errno);
    *path = name;
    return Status();
  }

  Status MakeFolder(const std::string& path) override {
    const int error = make_folder(path);
    return error == 0 ? Status() : failure("cannot make the folder", path, error);
  }

  Status ListFolder(const std::string& path, std::vector<std::string>* names) override {
    const int error = list_folder(path, names);
    return error == 0 ? Status() : failure("cannot read the folder", path, error);
  }

  Status RemoveFile(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return failure("cannot remove", path, errno);
    return Status();
  }

  Status RemoveFolder(const std::string& path) override {
    const int error = remove_tree(path);
    return error == 0 ? Status() : failure("cannot remove", path, error);
  }

  Status LockFolder(const std::string& folder, const std::string& holder, bool shared,
                    std::unique_ptr<FolderLock>* lock) override {
    return lock_folder(folder, holder, shared, lock);
  }

  Status AvailableMemory(std::uint64_t* bytes) override {
    std::uint64_t available = meminfo_available();
    if (available == 0) {
      const long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
      if (pages <= 0 || size <= 0) return Status::Error("cannot tell the memory available");
      available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
    }
    // A limit set with ulimit -v holds for the engine too.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
      available = std::min<std::uint64_t>(available, limit.rlim_cur);
    }
    *bytes = available;
    return Status();
  }

  int UsableCpus() override {
    // glibc's count of processors ignores the affinity mask.
    cpu_set_t set;
    CPU_ZERO(&set);
    int cpus = ::sched_getaffinity(0, sizeof set, &set) == 0
                   ? CPU_COUNT(&set)
                   : static_cast<int>(std::thread::hardware_concurrency());
    // Slurm without its affinity plugin leaves the mask whole.
    if (const char* task = std::getenv("SLURM_CPUS_PER_TASK")) {
      char* end = nullptr;
      const long n = std::strtol(task, &end, 10);
      if (end != task && *end == '\0' && n > 0 && n < cpus) cpus = static_cast<int>(n);
    }
    return std::max(cpus, 1);
  }
};

}  // namespace

Env& disk_env() {
  static DiskEnv env;
  return env;
}

}  // namespace zolv
