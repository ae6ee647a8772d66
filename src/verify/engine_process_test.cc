#include "verify/engine_process.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace zolv {
namespace {

TEST(EngineProcess, FindsProgramsOnPathOnly) {
  std::string path;
  ASSERT_TRUE(find_program("sh", &path).ok());
  EXPECT_EQ(path.substr(path.size() - 3), "/sh");
  const Status missing = find_program("zolv-no-such-engine", &path);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("zolv-no-such-engine"), std::string::npos);
}

TEST(EngineProcess, HandsOverEachLineAndTheExitCode) {
  std::string sh;
  ASSERT_TRUE(find_program("sh", &sh).ok());
  std::vector<std::string> lines;
  EngineRunResult r;
  ASSERT_TRUE(run_engine(
                  sh, {"-c", "pwd; echo to-err >&2; printf 'a\\rb\\nno-end'; exit 3"}, "/",
                  [&](std::string_view l) { lines.emplace_back(l); }, &r)
                  .ok());
  EXPECT_FALSE(r.interrupted);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"/", "to-err", "a", "b", "no-end"}));
}

// Gone, or a zombie left for init to reap: either way it runs no more.
bool running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_text, name, state;
  if (!(stat >> pid_text >> name >> state)) return false;
  return state != "Z";
}

// A SIGKILL sent to the engine's group is delivered when the grandchild is
// next scheduled, which on a loaded machine may be after run_engine returns:
// it must stop soon, not at once. A grandchild that was never signalled
// would run on for its 30 s, far past the deadline.
bool stops_within(int pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (running(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Ctrl-C while the engine runs: the caller's thread gets SIGINT, the engine
// (here a shell and its own child) is stopped and nothing of it is left.
TEST(EngineProcess, InterruptStopsTheWholeEngine) {
  std::string sh;
  ASSERT_TRUE(find_program("sh", &sh).ok());
  char dir[] = "/tmp/zolv_engine_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const pthread_t caller = pthread_self();
  std::thread ctrl_c([caller] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pthread_kill(caller, SIGINT);
  });
  EngineRunResult r;
  const auto start = std::chrono::steady_clock::now();
  const Status st = run_engine(
      sh, {"-c", "echo $$ > pids; sleep 30 & echo $! >> pids; wait"}, dir, [](std::string_view) {},
      &r);
  ctrl_c.join();
  ASSERT_TRUE(st.ok());
  EXPECT_TRUE(r.interrupted);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  std::ifstream pids(std::string(dir) + "/pids");
  int pid = 0, count = 0;
  while (pids >> pid) {
    ++count;
    EXPECT_TRUE(stops_within(pid, std::chrono::seconds(5))) << pid;
  }
  EXPECT_EQ(count, 2);
  std::remove((std::string(dir) + "/pids").c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace zolv
