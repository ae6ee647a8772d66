/*
 * Runs child processes side by side from the calling thread, around one poll. Run starts jobs up
 * to the number of workers; Step then waits for the pipes, a stop signal or a quiet second and
 * hands on what came. A child is finished once its output and error pipes are both closed, and
 * only then is it reaped and its end given to the caller. The first error is kept and prevents
 * further starts, while the children already running are still waited for. Stoppable jobs need a
 * live hold from HoldStops before Run is called.
 */
#include "base/posix_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "base/stop_signals.h"

namespace zolv {
namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// How long a child may give no output before on_quiet is called, and the time between repeated
// calls.
constexpr auto kQuiet = std::chrono::seconds(1);
// How long a stopped child's group has after SIGTERM before SIGKILL.
constexpr auto kStopGrace = std::chrono::seconds(5);
// Without a signalfd the hold is looked at this often while a child runs.
constexpr int kStopLookMs = 100;

std::string errno_text(int error) { return std::strerror(error); }

// Leaves -1 behind, so a second call does nothing and -1 can be read everywhere as a closed
// stream.
void close_fd(int* fd) {
  if (*fd >= 0) ::close(*fd);
  *fd = -1;
}

// Blocks the stop signals in the calling thread while it lives, so that they stay pending until
// Taken collects them. Holds nest: *live_ is the newest one and goes back to the one before, so
// they must end in the reverse order of their making. The destructor writes through live_, so the
// runner must outlive its holds.
class PosixStopHold : public StopHold {
 public:
  explicit PosixStopHold(PosixStopHold** live) : live_(live), previous_(*live) {
    const sigset_t set = stop_signal_set();
    ::pthread_sigmask(SIG_BLOCK, &set, &old_mask_);
    fd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    *live_ = this;
  }
  ~PosixStopHold() override {
    // Pending signals are collected before the old mask returns; otherwise one could be delivered
    // the moment it is unblocked.
    Taken();
    if (fd_ >= 0) ::close(fd_);
    ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    *live_ = previous_;
  }

  // Collects every waiting stop signal without blocking and remembers the first one, so later
  // calls keep giving the same answer.
  int Taken() override {
    const sigset_t set = stop_signal_set();
    const timespec now = {0, 0};
    int sig;
    // Taking a signal here also ends the readiness of the signalfd, which is only polled and never
    // read.
    while ((sig = ::sigtimedwait(&set, nullptr, &now)) > 0) {
      if (taken_ == 0) taken_ = sig;
    }
    return taken_;
  }
  // Readable when a stop signal waits to be taken; -1 without a signalfd.
  int fd() const { return fd_; }

 private:
  PosixStopHold** live_;
  PosixStopHold* previous_;
  sigset_t old_mask_;
  int fd_ = -1;
  int taken_ = 0;
};

// One started job and its streams. The job pointer refers into the vector given to Run, and a
// descriptor of -1 is a stream that is closed or was never opened.
struct Child {
  std::size_t index = 0;
  const ProcessJob* job = nullptr;
  pid_t pid = -1;
  int in_fd = -1, out_fd = -1, err_fd = -1;
  std::size_t written = 0;  // of the input
  std::unique_ptr<WritableFile> log;
  OutputLines lines;
  // The time of the last output or on_quiet call; errors on their own pipe do not count as output.
  SteadyTime quiet_since;
  // Set when a stop has already waited for the child, since a pid can be waited for only once.
  bool reaped = false;
  int status = 0;
  ProcessEnd end;
};

// Forks and execs `job`, its streams on new pipes.
Status start_child(const ProcessJob& job, Child* c) {
  // Pipes that are not needed stay at -1: without input the child reads /dev/null, and merged
  // errors share the output pipe.
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  const auto close_all = [&] {
    for (int* fd : {&in[0], &in[1], &out[0], &out[1], &err[0], &err[1]}) close_fd(fd);
  };
  // Close-on-exec keeps these ends out of other children; one that inherited a write end would
  // hold back the end of this child's stream. The copies that dup2 makes do not carry the flag.
  const bool piped = ::pipe2(out, O_CLOEXEC) == 0 &&
                     (job.input.empty() || ::pipe2(in, O_CLOEXEC) == 0) &&
                     (job.merge_errors || ::pipe2(err, O_CLOEXEC) == 0);
  if (!piped) {
    // Saved first, because closing the pipes may change errno.
    const int error = errno;
    close_all();
    return Status::Error("cannot start " + job.argv[0] + ": " + errno_text(error));
  }
  // execvp wants pointers to writable characters, so the arguments are copied; argv points into
  // args, which must not change after this.
  std::vector<std::string> args = job.argv;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Everything the child says is made before the fork: it only writes.
  const std::string cannot_run = "zolv: cannot run " + job.argv[0] + ": ";
  const sigset_t held = stop_signal_set();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A stoppable child's own group, so that a Ctrl-C on the terminal reaches
    // the parent only; and any child goes with the parent if it dies outright.
    if (job.stoppable) ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before the prctl call sends no signal any more, so the child checks that
    // it still has the same parent.
    if (::getppid() != parent) ::_exit(127);
    ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
    ::signal(SIGPIPE, SIG_DFL);  // the parent may ignore it; the child should not
    const int input = in[0] >= 0 ? in[0] : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(out[1], 1) < 0 ||
        ::dup2(job.merge_errors ? out[1] : err[1], 2) < 0) {
      ::_exit(127);
    }
    // execvp returns only when it fails, so whatever follows handles a failed chdir or exec, with
    // the reason in errno.
    if (job.dir.empty() || ::chdir(job.dir.c_str()) == 0) ::execvp(argv[0], argv.data());
    const char* why = std::strerror(errno);
    ssize_t said = ::write(2, cannot_run.data(), cannot_run.size());
    said = ::write(2, why, std::strlen(why));
    said = ::write(2, "\n", 1);
    (void)said;
    ::_exit(127);
  }
  const int fork_error = errno;
  // The parent must give up its copies of the write ends, or its own reads would never come to the
  // end of the stream.
  close_fd(&in[0]);
  close_fd(&out[1]);
  close_fd(&err[1]);
  if (pid < 0) {
    close_all();
    return Status::Error("cannot start " + job.argv[0] + ": " + errno_text(fork_error));
  }
  // Done on both sides of the fork, so the group exists whichever process runs first.
  if (job.stoppable) ::setpgid(pid, pid);
  // A blocking write could wait for a child that is itself waiting for its output to be read.
  if (in[1] >= 0) ::fcntl(in[1], F_SETFL, ::fcntl(in[1], F_GETFL) | O_NONBLOCK);
  c->pid = pid;
  c->in_fd = in[1];
  c->out_fd = out[0];
  c->err_fd = err[0];
  return Status();
}

// Ends the child's group: SIGTERM, then SIGKILL if it has not gone in time;
// its wait status.
int stop_child(pid_t pid) {
  ::kill(-pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
  int status = 0;
  // Looks every 20 ms, so a child that obeys SIGTERM does not cost the whole grace time.
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ::kill(-pid, SIGKILL);  // any grandchild left in the group
      return status;
    }
    ::usleep(20000);
  }
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// What is there to read of `fd`, appended; false at the end of the stream or
// on an error.
bool drain(int fd, std::string* into) {
  char buf[65536];
  for (;;) {
    // One read for each call: the pipe is blocking, so a second read could hang. Whatever is left
    // makes the next poll return at once.
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    if (n <= 0) return false;
    into->append(buf, static_cast<std::size_t>(n));
    return true;
  }
}

// Writes until the pipe is full or the input is used up. A full pipe stays open, and the next call
// goes on from `written`; otherwise the pipe is closed, which tells the child that its input has
// ended.
void feed_input(Child& c) {
  const std::string& input = c.job->input;
  while (c.written < input.size()) {
    const ssize_t n = ::write(c.in_fd, input.data() + c.written, input.size() - c.written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    // A child that ends without reading all of it has said so in its end.
    if (n <= 0) break;
    c.written += static_cast<std::size_t>(n);
  }
  close_fd(&c.in_fd);
}

// Output goes either to on_line or into end.out. At the end of the stream the pipe is closed, and
// a last line without a line end is still handed over.
void read_output(Child& c) {
  std::string chunk;
  const bool more = drain(c.out_fd, &chunk);
  if (c.job->on_line) {
    c.lines.Add(chunk, c.job->on_line);
  } else {
    c.end.out += chunk;
  }
  if (more) return;
  close_fd(&c.out_fd);
  if (c.job->on_line) c.lines.End(c.job->on_line);
}

// With a log the errors go there instead of into end.err, flushed chunk by chunk. Once `logged`
// holds an error nothing more is logged, but the pipe is still emptied so that the child does not
// block on it.
void read_errors(Child& c, Status* logged) {
  std::string chunk;
  const bool more = drain(c.err_fd, &chunk);
  if (!c.log) {
    c.end.err += chunk;
  } else if (!chunk.empty() && logged->ok()) {
    *logged = c.log->Append(chunk);
    if (logged->ok()) *logged = c.log->Flush();
  }
  if (!more) close_fd(&c.err_fd);
}

// The input is closed before the wait, so a child still reading it sees its end instead of keeping
// both sides waiting.
void reap(Child& c) {
  close_fd(&c.in_fd);
  if (!c.reaped) {
    while (::waitpid(c.pid, &c.status, 0) < 0 && errno == EINTR) {
    }
    // The child's own children, if it left any in its group.
    if (c.job->stoppable) ::kill(-c.pid, SIGKILL);
  }
  if (WIFEXITED(c.status)) c.end.exit_code = WEXITSTATUS(c.status);
  if (WIFSIGNALED(c.status)) c.end.killed_by = WTERMSIG(c.status);
}

// The child's input is written into a pipe whose reader may have gone: a
// failed write, not a SIGPIPE that ends the program.
class PipeSignalIgnored {
 public:
  // The signal's handling belongs to the whole process, so it is changed only if some job has
  // input, and put back when Run returns.
  explicit PipeSignalIgnored(bool ignore) : ignore_(ignore) {
    if (ignore_) old_ = std::signal(SIGPIPE, SIG_IGN);
  }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;
  ~PipeSignalIgnored() {
    if (ignore_) std::signal(SIGPIPE, old_);
  }

 private:
  bool ignore_;
  void (*old_)(int) = SIG_DFL;
};

class PosixProcesses : public ProcessRunner {
 public:
  explicit PosixProcesses(Env& env) : env_(env) {}

  // Takes the first entry of PATH that holds a regular file this process may execute.
  Status FindProgram(const std::string& program, std::string* path) override {
    const char* env = std::getenv("PATH");
    const std::string dirs = env ? env : "/usr/bin:/bin";
    std::size_t start = 0;
    // Reaching the length itself lets an empty last entry count: for "/bin:" the second round
    // starts at 5 and tries the working directory.
    while (start <= dirs.size()) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      // An empty entry is the working directory.
      std::string candidate = end > start ? dirs.substr(start, end - start) : std::string(".");
      candidate.append("/").append(program);
      struct stat st {};
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0) {
        *path = candidate;
        return Status();
      }
      start = end + 1;
    }
    return Status::Error("'" + program + "' was not found on PATH");
  }

  Status OwnProgram(std::string* path) override {
    char buf[4096];
    // readlink adds no terminating zero, so the length comes from its result.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return Status::Error("/proc/self/exe: " + errno_text(errno));
    path->assign(buf, static_cast<std::size_t>(n));
    return Status();
  }

  std::unique_ptr<StopHold> HoldStops() override { return std::make_unique<PosixStopHold>(&hold_); }

  Status Run(const std::vector<ProcessJob>& jobs, int workers,
             const std::function<void(std::size_t)>& started,
             const std::function<Status(std::size_t, ProcessEnd&)>& ended) override;

 private:
  // Waits for what the running children do next, and hands on what they did.
  void Step(std::vector<std::unique_ptr<Child>>& running, Status* first_error);

  Env& env_;
  // Set and put back by the holds themselves through the pointer from HoldStops; null means that
  // the signals are not held.
  PosixStopHold* hold_ = nullptr;
};

Status PosixProcesses::Run(const std::vector<ProcessJob>& jobs, int workers,
                           const std::function<void(std::size_t)>& started,
                           const std::function<Status(std::size_t, ProcessEnd&)>& ended) {
  bool any_input = false;
  // Every job is checked before the first one starts, so this error leaves nothing running.
  for (const ProcessJob& job : jobs) {
    if (job.stoppable && hold_ == nullptr) {
      return Status::Error("cannot start " + job.argv[0] + ": the stop signals are not held");
    }
    any_input = any_input || !job.input.empty();
  }
  const PipeSignalIgnored pipe_signal(any_input);
  Status first_error;
  const auto keep = [&first_error](Status s) {
    if (first_error.ok() && !s.ok()) first_error = std::move(s);
  };
  std::vector<std::unique_ptr<Child>> running;
  std::size_t next = 0;
  for (;;) {
    // Fewer than one worker counts as one; with none the loop would end without running the jobs.
    while (first_error.ok() && next < jobs.size() &&
           static_cast<int>(running.size()) < std::max(workers, 1)) {
      const std::size_t k = next++;
      const ProcessJob& job = jobs[k];
      // After a stop, the remaining stoppable jobs get their `ended` call with the signal, but no
      // `started` call.
      if (job.stoppable && hold_->Taken() != 0) {
        ProcessEnd end;
        end.stopped_by = hold_->Taken();
        keep(ended(k, end));
        continue;
      }
      auto child = std::make_unique<Child>();
      child->index = k;
      child->job = &job;
      // The log is opened before the fork, so a failure here leaves no child behind.
      if (!job.error_log.empty()) {
        const Status st = env_.CreateFile(job.error_log, &child->log);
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
      child->quiet_since = std::chrono::steady_clock::now();
      started(k);
      running.push_back(std::move(child));
    }
    // Nothing runs after the starts, so either the jobs are used up or an error has ended them.
    if (running.empty()) break;
    Step(running, &first_error);
    for (auto it = running.begin(); it != running.end();) {
      Child& c = **it;
      if (c.out_fd >= 0 || c.err_fd >= 0) {
        ++it;
        continue;
      }
      reap(c);
      // Closed before `ended` is called, so the caller finds the log complete.
      if (c.log) keep(c.log->Close());
      keep(ended(c.index, c.end));
      it = running.erase(it);
    }
  }
  return first_error;
}

void PosixProcesses::Step(std::vector<std::unique_ptr<Child>>& running, Status* first_error) {
  std::vector<pollfd> fds;
  std::vector<Child*> owner;
  bool stoppable = false;
  auto quiet_deadline = SteadyTime::max();
  for (const auto& c : running) {
    stoppable = stoppable || c->job->stoppable;
    if (c->job->on_quiet) quiet_deadline = std::min(quiet_deadline, c->quiet_since + kQuiet);
    for (const auto& [fd, events] : {std::pair{c->in_fd, POLLOUT}, std::pair{c->out_fd, POLLIN},
                                     std::pair{c->err_fd, POLLIN}}) {
      if (fd < 0) continue;
      fds.push_back({fd, static_cast<short>(events), 0});
      owner.push_back(c.get());
    }
  }
  const bool looks_at_stops = stoppable && hold_ != nullptr;
  // Added last and without an owner, so that fds and owner keep the same indices and the loop over
  // owner leaves it out.
  if (looks_at_stops && hold_->fd() >= 0) fds.push_back({hold_->fd(), POLLIN, 0});
  int timeout_ms = -1;
  if (quiet_deadline != SteadyTime::max()) {
    // Rounded up, so that poll does not wake just before the deadline and spin: 0.4 ms left
    // becomes 1 ms, and a deadline already past becomes 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        quiet_deadline - std::chrono::steady_clock::now());
    timeout_ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  if (looks_at_stops && hold_->fd() < 0) {
    timeout_ms = timeout_ms < 0 ? kStopLookMs : std::min(timeout_ms, kStopLookMs);
  }
  if (::poll(fds.data(), fds.size(), timeout_ms) < 0 && errno != EINTR) {
    // Nothing more can be read: the children are waited for as they are.
    if (first_error->ok()) *first_error = Status::Error("poll: " + errno_text(errno));
    for (const auto& c : running) {
      for (int* fd : {&c->in_fd, &c->out_fd, &c->err_fd}) close_fd(fd);
    }
    return;
  }
  if (looks_at_stops && hold_->Taken() != 0) {
    for (const auto& c : running) {
      if (!c->job->stoppable) continue;
      c->status = stop_child(c->pid);
      c->reaped = true;
      c->end.stopped_by = hold_->Taken();
      // With its pipes closed, Run finishes this child in the same round.
      for (int* fd : {&c->in_fd, &c->out_fd, &c->err_fd}) close_fd(fd);
    }
  }
  const SteadyTime now = std::chrono::steady_clock::now();
  for (std::size_t k = 0; k < owner.size(); ++k) {
    Child& c = *owner[k];
    if (fds[k].revents == 0) continue;
    // Streams closed by a stop are -1 by now, so their old entries match none of the three and are
    // passed over.
    if (fds[k].fd == c.in_fd) {
      feed_input(c);
    } else if (fds[k].fd == c.out_fd) {
      c.quiet_since = now;
      read_output(c);
    } else if (fds[k].fd == c.err_fd) {
      read_errors(c, first_error);
    }
  }
  for (const auto& c : running) {
    if (!c->job->on_quiet || c->out_fd < 0 || now < c->quiet_since + kQuiet) continue;
    // Starts the next second from here, so a child that stays silent is reported once a second and
    // not on every pass.
    c->quiet_since = now;
    c->job->on_quiet();
  }
}

}  // namespace

std::unique_ptr<ProcessRunner> posix_processes(Env& env) {
  return std::make_unique<PosixProcesses>(env);
}

}  // namespace zolv
