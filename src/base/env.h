// The program's environment: every file it writes or reads back (the
// dialogue's reports and its scratch file, the commands' output files, the
// engine's work folder) and the memory it may count on. The program uses the
// disk and the machine (disk_env.h); tests use an in-memory double.
#ifndef ZOLV_BASE_ENV_H_
#define ZOLV_BASE_ENV_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The most ReadFile takes: far more than any input or result of the program,
// far less than the memory it may count on.
constexpr std::uint64_t kMaxReadBytes = std::uint64_t{256} << 20;
constexpr const char* kMaxReadText = "256 MiB";

// The file inside a folder that holds its lock (Env::LockFolder).
constexpr const char* kLockFileName = ".zolv-lock";

// A folder held by LockFolder; released when destroyed.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  virtual ~FolderLock() = default;
};

// Paths are as given: a bare name is in the working directory. Every error
// names the path.
class Env {
 public:
  Env() = default;
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;
  virtual ~Env() = default;

  // Creates `path` in an existing folder, discarding any old content.
  virtual Status CreateFile(const std::string& path, std::unique_ptr<WritableFile>* file) = 0;
  virtual Status CreateScratch(std::unique_ptr<ScratchFile>* file) = 0;
  // A command's result (-o): `bytes` become the whole of `path`. A regular
  // file, or a new one, is replaced whole or left as it was; a FIFO or a
  // device is written into; a symbolic link is followed.
  virtual Status WriteOutput(const std::string& path, std::string_view bytes) = 0;
  // The whole of a regular file of at most kMaxReadBytes; anything else (a
  // FIFO, a device, a larger file) is refused without waiting on it.
  virtual Status ReadFile(const std::string& path, std::string* bytes) = 0;

  // A new empty folder in the temporary directory, its name starting with
  // `prefix`.
  virtual Status MakeTempFolder(const std::string& prefix, std::string* path) = 0;
  // `path` as a folder, with any missing parents; a folder already there is
  // left as it is.
  virtual Status MakeFolder(const std::string& path) = 0;
  // The names in the folder, without "." and "..", in no set order.
  virtual Status ListFolder(const std::string& path, std::vector<std::string>* names) = 0;
  virtual Status RemoveFile(const std::string& path) = 0;
  // The folder and everything in it; a folder that is not there is no error.
  virtual Status RemoveFolder(const std::string& path) = 0;

  // Holds `folder` (which exists) against every other holder, or, when
  // `shared`, against an exclusive one, until `lock` goes; refused at once
  // while another process holds it, naming the exclusive holder by its
  // `holder` text. The lock lives in kLockFileName inside the folder.
  virtual Status LockFolder(const std::string& folder, const std::string& holder, bool shared,
                            std::unique_ptr<FolderLock>* lock) = 0;

  // Bytes of memory a new process can have without the machine running short.
  virtual Status AvailableMemory(std::uint64_t* bytes) = 0;
  // Processors this process may run on (at least 1): those its affinity
  // allows, as taskset, a cgroup's cpuset or a batch system set it, and no
  // more than a Slurm task's CPUs where it says them.
  virtual int UsableCpus() = 0;
};

// Creates `path` with `bytes` as its whole content.
inline Status write_file(Env& env, const std::string& path, std::string_view bytes) {
  std::unique_ptr<WritableFile> file;
  ZOLV_RETURN_IF_ERROR(env.CreateFile(path, &file));
  ZOLV_RETURN_IF_ERROR(file->Append(bytes));
  return file->Close();
}

}  // namespace zolv

#endif  // ZOLV_BASE_ENV_H_
