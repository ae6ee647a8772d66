// The folder a full-wave run works in: a new temporary folder, removed with
// everything in it when the object goes, or the user's DIR (--keep), made if
// missing and kept. A kept folder may hold the files of an earlier run, which
// are removed first, so that every result read back is this run's own;
// anything else in it is refused, so nothing of the user's is overwritten.
// A kept folder is locked for as long as the object lives.
#ifndef ZOLV_VERIFY_WORK_FOLDER_H_
#define ZOLV_VERIFY_WORK_FOLDER_H_

#include <memory>
#include <string>

#include "base/env.h"
#include "base/status.h"

namespace zolv {

class WorkFolder {
 public:
  explicit WorkFolder(Env& env) : env_(env) {}
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  ~WorkFolder();

  // `keep` is DIR, or empty for a temporary folder.
  Status Open(const std::string& keep);
  const std::string& path() const { return path_; }
  bool kept() const { return kept_; }

 private:
  Env& env_;
  std::string path_;
  bool kept_ = false;
  std::unique_ptr<FolderLock> lock_;
};

}  // namespace zolv

#endif  // ZOLV_VERIFY_WORK_FOLDER_H_
