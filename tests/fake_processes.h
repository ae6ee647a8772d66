// The test double of the process runner: each program is a function played
// in-process, in the order the jobs would end, on the test's in-memory files
// and clock. It writes into its working folder what the real program would,
// says its lines, lets time pass and ends as the real one would; a stop
// signal sent while it runs ends it as the runner ends a real one.
#ifndef ZOLV_TESTS_FAKE_PROCESSES_H_
#define ZOLV_TESTS_FAKE_PROCESSES_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/process.h"
#include "fake_clock.h"
#include "memory_env.h"

namespace zolv {

class FakeProcesses;

// A program being played.
class FakeChild {
 public:
  FakeChild(FakeProcesses& processes, const ProcessJob& job, WritableFile* log);

  const ProcessJob& job() const { return job_; }
  MemoryEnv& env();
  // A file of its working folder.
  std::string Path(const std::string& name) const;
  Status Write(const std::string& name, std::string_view bytes);

  // Its standard output and error, as it writes them.
  void Say(std::string_view text);
  void Complain(std::string_view text);
  // Time passes without a word; the runner hears each quiet second.
  void Wait(double seconds);
  void Exit(int code) { end_.exit_code = code; }
  void Kill(int sig) { end_.killed_by = sig; }
  // `sig` reaches the program that runs this child, as kill(1) would send it.
  void SignalParent(int sig);
  // A stop signal has ended it: it says and writes nothing more.
  bool stopped() const { return end_.stopped_by != 0; }

  // The end, its last line handed on.
  ProcessEnd Finish();

 private:
  void Hand(std::string_view text);

  FakeProcesses& processes_;
  const ProcessJob& job_;
  WritableFile* log_;
  OutputLines lines_;
  double quiet_since_ = 0;
  ProcessEnd end_;
};

using FakeProgram = std::function<void(FakeChild&)>;

class FakeProcesses : public ProcessRunner {
 public:
  // The programs read and write `env`; time passes on `clock`.
  FakeProcesses(MemoryEnv& env, FakeClock& clock) : env_(env), clock_(clock) {}

  // `program` as `name`, found on PATH as /usr/bin/<name>; "zolv" is the
  // running program itself.
  void Install(const std::string& name, FakeProgram program);

  Status FindProgram(const std::string& program, std::string* path) override;
  Status OwnProgram(std::string* path) override;
  std::unique_ptr<StopHold> HoldStops() override;
  Status Run(const std::vector<ProcessJob>& jobs, int workers,
             const std::function<void(std::size_t)>& started,
             const std::function<Status(std::size_t, ProcessEnd&)>& ended) override;

  // A stop signal for this program: taken by the hold that lives, if any.
  // Whether it was.
  bool Signal(int sig);

  // The argv of every job played, in order.
  const std::vector<std::vector<std::string>>& played() const { return played_; }
  MemoryEnv& env() { return env_; }
  FakeClock& clock() { return clock_; }

 private:
  friend class FakeStopHold;

  MemoryEnv& env_;
  FakeClock& clock_;
  std::map<std::string, FakeProgram> programs_;
  std::vector<std::vector<std::string>> played_;
  // The holds that live, and the stop signal they have taken.
  int holds_ = 0;
  int pending_stop_ = 0;
};

}  // namespace zolv

#endif  // ZOLV_TESTS_FAKE_PROCESSES_H_
