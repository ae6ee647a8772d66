// The test double of the environment: files and folders kept in memory.
#ifndef ZOLV_TESTS_MEMORY_ENV_H_
#define ZOLV_TESTS_MEMORY_ENV_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/env.h"

namespace zolv {

// Files stay readable after their writer is gone; `live_scratch_files` tells
// whether a scratch file was left behind. Paths are taken as they are: the
// folder of "a/b" is "a", a bare name has none. Temporary folders are
// /tmp/<prefix>1, /tmp/<prefix>2 and so on.
class MemoryEnv : public Env {
 public:
  // The holders of a folder, -1 for an exclusive one, and the last one's text.
  struct Holders {
    int count = 0;
    std::string last;
  };

  Status CreateFile(const std::string& path, std::unique_ptr<WritableFile>* file) override;
  Status CreateScratch(std::unique_ptr<ScratchFile>* file) override;
  Status WriteOutput(const std::string& path, std::string_view bytes) override;
  Status ReadFile(const std::string& path, std::string* bytes) override;
  Status MakeTempFolder(const std::string& prefix, std::string* path) override;
  Status MakeFolder(const std::string& path) override;
  Status ListFolder(const std::string& path, std::vector<std::string>* names) override;
  Status RemoveFile(const std::string& path) override;
  Status RemoveFolder(const std::string& path) override;
  Status LockFolder(const std::string& folder, const std::string& holder, bool shared,
                    std::unique_ptr<FolderLock>* lock) override;
  Status AvailableMemory(std::uint64_t* bytes) override;
  int UsableCpus() override { return cpus_; }

  // Files whose creation or output fails, to exercise that path.
  void FailCreation(const std::string& path) { failing_.insert(path); }
  void SetAvailableMemory(std::uint64_t bytes) { memory_ = bytes; }
  void SetUsableCpus(int cpus) { cpus_ = cpus; }
  // A FIFO or a device at `path`: listed, but no regular file to read.
  void MakeSpecial(const std::string& path) {
    files_[path] = std::make_shared<std::string>();
    special_.insert(path);
  }

  const std::string& contents(const std::string& path) { return *files_[path]; }
  bool exists(const std::string& path) const { return files_.count(path) != 0; }
  bool folder_exists(const std::string& path) const { return folders_.count(path) != 0; }
  // Every file, in path order.
  std::vector<std::string> file_paths() const;
  int live_scratch_files() const { return *live_scratch_; }
  // What was appended to the last scratch file created, even after it is gone.
  const std::string& last_scratch_contents() const { return *last_scratch_; }
  // Bytes read back from all scratch files so far.
  std::size_t scratch_bytes_read() const { return *scratch_read_; }

 private:
  Status NeedFolderOf(const std::string& path) const;

  std::map<std::string, std::shared_ptr<std::string>> files_;
  std::set<std::string> folders_;
  std::set<std::string> failing_;
  std::set<std::string> special_;
  int temp_folders_ = 0;
  std::uint64_t memory_ = std::uint64_t{16} << 30;
  int cpus_ = 8;  // more than the engine uses
  std::shared_ptr<int> live_scratch_ = std::make_shared<int>(0);
  std::shared_ptr<std::string> last_scratch_ = std::make_shared<std::string>();
  // Of each held folder: its holders, -1 for an exclusive one.
  std::shared_ptr<std::map<std::string, Holders>> locks_ =
      std::make_shared<std::map<std::string, Holders>>();
  std::shared_ptr<std::size_t> scratch_read_ = std::make_shared<std::size_t>(0);
};

}  // namespace zolv

#endif  // ZOLV_TESTS_MEMORY_ENV_H_
