#include "verify/full_wave_run.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "memory_env.h"

namespace zolv {
namespace {

// A stop signal that comes while the model is being written is taken before
// any engine starts: the run ends naming it, with no engine log begun.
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
  StopSignals stops;
  raise(SIGHUP);
  std::vector<std::string> said;
  SimulatedHorn sim;
  const Status s = run_full_wave(
      env, model, {}, dir, stops, [&](std::string_view line) { said.emplace_back(line); }, &sim);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message().find("stopped by SIGHUP"), std::string::npos) << s.message();
  EXPECT_EQ(stops.Taken(), SIGHUP);
  EXPECT_TRUE(env.exists(dir + "/horn.xml"));
  EXPECT_FALSE(env.exists(dir + "/openEMS.log"));
  EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace zolv
