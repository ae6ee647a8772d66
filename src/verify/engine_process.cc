#include "verify/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace zolv {
namespace {

sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
  return set;
}

// Ends the child's group: SIGTERM, then SIGKILL if it has not gone in time.
int stop_child(pid_t pid) {
  kill(-pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      kill(-pid, SIGKILL);  // any grandchild left in the group
      return status;
    }
    usleep(20000);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, &status, 0);
  return status;
}

}  // namespace

StopSignals::StopSignals() {
  const sigset_t set = stop_signals();
  pthread_sigmask(SIG_BLOCK, &set, &old_mask_);
  fd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

StopSignals::~StopSignals() {
  Taken();
  if (fd_ >= 0) close(fd_);
  pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
}

int StopSignals::Taken() {
  const sigset_t set = stop_signals();
  const timespec now = {0, 0};
  int sig;
  while ((sig = sigtimedwait(&set, nullptr, &now)) > 0) {
    if (taken_ == 0) taken_ = sig;
  }
  return taken_;
}

Status find_program(const std::string& program, std::string* path) {
  const char* env = std::getenv("PATH");
  const std::string dirs = env ? env : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // An empty entry is the working directory.
    std::string candidate = end > start ? dirs.substr(start, end - start) : std::string(".");
    candidate.append("/").append(program);
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      *path = candidate;
      return Status();
    }
    start = end + 1;
  }
  std::string message = "'";
  message.append(program).append(
      "' was not found on PATH; the full-wave check needs openEMS (Debian package openems)");
  return Status::Error(message);
}

Status run_engine(const std::string& path, const std::vector<std::string>& args,
                  const std::string& dir, StopSignals& stops,
                  const std::function<void(std::string_view)>& on_line, EngineRunResult* result,
                  const std::function<void()>& on_quiet) {
  *result = EngineRunResult();
  if ((result->stopped_by = stops.Taken()) != 0) return Status();
  int pipe_fd[2];
  if (stops.fd() < 0 || pipe2(pipe_fd, O_CLOEXEC) != 0) {
    return Status::Error(std::string("cannot set up the engine run: ") + std::strerror(errno));
  }
  std::vector<std::string> argv_text = {path};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argv_text.size() + 1);
  for (std::string& s : argv_text) argv.push_back(s.data());
  argv.push_back(nullptr);

  const sigset_t held = stop_signals();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Own process group, so a Ctrl-C on the terminal reaches the parent only;
    // and the child goes with the parent if the parent dies outright.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    signal(SIGPIPE, SIG_DFL);  // the caller may ignore it; the engine should not
    dup2(pipe_fd[1], 1);
    dup2(pipe_fd[1], 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(pipe_fd[1]);
  if (pid < 0) {
    close(pipe_fd[0]);
    return Status::Error(std::string("cannot start ") + path + ": " + std::strerror(errno));
  }
  setpgid(pid, pid);

  std::string pending;
  bool open = true;
  int status = 0;
  bool reaped = false;
  while (open) {
    pollfd fds[2] = {{pipe_fd[0], POLLIN, 0}, {stops.fd(), POLLIN, 0}};
    constexpr int kQuietMs = 1000;
    const int ready = poll(fds, 2, on_quiet ? kQuietMs : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready == 0) {
      on_quiet();
      continue;
    }
    if ((fds[1].revents & POLLIN) && (result->stopped_by = stops.Taken()) != 0) {
      status = stop_child(pid);
      reaped = true;
      break;
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buf[4096];
      const ssize_t n = read(pipe_fd[0], buf, sizeof buf);
      if (n <= 0) {
        open = false;
      } else {
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find_first_of("\n\r")) != std::string::npos) {
          if (nl > 0) on_line(std::string_view(pending).substr(0, nl));
          pending.erase(0, nl + 1);
        }
      }
    }
  }
  if (!pending.empty() && result->stopped_by == 0) on_line(pending);
  if (!reaped) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child's own children, if it left any in its group.
    kill(-pid, SIGKILL);
  }
  close(pipe_fd[0]);
  if (WIFEXITED(status)) result->exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result->killed_by = WTERMSIG(status);
  return Status();
}

}  // namespace zolv
