#include "verify/work_folder.h"

#include <algorithm>
#include <vector>

#include "verify/full_wave_run.h"

namespace zolv {

WorkFolder::~WorkFolder() {
  if (!path_.empty() && !kept_) (void)env_.RemoveFolder(path_);
}

Status WorkFolder::Open(const std::string& keep) {
  if (keep.empty()) return env_.MakeTempFolder("zolv-verify-", &path_);
  const Status made = env_.MakeFolder(keep);
  if (!made.ok()) return Status::Error("--keep " + keep + ": " + made.message());
  // Two runs in one folder would each read the other's results.
  const Status locked = env_.LockFolder(keep, "zolv verify --keep " + keep, false, &lock_);
  if (!locked.ok()) return Status::Error("--keep " + keep + ": " + locked.message());
  std::vector<std::string> names;
  ZOLV_RETURN_IF_ERROR(env_.ListFolder(keep, &names));
  std::sort(names.begin(), names.end());
  std::erase(names, std::string(kLockFileName));
  for (const std::string& name : names) {
    if (!is_run_file(name)) {
      std::string message = "--keep " + keep + ": the folder holds ";
      message += name;
      message += ", which verify does not write; give an empty folder or a new one";
      return Status::Error(message);
    }
  }
  // An earlier run's results would pass for this run's if the engine wrote none.
  for (const std::string& name : names) {
    std::string path = keep;
    path += '/';
    path += name;
    ZOLV_RETURN_IF_ERROR(env_.RemoveFile(path));
  }
  path_ = keep;
  kept_ = true;
  return Status();
}

}  // namespace zolv
