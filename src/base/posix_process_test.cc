#include "base/posix_process.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/disk_env.h"
#include "stops_running.h"

namespace zolv {
namespace {

ProcessJob program(std::vector<std::string> argv) {
  ProcessJob job;
  job.argv = std::move(argv);
  return job;
}

ProcessJob shell(const std::string& script) { return program({"/bin/sh", "-c", script}); }

TEST(PosixProcess, FindsProgramsOnPathOnly) {
  const auto processes = posix_processes(disk_env());
  std::string path;
  ASSERT_TRUE(processes->FindProgram("sh", &path).ok());
  EXPECT_EQ(path.substr(path.size() - 3), "/sh");
  const Status missing = processes->FindProgram("zolv-no-such-engine", &path);
  EXPECT_EQ(missing.message(), "'zolv-no-such-engine' was not found on PATH");
  ASSERT_TRUE(processes->OwnProgram(&path).ok());
  EXPECT_TRUE(path.starts_with("/")) << path;
}

// Output and errors merged into lines, in its own folder: every line whole
// (a carriage return ends one too, the last needs no end), and how it ended.
TEST(PosixProcess, HandsOverEachLineAndHowTheChildEnded) {
  const auto processes = posix_processes(disk_env());
  struct Case {
    std::string script;
    int exit_code, killed_by;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"pwd; echo to-err >&2; printf 'a\\rb\\n\\nno-end'; exit 3",
       3,
       0,
       {"/", "to-err", "a", "b", "no-end"}},
      {"echo last words; kill -9 $$", 0, SIGKILL, {"last words"}},
      {"kill -SEGV $$", 0, SIGSEGV, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    ProcessJob job = shell(c.script);
    job.dir = "/";
    job.merge_errors = true;
    job.on_line = [&](std::string_view l) { lines.emplace_back(l); };
    ProcessEnd end;
    ASSERT_TRUE(run_process(*processes, job, &end).ok());
    EXPECT_EQ(end.stopped_by, 0) << c.script;
    EXPECT_EQ(end.exit_code, c.exit_code) << c.script;
    EXPECT_EQ(end.killed_by, c.killed_by) << c.script;
    EXPECT_EQ(lines, c.lines) << c.script;
  }
}

// Input that fills the pipe many times over comes back whole while it is
// still written; a child that reads none of it ends as it would, and the
// unread input is no SIGPIPE for the caller. Errors kept apart.
TEST(PosixProcess, FeedsItsInputAndKeepsItsStreamsApart) {
  const auto processes = posix_processes(disk_env());
  std::string input;
  for (int k = 0; input.size() < (std::size_t{1} << 20); ++k) input += std::to_string(k) + "\n";
  ProcessEnd end;
  ProcessJob cat = program({"cat"});
  cat.input = input;
  ASSERT_TRUE(run_process(*processes, cat, &end).ok());
  EXPECT_TRUE(end.ok());
  EXPECT_EQ(end.out, input);
  ProcessJob deaf = shell("echo no >&2; exit 4");
  deaf.input = input;
  ASSERT_TRUE(run_process(*processes, deaf, &end).ok());
  EXPECT_EQ(end.exit_code, 4);
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.err, "no\n");
  EXPECT_EQ(describe_end(end), "exit status 4");
}

// A quiet child: the caller hears once a second that nothing came, and the
// lines still arrive whole, between and around the quiet seconds.
TEST(PosixProcess, SaysEachQuietSecond) {
  const auto processes = posix_processes(disk_env());
  std::vector<std::string> heard;
  ProcessJob job = shell("echo first; sleep 2.5; echo last");
  job.on_line = [&](std::string_view l) { heard.emplace_back(l); };
  job.on_quiet = [&] { heard.emplace_back("(quiet)"); };
  ProcessEnd end;
  ASSERT_TRUE(run_process(*processes, job, &end).ok());
  EXPECT_EQ(end.exit_code, 0);
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "first");
  EXPECT_EQ(heard.back(), "last");
  // Two, give or take one on a busy machine.
  const auto quiet = static_cast<int>(heard.size()) - 2;
  EXPECT_GE(quiet, 1);
  EXPECT_LE(quiet, 3);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "(quiet)"), quiet);
}

// A stop signal while a stoppable child runs (here a shell and its own child,
// which ignores SIGTERM): the whole group is stopped, nothing of it is left,
// and the end says which signal it was. Any stop signal taken before a
// stoppable child starts keeps it from starting; without a hold none starts.
TEST(PosixProcess, AStopSignalStopsTheWholeGroup) {
  const auto processes = posix_processes(disk_env());
  char dir[] = "/tmp/zolv_process_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string pids = std::string(dir) + "/pids";
  ProcessEnd end;
  ProcessJob hang = shell("echo $$ > pids; (trap '' TERM; sleep 30) & echo $! >> pids; wait");
  hang.dir = dir;
  hang.stoppable = true;
  EXPECT_EQ(run_process(*processes, hang, &end).message(),
            "cannot start /bin/sh: the stop signals are not held");
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    const std::unique_ptr<StopHold> stops = processes->HoldStops();
    const pthread_t caller = pthread_self();
    std::thread signal_it([caller, sig] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pthread_kill(caller, sig);
    });
    const auto start = std::chrono::steady_clock::now();
    const Status st = run_process(*processes, hang, &end);
    signal_it.join();
    ASSERT_TRUE(st.ok());
    EXPECT_EQ(end.stopped_by, sig);
    EXPECT_FALSE(end.ok());
    EXPECT_EQ(stops->Taken(), sig);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    std::ifstream in(pids);
    int pid = 0, count = 0;
    while (in >> pid) {
      ++count;
      EXPECT_TRUE(stops_running(pid)) << pid;
    }
    EXPECT_EQ(count, 2);
    std::remove(pids.c_str());

    bool started = false;
    ProcessJob later = shell("echo started");
    later.stoppable = true;
    later.on_line = [&](std::string_view) { started = true; };
    EXPECT_TRUE(run_process(*processes, later, &end).ok());
    EXPECT_EQ(end.stopped_by, sig);
    EXPECT_FALSE(started);
  }
  rmdir(dir);
}

// More children than workers: each one's output and end reach the caller
// and its error stream its own log, never mixed; a program that is not there
// ends as a shell's would.
TEST(PosixProcess, RunsEveryJobWithItsOwnOutputLogAndEnd) {
  const auto processes = posix_processes(disk_env());
  const std::string dir = std::filesystem::temp_directory_path() / "zolv_posix_process_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  // Job k says outk, then errk and morek on its error stream, and exits k.
  const auto script = [](const std::string& n) {
    return "echo out" + n + "; echo err" + n + " >&2; sleep 0.1; echo more" + n + " >&2; exit " + n;
  };
  const auto log_of = [&dir](const std::string& n) { return dir + "/" + n + ".log"; };
  const auto expected_log = [](const std::string& n) { return "err" + n + "\nmore" + n + "\n"; };
  std::vector<ProcessJob> jobs;
  for (int k = 0; k < 5; ++k) {
    const std::string n = std::to_string(k);
    jobs.push_back(shell(script(n)));
    jobs.back().error_log = log_of(n);
  }
  jobs.push_back(shell("kill -9 $$"));
  jobs.back().error_log = dir + "/killed.log";
  jobs.push_back(program({"zolv-no-such-program"}));
  std::vector<std::size_t> order;
  std::map<std::size_t, ProcessEnd> ends;
  const Status st = processes->Run(
      jobs, 2, [&](std::size_t k) { order.push_back(k); },
      [&](std::size_t k, ProcessEnd& end) {
        ends[k] = end;
        return Status();
      });
  ASSERT_TRUE(st.ok()) << st.message();
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(ends.size(), 7u);
  for (std::size_t k = 0; k < 5; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(ends[k].out, "out" + n + "\n");
    EXPECT_EQ(ends[k].exit_code, static_cast<int>(k));
    EXPECT_EQ(ends[k].ok(), k == 0);
    std::string log;
    ASSERT_TRUE(disk_env().ReadFile(jobs[k].error_log, &log).ok());
    EXPECT_EQ(log, expected_log(n));
  }
  EXPECT_EQ(describe_end(ends[5]), "killed by signal 9");
  EXPECT_EQ(ends[6].exit_code, 127);
  EXPECT_EQ(ends[6].err, "zolv: cannot run zolv-no-such-program: No such file or directory\n");
  std::filesystem::remove_all(dir);
}

// An error from the caller stops new starts; what runs is still waited for.
TEST(PosixProcess, AnErrorStopsFurtherStarts) {
  const auto processes = posix_processes(disk_env());
  const std::vector<ProcessJob> jobs(4, program({"true"}));
  int started = 0, ended = 0;
  const Status st = processes->Run(
      jobs, 1, [&](std::size_t) { ++started; },
      [&](std::size_t, ProcessEnd&) {
        ++ended;
        return Status::Error("disk full");
      });
  EXPECT_EQ(st.message(), "disk full");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
}

TEST(PosixProcess, NamesTheStopSignals) {
  EXPECT_EQ(signal_name(SIGINT), "SIGINT");
  EXPECT_EQ(signal_name(SIGQUIT), "SIGQUIT");
  EXPECT_EQ(signal_name(SIGUSR1), "signal " + std::to_string(SIGUSR1));
}

}  // namespace
}  // namespace zolv
