// A stream buffer over a pipe whose reader has gone, as `| head -1` leaves
// one: every write fails with EPIPE, or raises SIGPIPE where it is not
// ignored.
#ifndef ZOLV_TESTS_CLOSED_PIPE_H_
#define ZOLV_TESTS_CLOSED_PIPE_H_

#include <unistd.h>

#include <streambuf>

namespace zolv {

class ClosedPipe : public std::streambuf {
 public:
  ClosedPipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      close(fds[0]);
      fd_ = fds[1];
    }
  }
  ClosedPipe(const ClosedPipe&) = delete;
  ClosedPipe& operator=(const ClosedPipe&) = delete;
  ~ClosedPipe() override { close(fd_); }

 protected:
  int overflow(int c) override {
    const char ch = static_cast<char>(c);
    return c == traits_type::eof() || write(fd_, &ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const ssize_t done = write(fd_, s, static_cast<std::size_t>(n));
    return done < 0 ? 0 : done;
  }

 private:
  int fd_ = -1;
};

}  // namespace zolv

#endif  // ZOLV_TESTS_CLOSED_PIPE_H_
