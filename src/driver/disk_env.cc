// Reports are plain files opened for writing with truncation; the scratch
// file is created without a name (O_TMPFILE) so the kernel removes it when
// the process ends, even when it is killed.
#include "driver/disk_env.h"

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

class PosixReport : public WritableFile {
 public:
  PosixReport(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  ~PosixReport() override {
    (void)Flush();
    ::close(fd_);
  }
  Status Append(std::string_view data) override {
    buffer_.append(data);
    return Status();
  }
  Status Flush() override {
    Status s = write_all(fd_, buffer_, nullptr);
    buffer_.clear();
    if (!s.ok()) return Status::Error("cannot write " + name_ + ": " + s.message());
    return s;
  }

 private:
  std::string name_;
  int fd_;
  std::string buffer_;
};

class PosixScratch : public ScratchFile {
 public:
  explicit PosixScratch(int fd) : fd_(fd) {}
  ~PosixScratch() override { ::close(fd_); }
  // Lines wait in memory until the list is read: nobody else reads the file,
  // so a write per line would buy nothing.
  Status Append(std::string_view data) override {
    pending_.append(data);
    return Status();
  }
  Status Flush() override {
    Status s = write_all(fd_, pending_, &size_);
    pending_.clear();
    if (!s.ok()) return Status::Error("cannot write the horn list: " + s.message());
    return s;
  }
  Status ReadAll(std::string* contents) override {
    ZOLV_RETURN_IF_ERROR(Flush());
    // pread fills every byte; a string read into before is only zero-filled
    // where it grows.
    contents->resize(static_cast<std::size_t>(size_));
    off_t done = 0;
    while (done < size_) {
      const ssize_t n =
          ::pread(fd_, contents->data() + done, static_cast<std::size_t>(size_ - done), done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Status::Error("cannot read the horn list: " + errno_text());
      done += n;
    }
    return Status();
  }

 private:
  int fd_;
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
