// `zolv verify` as a process, where no engine has to run: usage errors, a
// missing engine, and a stand-in engine for what happens around a run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ZolvRun {
  int status = -1;
  std::string err;
};

ZolvRun run_zolv(const std::string& args, const std::string& path_env) {
  char dir[] = "/tmp/zolv_verify_cmd_XXXXXX";
  ZolvRun r;
  if (mkdtemp(dir) == nullptr) return r;
  const std::string err = std::string(dir) + "/err";
  const std::string command = "cd " + std::string(dir) + " && PATH=" + path_env + " " +
                              ZOLV_EXECUTABLE + " verify " + args + " > /dev/null 2> " + err;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream f(err);
  std::stringstream s;
  s << f.rdbuf();
  r.err = s.str();
  std::remove(err.c_str());
  rmdir(dir);
  return r;
}

constexpr const char* kHorn = "--taper 10 --h-angle 30 --e-angle 20 --freq 10 --guide WR90 ";

TEST(VerifyCommand, RefusesBadOptionsAsUsageErrors) {
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {kHorn, "--s"},
      {std::string(kHorn) + "--s 0", "--s 0"},
      {std::string(kHorn) + "--s 0.2 --cells-per-wavelength 5", "--cells-per-wavelength"},
      {std::string(kHorn) + "--s 0.2 --end-criterion 3", "--end-criterion"},
      {std::string(kHorn) + "--s 0.2 --format csv", "--format"},
      {"--taper 10 --h-angle 30 --e-angle 20 --freq 10 --s 0.2", "guide"},
  };
  for (const Case& c : cases) {
    const ZolvRun r = run_zolv(c.args, "/usr/bin:/bin");
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
  }
}

// A design that is no horn is refused before any engine is looked for (a
// PATH without one, so nothing can start if it were not).
TEST(VerifyCommand, RefusesADesignThatIsNoHorn) {
  char bin[] = "/tmp/zolv_verify_path_XXXXXX";
  ASSERT_NE(mkdtemp(bin), nullptr);
  const ZolvRun r =
      run_zolv("--taper 3 --h-angle 30 --e-angle 20 --freq 10 --guide WR90 --s 0.9", bin);
  rmdir(bin);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("zolv: the design for Se = 0.9 is not a horn: the E-plane aperture 0.234 "
                       "cm is smaller than the guide's 1.016 cm"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("openEMS"), std::string::npos) << r.err;
}

TEST(VerifyCommand, MissingEngineIsAFailureNamingIt) {
  // A PATH with a shell but no openEMS.
  char bin[] = "/tmp/zolv_verify_path_XXXXXX";
  ASSERT_NE(mkdtemp(bin), nullptr);
  const ZolvRun r = run_zolv(std::string(kHorn) + "--s 0.2 --cells-per-wavelength 10", bin);
  rmdir(bin);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("'openEMS' was not found on PATH"), std::string::npos) << r.err;
}

// The progress is piped into a reader that stops after the first line; the
// engine (a stand-in that talks and then fails) goes on writing. The run must
// still end as a failure of its own, not die of the broken pipe, and take its
// work folder with it.
TEST(VerifyCommand, ClosedProgressPipeStillClearsTheWorkFolder) {
  char dir[] = "/tmp/zolv_verify_pipe_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string d = dir;
  ASSERT_EQ(std::system(("mkdir " + d + "/bin " + d + "/tmp").c_str()), 0);
  {
    std::ofstream engine(d + "/bin/openEMS");
    engine << "#!/bin/sh\nsleep 0.5\nfor i in 1 2 3 4 5 6 7 8 9 10; do\n"
              "  echo '[@        4s] Timestep:          270 || Speed:   26.9 MC/s (1.489e-02 "
              "s/TS) || Energy: ~4.21e-14 (-12.00dB)'\ndone\nexit 3\n";
  }
  ASSERT_EQ(chmod((d + "/bin/openEMS").c_str(), 0755), 0);
  const std::string command = "cd " + d + " && TMPDIR=" + d + "/tmp PATH=" + d +
                              "/bin:/usr/bin:/bin bash -c '" + ZOLV_EXECUTABLE + " verify " +
                              kHorn +
                              "--s 0.2 --cells-per-wavelength 10 2>&1 >/dev/null | head -n 1 "
                              ">first; echo ${PIPESTATUS[0]} >status'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream status(d + "/status"), first(d + "/first");
  int code = -1;
  status >> code;
  std::string line;
  std::getline(first, line);
  EXPECT_EQ(code, 1) << "141 is death by SIGPIPE";
  EXPECT_NE(line.find("zolv: verify: "), std::string::npos) << line;
  EXPECT_TRUE(std::filesystem::is_empty(d + "/tmp")) << "the work folder was left behind";
  std::filesystem::remove_all(d);
}

}  // namespace
