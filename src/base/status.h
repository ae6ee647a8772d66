// Errors as values: a Status is ok, or a failure, a usage error or a run
// stopped by a signal, and then carries its message. A failure is what went wrong while working (a
// file, the input, a computation); a usage error is a request that cannot be taken as given (an
// unknown option, a missing or out-of-range value). The program's one exit path turns the kind into
// the exit status.
#ifndef ZOLV_BASE_STATUS_H_
#define ZOLV_BASE_STATUS_H_

#include <string>
#include <utility>

namespace zolv {

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Error(std::string message) { return Status(Kind::kFailure, std::move(message)); }
  static Status Usage(std::string message) { return Status(Kind::kUsage, std::move(message)); }
  // A run ended by signal `signal` (SIGINT, SIGTERM, ...) after cleaning up.
  static Status Stopped(int signal, std::string message) {
    Status s(Kind::kStopped, std::move(message));
    s.signal_ = signal;
    return s;
  }

  bool ok() const { return kind_ == Kind::kOk; }
  bool is_usage() const { return kind_ == Kind::kUsage; }
  int stop_signal() const { return kind_ == Kind::kStopped ? signal_ : 0; }
  const std::string& message() const { return message_; }

 private:
  enum class Kind : unsigned char { kOk, kFailure, kUsage, kStopped };
  Status(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  Kind kind_ = Kind::kOk;
  int signal_ = 0;
  std::string message_;
};

}  // namespace zolv

#define ZOLV_RETURN_IF_ERROR(expr)               \
  do {                                           \
    ::zolv::Status zolv_status_ = (expr);        \
    if (!zolv_status_.ok()) return zolv_status_; \
  } while (0)

#endif  // ZOLV_BASE_STATUS_H_
