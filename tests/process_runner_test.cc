// The process runner's double keeps the runner's contract: each case is a
// real program (the shell) and its fake twin, and both must end alike, hand
// over the same lines and streams, and refuse alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/disk_env.h"
#include "base/posix_process.h"
#include "fake_processes.h"

namespace zolv {
namespace {

// One row, played by both runners: script and program must behave the same, so a change to one
// needs the same change to the other.
struct Case {
  const char* name;
  std::string script;   // for /bin/sh -c; empty: a program that is not there
  FakeProgram program;  // its twin
  bool merge_errors, lines, logged;
  // What both give.
  ProcessEnd end;
  std::vector<std::string> said;  // the lines handed over
  std::string log;
};

std::vector<Case> cases() {
  const auto end = [](int exit_code, int killed_by, std::string out, std::string err) {
    ProcessEnd e;
    e.exit_code = exit_code;
    e.killed_by = killed_by;
    e.out = std::move(out);
    e.err = std::move(err);
    return e;
  };
  return {
      {"lines",
       "printf 'a\\rb\\n\\nno-end'; echo err >&2; exit 3",
       [](FakeChild& c) {
         // Both the carriage return and the newline end a line, the empty line is not handed over,
         // and the unfinished tail is: the text gives a, b and no-end. Since on_line takes the
         // output, out stays empty.
         c.Say("a\rb\n\nno-end");
         c.Complain("err\n");
         c.Exit(3);
       },
       false,
       true,
       false,
       end(3, 0, "", "err\n"),
       {"a", "b", "no-end"},
       ""},
      {"merged",
       "echo one; echo two >&2",
       [](FakeChild& c) {
         // With merge_errors both streams reach on_line in the order written, so said gets one,
         // then two, and err stays empty.
         c.Say("one\n");
         c.Complain("two\n");
       },
       true,
       true,
       false,
       end(0, 0, "", ""),
       {"one", "two"},
       ""},
      {"kept and logged",
       "echo out; echo err >&2; kill -9 $$",
       [](FakeChild& c) {
         c.Say("out\n");
         c.Complain("err\n");
         // A killed child shows its signal in killed_by and leaves exit_code at 0. Its error text
         // went to the log, so err is empty, while out is kept because no on_line takes it.
         c.Kill(SIGKILL);
       },
       false,
       false,
       true,
       end(0, SIGKILL, "out\n", ""),
       {},
       "err\n"},
      {"missing",
       "",
       nullptr,
       false,
       false,
       false,
       end(127, 0, "", "zolv: cannot run zolv-no-such-program: No such file or directory\n"),
       {},
       ""},
  };
}

class ProcessRunnerContract : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (fake()) {
      runner_ = std::make_unique<FakeProcesses>(memory_, clock_);
      dir_ = "/w";
      ASSERT_TRUE(memory_.MakeFolder(dir_).ok());
    } else {
      runner_ = posix_processes(disk_env());
      // A folder of this process's own: ctest runs the cases side by side.
      dir_ = std::filesystem::temp_directory_path() /
             ("zolv_process_contract_" + std::to_string(getpid()));
      std::filesystem::create_directories(dir_);
    }
  }
  void TearDown() override {
    if (!fake()) std::filesystem::remove_all(dir_);
  }

  bool fake() const { return GetParam(); }
  Env& env() { return fake() ? static_cast<Env&>(memory_) : disk_env(); }
  ProcessJob JobOf(const Case& c) {
    ProcessJob job;
    // Tested before fake() so that nothing is installed under this name and the fake, too, fails
    // to find it. The name recurs in the expected error text.
    if (c.script.empty()) {
      job.argv = {"zolv-no-such-program"};
    } else if (fake()) {
      static_cast<FakeProcesses&>(*runner_).Install(c.name, c.program);
      job.argv = {c.name};
    } else {
      job.argv = {"/bin/sh", "-c", c.script};
    }
    return job;
  }

  MemoryEnv memory_;
  FakeClock clock_;
  // Declared after memory_ and clock_, which the fake is built on, so it is destroyed before them.
  std::unique_ptr<ProcessRunner> runner_;
  std::string dir_;
};

TEST_P(ProcessRunnerContract, EndsLinesAndStreamsAlike) {
  for (const Case& c : cases()) {
    ProcessJob job = JobOf(c);
    job.merge_errors = c.merge_errors;
    std::vector<std::string> said;
    if (c.lines) job.on_line = [&said](std::string_view l) { said.emplace_back(l); };
    if (c.logged) job.error_log = dir_ + "/log";
    ProcessEnd end;
    // The status is ok even for the killed shell and the missing program; only end tells how those
    // ended, the latter as exit code 127.
    ASSERT_TRUE(run_process(*runner_, job, &end).ok()) << c.name;
    EXPECT_EQ(end.exit_code, c.end.exit_code) << c.name;
    EXPECT_EQ(end.killed_by, c.end.killed_by) << c.name;
    EXPECT_EQ(end.stopped_by, 0) << c.name;
    EXPECT_EQ(end.out, c.end.out) << c.name;
    EXPECT_EQ(end.err, c.end.err) << c.name;
    EXPECT_EQ(said, c.said) << c.name;
    if (c.logged) {
      std::string log;
      ASSERT_TRUE(env().ReadFile(job.error_log, &log).ok()) << c.name;
      EXPECT_EQ(log, c.log) << c.name;
    }
  }
}

// A stoppable job needs the stop signals held, and does not start once one
// is taken; an error from `ended` stops the starts that follow.
TEST_P(ProcessRunnerContract, RefusesAndStopsAlike) {
  const std::vector<Case> all = cases();
  ProcessJob job = JobOf(all[1]);
  job.stoppable = true;
  ProcessEnd end;
  EXPECT_EQ(run_process(*runner_, job, &end).message(),
            "cannot start " + job.argv[0] + ": the stop signals are not held");

  int started = 0;
  {
    // The hold must be in place before the signal: without it raise(SIGTERM) would by default end
    // the test process itself. The block releases it before the jobs below, which therefore must
    // not be stoppable.
    const std::unique_ptr<StopHold> hold = runner_->HoldStops();
    if (fake()) {
      static_cast<FakeProcesses&>(*runner_).Signal(SIGTERM);
    } else {
      raise(SIGTERM);
    }
    EXPECT_EQ(hold->Taken(), SIGTERM);
    // The run succeeds and calls the end callback even for the job it never started; that call is
    // what fills end with stopped_by.
    ASSERT_TRUE(runner_
                    ->Run(
                        {job}, 1, [&](std::size_t) { ++started; },
                        [&](std::size_t, ProcessEnd& e) {
                          end = e;
                          return Status();
                        })
                    .ok());
  }
  EXPECT_EQ(started, 0);
  EXPECT_EQ(end.stopped_by, SIGTERM);

  job.stoppable = false;
  // started is still 0 here, so the 1 expected below counts this run alone: the first job ends,
  // its callback returns full, and the other two never start.
  const Status st = runner_->Run(
      {job, job, job}, 1, [&](std::size_t) { ++started; },
      [](std::size_t, ProcessEnd&) { return Status::Error("full"); });
  EXPECT_EQ(st.message(), "full");
  EXPECT_EQ(started, 1);
}

INSTANTIATE_TEST_SUITE_P(Runners, ProcessRunnerContract, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fake" : "Posix"; });

}  // namespace
}  // namespace zolv
