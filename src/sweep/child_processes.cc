/*
 * Runs commands as child processes, a limited number at a time, and gathers their output through
 * pipes from a single thread. Each round starts children while there is room, polls the pipes of
 * all running ones, reads what came, and reaps a child once both its streams have ended. The first
 * error stops new starts, but children already running are still read to their end and reported
 * before that error is returned.
 */
#include "sweep/child_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace zolv {
namespace {

// A descriptor of -1 marks a stream that is closed; the child is ready to be reaped when both are.
// Without a log, its error text collects in `end.err`.
struct RunningChild {
  std::size_t index = 0;
  pid_t pid = -1;
  int out_fd = -1;
  int err_fd = -1;
  std::unique_ptr<WritableFile> log;
  ChildEnd end;
};

void write_text(int fd, const std::string& text) {
  const ssize_t n = ::write(fd, text.data(), text.size());
  (void)n;
}

// Forks and execs `job` with the pipes' write ends as its output and error.
Status start_child(const ChildJob& job, RunningChild* child) {
  // Close-on-exec keeps these pipes out of other children, whose copies of a write end would hold
  // back the end of the stream. The dup2 copies below do not inherit the flag.
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return Status::Error(std::string("pipe: ") + strerror(errno));
  if (::pipe2(err, O_CLOEXEC) != 0) {
    const int e = errno;
    ::close(out[0]);
    ::close(out[1]);
    return Status::Error(std::string("pipe: ") + strerror(e));
  }
  std::vector<char*> argv;
  for (const std::string& a : job.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no signal would come; a changed parent pid
    // reveals that.
    if (::getppid() != parent) ::_exit(127);
    const int null = ::open("/dev/null", O_RDONLY);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) {
      ::_exit(127);
    }
    ::execvp(argv[0], argv.data());
    // Reached only when exec failed. The parent has already counted the child as started, so the
    // reason travels through the error pipe and the end is an ordinary exit status 127.
    write_text(2, "zolv: cannot run " + job.argv[0] + ": " + strerror(errno) + "\n");
    ::_exit(127);
  }
  // The parent must give up its write ends, or its reads would never see the end of a stream.
  // errno is saved first because close may change it.
  const int fork_error = errno;
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(out[0]);
    ::close(err[0]);
    return Status::Error("cannot start " + job.argv[0] + ": " + strerror(fork_error));
  }
  child->pid = pid;
  child->out_fd = out[0];
  child->err_fd = err[0];
  return Status();
}

// Reads what is there; false at the end of the stream or on an error.
bool drain(int fd, std::string* into) {
  // One successful read per call: the pipe blocks, so a second read could hang once it is empty.
  // Anything beyond 65536 bytes waits for the next poll.
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into->append(buf, static_cast<std::size_t>(n));
    return true;
  }
}

void wait_for(RunningChild* c) {
  int status = 0;
  while (::waitpid(c->pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    c->end.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    c->end.killed_by = WTERMSIG(status);
  }
}

}  // namespace

std::string describe_end(const ChildEnd& end) {
  if (end.killed_by != 0) return "killed by signal " + std::to_string(end.killed_by);
  return "exit status " + std::to_string(end.exit_code);
}

// `started` and `ended` run on the calling thread with the job's index. Children are reported as
// they finish, not in job order, and an error from `ended` also stops new starts.
Status run_children(Env& env, const std::vector<ChildJob>& jobs, int workers,
                    const std::function<void(std::size_t)>& started,
                    const std::function<Status(std::size_t, ChildEnd&)>& ended) {
  Status first_error;
  const auto keep = [&first_error](Status s) {
    if (first_error.ok() && !s.ok()) first_error = std::move(s);
  };
  std::vector<std::unique_ptr<RunningChild>> running;
  std::size_t next = 0;
  for (;;) {
    // With 5 jobs and 2 workers, jobs 0 and 1 start and job 2 waits until one of them ends. A
    // count below 1 is taken as 1, so the jobs still run.
    while (first_error.ok() && next < jobs.size() &&
           static_cast<int>(running.size()) < std::max(workers, 1)) {
      auto child = std::make_unique<RunningChild>();
      child->index = next;
      const ChildJob& job = jobs[next++];
      if (!job.log_path.empty()) {
        const Status st = env.CreateFile(job.log_path, &child->log);
        if (!st.ok()) {
          keep(st);
          break;
        }
      }
      const Status st = start_child(job, child.get());
      if (!st.ok()) {
        keep(st);
        break;
      }
      started(child->index);
      running.push_back(std::move(child));
    }
    if (running.empty()) break;
    std::vector<pollfd> fds;
    for (const auto& c : running) {
      for (int fd : {c->out_fd, c->err_fd}) {
        if (fd >= 0) fds.push_back({fd, POLLIN, 0});
      }
    }
    // An interrupted poll leaves every revents at 0, so the pass below reads nothing and the loop
    // polls again.
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
      keep(Status::Error(std::string("poll: ") + strerror(errno)));
    }
    for (auto it = running.begin(); it != running.end();) {
      RunningChild& c = **it;
      for (const pollfd& p : fds) {
        // Any event counts, not just POLLIN: a hang-up also has to reach drain, which then finds
        // the end of the stream.
        if (p.revents == 0) continue;
        if (p.fd == c.out_fd && !drain(c.out_fd, &c.end.out)) {
          ::close(c.out_fd);
          c.out_fd = -1;
        } else if (p.fd == c.err_fd) {
          std::string chunk;
          const bool more = drain(c.err_fd, &chunk);
          if (c.log) {
            if (!chunk.empty()) {
              // A failed log write is kept as an error, but reading goes on so that the child does
              // not block on a full pipe.
              keep(c.log->Append(chunk));
              keep(c.log->Flush());
            }
          } else {
            c.end.err += chunk;
          }
          if (!more) {
            ::close(c.err_fd);
            c.err_fd = -1;
          }
        }
      }
      if (c.out_fd >= 0 || c.err_fd >= 0) {
        ++it;
        continue;
      }
      // The exit status is filled in and the log closed before `ended` sees them.
      wait_for(&c);
      if (c.log) keep(c.log->Close());
      keep(ended(c.index, c.end));
      it = running.erase(it);
    }
  }
  return first_error;
}

Status own_program(std::string* path) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return Status::Error(std::string("/proc/self/exe: ") + strerror(errno));
  // readlink adds no terminating null, so the length comes from n.
  path->assign(buf, static_cast<std::size_t>(n));
  return Status();
}

// Joins text only: `a/../b` in /w becomes /w/a/../b, and the path need not exist.
Status absolute_path(const std::string& path, std::string* absolute) {
  if (!path.empty() && path[0] == '/') {
    *absolute = path;
    return Status();
  }
  char buf[4096];
  if (::getcwd(buf, sizeof buf) == nullptr) {
    return Status::Error(std::string("the working directory: ") + strerror(errno));
  }
  *absolute = std::string(buf) + "/" + path;
  return Status();
}

}  // namespace zolv
