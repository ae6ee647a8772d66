// Reports are plain files opened for writing with truncation; the scratch
// file is created without a name (O_TMPFILE) so the kernel removes it when
// the process ends, even when it is killed.
#include "base/disk_env.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zolv {
namespace {

std::string errno_text() { return std::strerror(errno); }

Status write_all(int fd, std::string_view data, off_t* offset) {
  while (!data.empty()) {
    const ssize_t n = offset == nullptr ? ::write(fd, data.data(), data.size())
                                        : ::pwrite(fd, data.data(), data.size(), *offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Status::Error(errno_text());
    }
    if (offset != nullptr) *offset += n;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status();
}

// What a file keeps in memory before it writes without being asked to.
constexpr std::size_t kMaxPending = std::size_t{64} * 1024;

class PosixFile {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }
  Status Close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0) return Status::Error(errno_text());
    return Status();
  }

 private:
  int fd_;
};

class PosixReport : public WritableFile {
 public:
  PosixReport(std::string name, int fd) : name_(std::move(name)), file_(fd) {}
  Status Append(std::string_view data) override {
    buffer_.append(data);
    return Status();
  }
  Status Flush() override {
    Status s = write_all(file_.fd(), buffer_, nullptr);
    buffer_.clear();
    return Named(s);
  }
  Status Close() override {
    Status s = Flush();
    Status c = file_.Close();
    return s.ok() ? Named(c) : s;
  }

 private:
  Status Named(const Status& s) const {
    if (s.ok()) return s;
    return Status::Error("cannot write " + name_ + ": " + s.message());
  }

  std::string name_;
  PosixFile file_;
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
    Status s = write_all(file_.fd(), pending_, &size_);
    pending_.clear();
    if (!s.ok()) return Status::Error("cannot write the horn list: " + s.message());
    return s;
  }
  Status Close() override {
    pending_.clear();  // the file goes with its descriptor
    return file_.Close();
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
  PosixFile file_;
  off_t size_ = 0;
  std::string pending_;
};

class DiskEnv : public Env {
 public:
  Status CreateReport(const std::string& name, std::unique_ptr<WritableFile>* file) override {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Status::Error("cannot create " + name + ": " + errno_text());
    *file = std::make_unique<PosixReport>(name, fd);
    return Status();
  }

  Status CreateScratch(std::unique_ptr<ScratchFile>* file) override {
    // A fixed place: the program reads no environment.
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
};

}  // namespace

Env& disk_env() {
  static DiskEnv env;
  return env;
}

}  // namespace zolv
