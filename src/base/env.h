// The file system as the program sees it: report files that are created or
// replaced, and one scratch file that never outlasts the process. The program
// uses the disk; tests use an in-memory double.
#ifndef ZOLV_BASE_ENV_H_
#define ZOLV_BASE_ENV_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"

namespace zolv {

// A file written from start to end. Append may buffer; Flush hands what was
// appended to the file system and reports any failure.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual Status Append(std::string_view data) = 0;
  virtual Status Flush() = 0;
};

// A file that is appended to and read back whole (ReadAll sees every
// append); it disappears when the object is destroyed or the process ends,
// however it ends.
class ScratchFile : public WritableFile {
 public:
  virtual Status ReadAll(std::string* contents) = 0;
};

class Env {
 public:
  virtual ~Env() = default;
  // Creates `name` in the working directory, discarding any old content.
  virtual Status CreateReport(const std::string& name, std::unique_ptr<WritableFile>* file) = 0;
  virtual Status CreateScratch(std::unique_ptr<ScratchFile>* file) = 0;
};

}  // namespace zolv

#endif  // ZOLV_BASE_ENV_H_
