/*
 * Joins a relative path to the working directory as plain text: "runs" in /data gives
 * "/data/runs", and dots or links stay as spelt.
 */
#include "sweep/absolute_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zolv {

Status absolute_path(const std::string& path, std::string* absolute) {
  if (!path.empty() && path[0] == '/') {
    *absolute = path;
    return Status();
  }
  char buf[4096];
  if (::getcwd(buf, sizeof buf) == nullptr) {
    return Status::Error(std::string("the working directory: ") + std::strerror(errno));
  }
  *absolute = std::string(buf) + "/" + path;
  return Status();
}

}  // namespace zolv
