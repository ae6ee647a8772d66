// Files kept in memory: the test double of the file system.
#ifndef ZOLV_TESTS_MEMORY_ENV_H_
#define ZOLV_TESTS_MEMORY_ENV_H_

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "base/env.h"

namespace zolv {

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
  // Bytes read back from all scratch files so far.
  std::size_t scratch_bytes_read() const { return *scratch_read_; }

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
  std::map<std::string, bool> failing_;
  std::shared_ptr<int> live_scratch_ = std::make_shared<int>(0);
  std::shared_ptr<std::string> last_scratch_ = std::make_shared<std::string>();
  std::shared_ptr<std::size_t> scratch_read_ = std::make_shared<std::size_t>(0);
};

}  // namespace zolv

#endif  // ZOLV_TESTS_MEMORY_ENV_H_
