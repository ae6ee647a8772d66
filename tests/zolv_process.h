// zolv run as a process, for what only a process shows (the programs a
// person uses beside it, a real engine, a cluster's tasks): in a temporary
// folder of its own, removed with the object.
#ifndef ZOLV_TESTS_ZOLV_PROCESS_H_
#define ZOLV_TESTS_ZOLV_PROCESS_H_

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "read_file.h"

namespace zolv {

class ZolvFolder {
 public:
  // /tmp/<prefix>XXXXXX.
  explicit ZolvFolder(const std::string& prefix) {
    std::string name = "/tmp/" + prefix + "XXXXXX";
    if (mkdtemp(name.data()) != nullptr) dir_ = name;
  }
  ZolvFolder(const ZolvFolder&) = delete;
  ZolvFolder& operator=(const ZolvFolder&) = delete;
  ~ZolvFolder() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  const std::string& dir() const { return dir_; }

  // `zolv ARGS` (a shell's words) in the folder, `env` (NAME=value ...)
  // before it, its standard input /dev/null, its output in the folder's file
  // `out` and its errors in its file stderr; its exit status, -1 if it did not
  // exit.
  int Zolv(const std::string& args, const std::string& env = "",
           const std::string& out = "stdout") const {
    return Shell(env + " '" ZOLV_EXECUTABLE "' " + args + " >'" + out + "' 2>stderr </dev/null");
  }
  // A shell's command line run in the folder; its exit status as Zolv's.
  int Shell(const std::string& command) const {
    const int status = std::system(("cd '" + dir_ + "' && " + command).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string File(const std::string& name) const { return read_file(dir_ + "/" + name); }

 private:
  std::string dir_;
};

}  // namespace zolv

#endif  // ZOLV_TESTS_ZOLV_PROCESS_H_
