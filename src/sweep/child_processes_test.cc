#include "sweep/child_processes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/disk_env.h"

namespace zolv {
namespace {

// Real children (the shell), more than there are workers: each one's output
// and end reach the caller and its error stream its own log, never mixed.
TEST(ChildProcesses, RunsEveryJobWithItsOwnOutputLogAndEnd) {
  const std::string dir = std::filesystem::temp_directory_path() / "zolv_child_processes_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  // Job k says outk, then errk and morek on its error stream, and exits k.
  const auto script = [](const std::string& n) {
    return "echo out" + n + "; echo err" + n + " >&2; sleep 0.1; echo more" + n + " >&2; exit " + n;
  };
  const auto log_of = [&dir](const std::string& n) { return dir + "/" + n + ".log"; };
  const auto expected_log = [](const std::string& n) { return "err" + n + "\nmore" + n + "\n"; };
  std::vector<ChildJob> jobs;
  for (int k = 0; k < 5; ++k) {
    const std::string n = std::to_string(k);
    jobs.push_back({{"/bin/sh", "-c", script(n)}, log_of(n)});
  }
  jobs.push_back({{"/bin/sh", "-c", "kill -9 $$"}, dir + "/killed.log"});
  jobs.push_back({{"zolv-no-such-program"}, ""});
  std::vector<std::size_t> order;
  std::map<std::size_t, ChildEnd> ends;
  const Status st = run_children(
      disk_env(), jobs, 2, [&](std::size_t k) { order.push_back(k); },
      [&](std::size_t k, ChildEnd& end) {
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
    ASSERT_TRUE(disk_env().ReadFile(jobs[k].log_path, &log).ok());
    EXPECT_EQ(log, expected_log(n));
  }
  EXPECT_EQ(describe_end(ends[3]), "exit status 3");
  EXPECT_EQ(describe_end(ends[5]), "killed by signal 9");
  EXPECT_EQ(ends[6].exit_code, 127);
  EXPECT_NE(ends[6].err.find("cannot run zolv-no-such-program"), std::string::npos) << ends[6].err;
  std::filesystem::remove_all(dir);
}

// An error from the caller stops new starts; what runs is still waited for.
TEST(ChildProcesses, AnErrorStopsFurtherStarts) {
  std::vector<ChildJob> jobs(4, ChildJob{{"/bin/true"}, ""});
  int started = 0, ended = 0;
  const Status st = run_children(
      disk_env(), jobs, 1, [&](std::size_t) { ++started; },
      [&](std::size_t, ChildEnd&) {
        ++ended;
        return Status::Error("disk full");
      });
  EXPECT_EQ(st.message(), "disk full");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace zolv
