#include "verify/full_wave_run.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "fake_processes.h"
#include "memory_env.h"

namespace zolv {
namespace {

// A stop signal that comes while the model is being written is taken before
// any engine starts: the run ends naming it, with no engine log begun and
// no step reported beyond the model's.
TEST(FullWaveRun, AStopSignalWhileTheModelIsWrittenEndsTheRunBeforeTheEngine) {
  HornGeometry horn;
  horn.a = 2.286f;
  horn.b = 1.016f;
  horn.aperture_h = 6.074f;
  horn.aperture_e = 7.052f;
  horn.flare_length = 8.608f;
  const HornModel model = build_horn_model(horn, {});
  MemoryEnv env;
  std::string dir;
  ASSERT_TRUE(env.MakeTempFolder("zolv-verify-", &dir).ok());
  FakeClock clock;
  FakeProcesses processes(env, clock);
  const std::unique_ptr<StopHold> stops = processes.HoldStops();
  processes.Signal(SIGHUP);
  std::vector<RunProgress> said;
  SimulatedHorn sim;
  const Status s = run_full_wave(
      env, processes, clock, model, {}, dir, *stops,
      [&](const RunProgress& p) { said.push_back(p); }, &sim);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("stopped by SIGHUP"), std::string::npos) << s.message();
  EXPECT_EQ(stops->Taken(), SIGHUP);
  EXPECT_TRUE(env.exists(dir + "/horn.xml"));
  EXPECT_FALSE(env.exists(dir + "/openEMS.log"));
  // The model's step began and ended; no other did.
  ASSERT_EQ(said.size(), 2u);
  for (const RunProgress& p : said) EXPECT_EQ(p.step, RunStep::kModel);
  EXPECT_TRUE(said.front().step_begun);
  EXPECT_TRUE(said.back().step_done);
}

}  // namespace
}  // namespace zolv
