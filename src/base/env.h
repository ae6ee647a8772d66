// The file system as the program sees it: report files that are created or
// replaced, and one scratch file that never outlasts the process. The program
// uses the disk; tests use an in-memory double.
#ifndef ZOLV_BASE_ENV_H_
#define ZOLV_BASE_ENV_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"

namespace zolv {

// A file written from start to end. Append may keep the data in memory;
// Flush hands everything appended to the file system; Close flushes and
// closes. Every failure comes back from these calls: a file destroyed
// without Close loses what was not flushed and reports nothing.
class WritableFile {
 public:
  WritableFile() = default;
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;
  virtual ~WritableFile() = default;

  virtual Status Append(std::string_view data) = 0;
  virtual Status Flush() = 0;
  virtual Status Close() = 0;
};

// A file that is appended to and read back in pieces (a read sees every
// append); it disappears when it is closed or destroyed, or the process ends,
// however it ends.
class ScratchFile : public WritableFile {
 public:
  // The `size` bytes at `offset`, all of them appended before.
  virtual Status Read(std::uint64_t offset, std::size_t size, std::string* data) = 0;
};

class Env {
 public:
  Env() = default;
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;
  virtual ~Env() = default;

  // Creates `name` in the working directory, discarding any old content.
  virtual Status CreateReport(const std::string& name, std::unique_ptr<WritableFile>* file) = 0;
  virtual Status CreateScratch(std::unique_ptr<ScratchFile>* file) = 0;
};

}  // namespace zolv

#endif  // ZOLV_BASE_ENV_H_
