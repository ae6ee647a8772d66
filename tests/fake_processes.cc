/*
 * Plays child processes without starting any: a program is a function installed under a name, and
 * it acts on a FakeChild that collects its output and moves the fake clock instead of sleeping.
 * FakeProcesses::Run queues jobs up to the worker limit, then plays the oldest from start to
 * finish, so the output of two jobs never interleaves. Holds, children and Run share one pending
 * stop signal, which is recorded only while a hold exists.
 */
#include "fake_processes.h"

#include <algorithm>
#include <deque>

namespace zolv {
namespace {

constexpr const char* kBin = "/usr/bin/";

}  // namespace

// Holds nest by count: the pending signal is forgotten only when the last one goes, so releasing
// an inner hold leaves it for the outer.
class FakeStopHold : public StopHold {
 public:
  explicit FakeStopHold(FakeProcesses& processes) : processes_(processes) { ++processes_.holds_; }
  ~FakeStopHold() override {
    if (--processes_.holds_ == 0) processes_.pending_stop_ = 0;
  }
  int Taken() override { return processes_.pending_stop_; }

 private:
  FakeProcesses& processes_;
};

FakeChild::FakeChild(FakeProcesses& processes, const ProcessJob& job, WritableFile* log)
    : processes_(processes), job_(job), log_(log), quiet_since_(processes.clock().Now()) {}

MemoryEnv& FakeChild::env() { return processes_.env(); }

std::string FakeChild::Path(const std::string& name) const {
  return job_.dir.empty() ? name : job_.dir + "/" + name;
}

Status FakeChild::Write(const std::string& name, std::string_view bytes) {
  if (stopped()) return Status();
  return write_file(env(), Path(name), bytes);
}

// With an on_line callback the text goes to it through lines_ and end_.out gets nothing.
void FakeChild::Hand(std::string_view text) {
  quiet_since_ = processes_.clock().Now();
  if (!job_.on_line) {
    end_.out += text;
    return;
  }
  lines_.Add(text, job_.on_line);
}

void FakeChild::Say(std::string_view text) {
  if (!stopped()) Hand(text);
}

void FakeChild::Complain(std::string_view text) {
  if (stopped()) return;
  // Merged errors count as output and restart the quiet second; text for the log or end_.err does
  // not.
  if (job_.merge_errors) {
    Hand(text);
  } else if (log_ != nullptr) {
    (void)log_->Append(text);
    (void)log_->Flush();
  } else {
    end_.err += text;
  }
}

// Advances in steps that end at each quiet second. Wait(2.5) straight after output calls on_quiet
// at 1 and 2 seconds, and the remaining half second counts towards the next call.
void FakeChild::Wait(double seconds) {
  FakeClock& clock = processes_.clock();
  double left = seconds;
  while (left > 0 && !stopped()) {
    if (!job_.on_quiet) {
      clock.Advance(left);
      return;
    }
    const double step = std::min(left, quiet_since_ + 1 - clock.Now());
    if (step > 0) {
      clock.Advance(step);
      left -= step;
    }
    if (clock.Now() >= quiet_since_ + 1) {
      quiet_since_ = clock.Now();
      job_.on_quiet();
    }
  }
}

void FakeChild::SignalParent(int sig) {
  if (processes_.Signal(sig) && job_.stoppable) end_.stopped_by = sig;
}

ProcessEnd FakeChild::Finish() {
  if (job_.on_line && !stopped()) lines_.End(job_.on_line);
  return end_;
}

void FakeProcesses::Install(const std::string& name, FakeProgram program) {
  programs_[name] = std::move(program);
}

Status FakeProcesses::FindProgram(const std::string& program, std::string* path) {
  if (programs_.count(program) == 0)
    return Status::Error("'" + program + "' was not found on PATH");
  *path = kBin + program;
  return Status();
}

Status FakeProcesses::OwnProgram(std::string* path) {
  *path = std::string(kBin) + "zolv";
  return Status();
}

std::unique_ptr<StopHold> FakeProcesses::HoldStops() {
  return std::make_unique<FakeStopHold>(*this);
}

bool FakeProcesses::Signal(int sig) {
  if (holds_ == 0) return false;
  // The first signal wins; later ones are still accepted but don't replace it.
  if (pending_stop_ == 0) pending_stop_ = sig;
  return true;
}

Status FakeProcesses::Run(const std::vector<ProcessJob>& jobs, int workers,
                          const std::function<void(std::size_t)>& started,
                          const std::function<Status(std::size_t, ProcessEnd&)>& ended) {
  // Checked for the whole list first, so a refusal starts no job.
  for (const ProcessJob& job : jobs) {
    if (job.stoppable && holds_ == 0) {
      return Status::Error("cannot start " + job.argv[0] + ": the stop signals are not held");
    }
  }
  Status first_error;
  const auto keep = [&first_error](Status s) {
    if (first_error.ok() && !s.ok()) first_error = std::move(s);
  };
  std::deque<std::size_t> running;
  std::map<std::size_t, std::unique_ptr<WritableFile>> logs;
  std::size_t next = 0;
  for (;;) {
    // The first error stops new starts, while jobs already queued still play and report. A worker
    // count below 1 is taken as 1, or nothing would be queued.
    while (first_error.ok() && next < jobs.size() &&
           static_cast<int>(running.size()) < std::max(workers, 1)) {
      const std::size_t k = next++;
      // After a stop, a waiting stoppable job is reported through ended without started being
      // called.
      if (jobs[k].stoppable && pending_stop_ != 0) {
        ProcessEnd end;
        end.stopped_by = pending_stop_;
        keep(ended(k, end));
        continue;
      }
      if (!jobs[k].error_log.empty()) {
        const Status st = env_.CreateFile(jobs[k].error_log, &logs[k]);
        if (!st.ok()) {
          keep(st);
          break;
        }
      }
      started(k);
      running.push_back(k);
    }
    if (running.empty()) break;
    // The oldest ends first: each is played whole as it ends.
    const std::size_t k = running.front();
    running.pop_front();
    const ProcessJob& job = jobs[k];
    played_.push_back(job.argv);
    std::string name = job.argv[0];
    // Accepts a bare name or a path as FindProgram gives it; a name with any other slash counts as
    // not found.
    if (name.starts_with(kBin)) name.erase(0, std::string_view(kBin).size());
    FakeChild child(*this, job, logs[k].get());
    const auto program = programs_.find(name);
    if (program == programs_.end() || name.find('/') != std::string::npos) {
      child.Complain("zolv: cannot run " + job.argv[0] + ": No such file or directory\n");
      child.Exit(127);
    } else {
      program->second(child);
    }
    ProcessEnd end = child.Finish();
    // Closed before ended is called, so the callback finds the log complete.
    if (logs[k]) keep(logs[k]->Close());
    keep(ended(k, end));
  }
  return first_error;
}

}  // namespace zolv
