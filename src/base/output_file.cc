/*
 * Replaces an output file in one step. The bytes go to a uniquely named temporary file beside the
 * target, which gets its final mode, is closed and only then renamed over the target. The first
 * error wins: it skips the remaining work except the close, removes the temporary file and is
 * reported with the target's path.
 */
#include "base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zolv {
namespace {

Status failure(const std::string& path, int error) {
  return Status::Error("cannot write " + path + ": " + std::strerror(error));
}

// The temporary file is a hidden sibling: same folder, so the rename is atomic.
std::string temporary_template(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // "out/a.json" gives "out/.a.json.XXXXXX"; a path without a slash stays in the current folder.
  return folder + "." + name + ".XXXXXX";
}

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return Status::Error(std::strerror(errno));
    }
    // write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status();
}

class DiskOutputFiles : public OutputFiles {
 public:
  Status Write(const std::string& path, std::string_view bytes) override {
    return write_output_file(path, bytes);
  }
};

}  // namespace

Status write_output_file(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Status::Error("-o needs a file name");
  std::string name = temporary_template(path);
  // mkstemp replaces the X characters in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return failure(path, errno);
  name.assign(buffer.data());
  // mkstemp makes the file private; an output file gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  int error = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  if (error == 0) {
    const Status written = write_all(fd, bytes);
    if (!written.ok()) error = errno != 0 ? errno : EIO;
  }
  // The descriptor is closed on failure too. A close error counts, since some file systems report
  // a failed write only here, but it does not hide an earlier one.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(name.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(name.c_str());
    return failure(path, error);
  }
  return Status();
}

OutputFiles& disk_output_files() {
  static DiskOutputFiles files;
  return files;
}

}  // namespace zolv
