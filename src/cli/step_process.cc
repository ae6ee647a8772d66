/*
 * Runs the helper program for one horn and returns its standard output as the bytes of the file.
 * run_step_writer finds the program, turns the geometry and shell options into text arguments,
 * starts it with a pipe on each of its two output streams, drains both, and only then waits for it
 * to end. The exit status decides between success, a usage error and a failure, with the error
 * stream as the message.
 */
#include "cli/step_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace zolv {
namespace {

// Shortest text that reads back as the same float.
std::string exact(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string helper_path() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "zolv-step";
  std::string dir(self, static_cast<std::size_t>(n));
  // Keeps the folder with its slash: /usr/bin/zolv leaves /usr/bin/, and the helper is tried as
  // /usr/bin/zolv-step first.
  dir.resize(dir.rfind('/') + 1);
  for (const char* at : {"zolv-step", "../libexec/zolv/zolv-step"}) {
    const std::string path = dir + at;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return dir + "../libexec/zolv/zolv-step";
}

}  // namespace

Status run_step_writer(const HornGeometry& g, const ShellOptions& o, const std::string& description,
                       std::string* bytes) {
  const std::string path = helper_path();
  if (access(path.c_str(), X_OK) != 0) {
    return Status::Error("the STEP writer " + path +
                         " is not there (it is built with OpenCASCADE, beside zolv)");
  }
  // A standard flange wins over a plain plate. A plate with margin 10 and thickness 3 becomes
  // "plate,10,3".
  std::string flange = "none";
  if (o.standard != nullptr) {
    flange = std::string(o.standard->name);
  } else if (o.flange) {
    flange = "plate," + exact(o.flange_margin) + "," + exact(o.flange_thickness);
  }
  std::vector<std::string> args = {path,
                                   "-",
                                   exact(g.a),
                                   exact(g.b),
                                   exact(g.aperture_h),
                                   exact(g.aperture_e),
                                   exact(g.flare_length),
                                   exact(g.guide_length),
                                   exact(o.wall),
                                   flange,
                                   description};
  // argv points into the strings of args, so args must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return Status::Error("cannot run the STEP writer");
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return Status::Error("cannot run the STEP writer");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Unless the parent gives up its write ends, the reads below would never see the end of either
  // stream.
  close(out[1]);
  close(err[1]);
  std::string message;
  bytes->clear();
  if (spawned == 0) {
    // Both pipes at once, so that neither fills while the other is read.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {bytes, &message};
    int open = 2;
    while (open > 0) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char buf[65536];
        const ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n > 0) {
          into[i]->append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          // poll skips a negative descriptor; the pipe end itself stays open in out or err and is
          // closed below.
          fds[i].fd = -1;
          --open;
        }
      }
    }
  }
  // Closed before waitpid: if the loop ended early, a helper still writing gets an error or a
  // signal instead of blocking on a full pipe, which would leave the wait without end.
  close(out[0]);
  close(err[0]);
  if (spawned != 0) {
    return Status::Error("cannot run the STEP writer " + path + ": " + std::strerror(spawned));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Status();
  while (!message.empty() && message.back() == '\n') message.pop_back();
  const std::string prefix = "zolv-step: ";
  // run_command puts "zolv: " before the message, so the helper's own prefix is removed.
  if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
  if (message.empty()) message = "the STEP writer failed";
  // The helper's exit status 2 stays a usage error, so zolv exits with 2 as well; other codes and
  // a death by signal become failures.
  return WIFEXITED(status) && WEXITSTATUS(status) == 2 ? Status::Usage(message)
                                                       : Status::Error(message);
}

}  // namespace zolv
