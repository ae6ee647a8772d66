/*
 * Runs a separate program with its three standard streams on pipes and returns what it wrote as a
 * string. run_helper finds the program, starts it, sends all the input, gathers output and
 * messages until both pipes end, then waits for it and judges its exit status and the first bytes
 * of its output. The order guards against deadlock and depends on helpers reading their whole
 * input before writing. run_step_writer is a thin layer that turns a horn and its shell into
 * arguments.
 */
#include "cli/helper_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace zolv {
namespace {

// Shortest text that reads back as the same float.
std::string exact(float v) {
  char buf[32];
  // Nine significant digits are enough for any 32-bit float to read back unchanged: 0.1f is
  // written as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string helper_path(const std::string& name) {
  char self[4096];
  // readlink adds no terminating zero, so the string below is made from the length it returns.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return name;
  std::string dir(self, static_cast<std::size_t>(n));
  // Keeps the slash: "/opt/bin/zolv" becomes "/opt/bin/", to which the relative places are
  // appended.
  dir.resize(dir.rfind('/') + 1);
  for (const std::string& at : {name, "../libexec/zolv/" + name}) {
    std::string path = dir + at;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  // Neither place has a program that can be run. The installed path is returned all the same, so
  // that the caller's error can name it.
  return dir + "../libexec/zolv/" + name;
}

}  // namespace

Status run_helper(const std::string& name, const std::vector<std::string>& helper_args,
                  std::string_view input, std::string_view signature, std::string* output) {
  const std::string path = helper_path(name);
  if (access(path.c_str(), X_OK) != 0) {
    // scripts/start builds zolv alone, for a quick start.
    return Status::Error("the helper program " + path +
                         " is not there (it is built beside zolv: cmake --build --target " + name +
                         " in zolv's build folder)");
  }
  std::vector<std::string> args = {path};
  args.insert(args.end(), helper_args.begin(), helper_args.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // argv points into the strings of `args`, so `args` must not change or go away before the spawn.
  // The list has to end in a null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  // Close-on-exec keeps the pipes' original ends out of the helper. If it inherited the write end
  // of its own input, it would never see that input end. The copies made by dup2 below do stay
  // open in it.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    // The -1 set above marks the ends that were never opened.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) close(fd);
    }
    return Status::Error("cannot run " + path);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // zolv must drop the helper's ends: while it held a write end itself, reading that pipe would
  // never reach its end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  std::string message;
  output->clear();
  // The helpers read all their input before they write: it goes first. A
  // helper that ends without reading it is an error of its own, not a
  // SIGPIPE that ends zolv.
  const auto old_pipe = std::signal(SIGPIPE, SIG_IGN);
  // A write may take only part of the input, so `done` moves on by what was taken. If the helper
  // has gone, the write fails and the loop stops; the exit status then says what happened.
  for (std::size_t done = 0; spawned == 0 && done < input.size();) {
    const ssize_t n = write(in[1], input.data() + done, input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Closing the pipe is what tells the helper that its input is complete, so it must come before
  // the reading below.
  close(in[1]);
  std::signal(SIGPIPE, old_pipe);
  if (spawned == 0) {
    // Both pipes at once, so that neither fills while the other is read.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // In the same order as `fds`, so that one index serves both.
    std::string* into[2] = {output, &message};
    int open = 2;
    while (open > 0) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; ++i) {
        // poll skips a negative descriptor and leaves its revents at 0. A hang-up also sets
        // revents, and the read then returns what is left or 0 for the end.
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char buf[65536];
        const ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n > 0) {
          into[i]->append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          fds[i].fd = -1;
          --open;
        }
      }
    }
  }
  close(out[0]);
  close(err[0]);
  // Without a child there is nothing to wait for. posix_spawn returns the error number itself and
  // does not use errno for it.
  if (spawned != 0) {
    return Status::Error("cannot run " + path + ": " + std::strerror(spawned));
  }
  int status = 0;
  // Collects the child so that no zombie remains, trying again when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    // Exit status 0 is not enough: the output must also start with the mark of its kind. Otherwise
    // it is cleared so that the caller cannot write it out as a file.
    if (output->starts_with(signature)) return Status();
    const std::size_t n = output->size();
    output->clear();
    return Status::Error(name + " ended well but wrote no file of its kind (" + std::to_string(n) +
                         " bytes, not starting with " + std::string(signature) + ")");
  }
  while (!message.empty() && message.back() == '\n') message.pop_back();
  // Drops the helper's own name from its message: "zolv-pdf: bad input" becomes "bad input".
  const std::string prefix = name + ": ";
  if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
  if (message.empty()) message = name + " failed";
  // A helper ended by a signal has no exit status, so it counts as a plain error and not as a
  // usage error.
  return WIFEXITED(status) && WEXITSTATUS(status) == 2 ? Status::Usage(message)
                                                       : Status::Error(message);
}

Status run_step_writer(const HornGeometry& g, const ShellOptions& o, const std::string& description,
                       std::string* bytes) {
  // One argument carries the whole choice: "none", a standard flange's name, or the plate with its
  // margin and thickness, such as "plate,10,4". A standard flange wins over the plate if both are
  // set.
  std::string flange = "none";
  if (o.standard != nullptr) {
    flange = std::string(o.standard->name);
  } else if (o.flange) {
    flange = "plate," + exact(o.flange_margin) + "," + exact(o.flange_thickness);
  }
  // The arguments go by position, so their order is a contract with zolv-step. The input is empty
  // and its pipe is closed at once.
  return run_helper(
      "zolv-step",
      {"-", exact(g.a), exact(g.b), exact(g.aperture_h), exact(g.aperture_e), exact(g.flare_length),
       exact(g.guide_length), exact(o.wall), flange, description},
      "", "ISO-10303-21;", bytes);
}

}  // namespace zolv
