#include "verify/engine_process.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "stops_running.h"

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

TEST(EngineProcess, HandsOverEachLineAndHowTheChildEnded) {
  std::string sh;
  ASSERT_TRUE(find_program("sh", &sh).ok());
  struct Case {
    std::string script;
    int exit_code, killed_by;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"pwd; echo to-err >&2; printf 'a\\rb\\nno-end'; exit 3",
       3,
       0,
       {"/", "to-err", "a", "b", "no-end"}},
      {"echo last words; kill -9 $$", 0, SIGKILL, {"last words"}},
      {"kill -SEGV $$", 0, SIGSEGV, {}},
  };
  StopSignals stops;
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    EngineRunResult r;
    ASSERT_TRUE(run_engine(
                    sh, {"-c", c.script}, "/", stops,
                    [&](std::string_view l) { lines.emplace_back(l); }, &r)
                    .ok());
    EXPECT_EQ(r.stopped_by, 0) << c.script;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.script;
    EXPECT_EQ(r.killed_by, c.killed_by) << c.script;
    EXPECT_EQ(lines, c.lines) << c.script;
  }
}

// A quiet child: the caller hears once a second that nothing came, and the
// lines still arrive whole, between and around the quiet seconds.
TEST(EngineProcess, SaysEachQuietSecond) {
  std::string sh;
  ASSERT_TRUE(find_program("sh", &sh).ok());
  StopSignals stops;
  std::vector<std::string> heard;
  EngineRunResult r;
  ASSERT_TRUE(run_engine(
                  sh, {"-c", "echo first; sleep 2.5; echo last"}, "/", stops,
                  [&](std::string_view l) { heard.emplace_back(l); }, &r,
                  [&] { heard.emplace_back("(quiet)"); })
                  .ok());
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "first");
  EXPECT_EQ(heard.back(), "last");
  // Two, give or take one on a busy machine.
  const auto quiet = static_cast<int>(heard.size()) - 2;
  EXPECT_GE(quiet, 1);
  EXPECT_LE(quiet, 3);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "(quiet)"), quiet);
}

// A stop signal while the engine runs (here a shell and its own child, which
// ignores SIGTERM): the engine is stopped, nothing of it is left, and the
// run says which signal it was. Any stop signal taken before an engine starts
// keeps it from starting.
TEST(EngineProcess, AStopSignalStopsTheWholeEngine) {
  std::string sh;
  ASSERT_TRUE(find_program("sh", &sh).ok());
  char dir[] = "/tmp/zolv_engine_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string pids = std::string(dir) + "/pids";
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    StopSignals stops;
    const pthread_t caller = pthread_self();
    std::thread signal_it([caller, sig] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pthread_kill(caller, sig);
    });
    EngineRunResult r;
    const auto start = std::chrono::steady_clock::now();
    const Status st = run_engine(
        sh, {"-c", "echo $$ > pids; (trap '' TERM; sleep 30) & echo $! >> pids; wait"}, dir, stops,
        [](std::string_view) {}, &r);
    signal_it.join();
    ASSERT_TRUE(st.ok());
    EXPECT_EQ(r.stopped_by, sig);
    EXPECT_EQ(stops.Taken(), sig);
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
    EXPECT_TRUE(
        run_engine(
            sh, {"-c", "echo started"}, dir, stops, [&](std::string_view) { started = true; }, &r)
            .ok());
    EXPECT_EQ(r.stopped_by, sig);
    EXPECT_FALSE(started);
  }
  rmdir(dir);
}

}  // namespace
}  // namespace zolv
