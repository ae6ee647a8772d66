// `zolv verify` as a process, where no engine has to run: usage errors and a
// missing engine.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

TEST(VerifyCommand, MissingEngineIsAFailureNamingIt) {
  // A PATH with a shell but no openEMS.
  char bin[] = "/tmp/zolv_verify_path_XXXXXX";
  ASSERT_NE(mkdtemp(bin), nullptr);
  const ZolvRun r = run_zolv(std::string(kHorn) + "--s 0.2 --cells-per-wavelength 10", bin);
  rmdir(bin);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("'openEMS' was not found on PATH"), std::string::npos) << r.err;
}

}  // namespace
