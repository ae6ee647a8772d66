// Errors as values: a Status is either ok or carries the message that the
// driver's one fatal-exit path prints before the program ends with status 1.
#ifndef ZOLV_BASE_STATUS_H_
#define ZOLV_BASE_STATUS_H_

#include <string>
#include <utility>

namespace zolv {

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

}  // namespace zolv

#define ZOLV_RETURN_IF_ERROR(expr)               \
  do {                                           \
    ::zolv::Status zolv_status_ = (expr);        \
    if (!zolv_status_.ok()) return zolv_status_; \
  } while (0)

#endif  // ZOLV_BASE_STATUS_H_
