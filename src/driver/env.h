// The file system as the program sees it: report files that are created or
// replaced, and one scratch file that never outlasts the process. Tests use
// MemoryEnv; the program uses the disk.
#ifndef ZOLV_DRIVER_ENV_H_
#define ZOLV_DRIVER_ENV_H_

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "driver/status.h"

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

// The real file system.
Env& disk_env();

// Files kept in memory. Reports stay readable after their writer is gone;
// `live_scratch_files` tells whether a scratch file was left behind.
class MemoryEnv : public Env {
 public:
  Status CreateReport(const std::string& name, std::unique_ptr<WritableFile>* file) override;
  Status CreateScratch(std::unique_ptr<ScratchFile>* file) override;

  // Reports whose creation fails, to exercise that path.
  void FailCreation(const std::string& name) { failing_[name] = true; }

  const std::string& contents(const std::string& name) { return *files_[name]; }
  bool exists(const std::string& name) const { return files_.count(name) != 0; }
  int live_scratch_files() const { return *live_scratch_; }
  // What was appended to the last scratch file created, even after it is gone.
  const std::string& last_scratch_contents() const { return *last_scratch_; }

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
  std::map<std::string, bool> failing_;
  std::shared_ptr<int> live_scratch_ = std::make_shared<int>(0);
  std::shared_ptr<std::string> last_scratch_ = std::make_shared<std::string>();
};

}  // namespace zolv

#endif  // ZOLV_DRIVER_ENV_H_
