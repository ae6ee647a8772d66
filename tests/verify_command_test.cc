// `zolv verify` as a process, where no engine has to run: usage errors, a
// missing engine, and a stand-in engine for what happens around a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "read_file.h"
#include "stops_running.h"
#include "synthetic_far_field.h"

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

// No engine on the PATH: a check that let a line through would fail on it.
TEST(VerifyCommand, RefusesBadOptionsAsUsageErrors) {
  const std::string horn = kHorn;
  const struct {
    std::string args;
    std::string err;  // all of standard error
  } cases[] = {
      {horn, "zolv: missing --s (or --gain instead of the taper)\n"},
      {horn + "--s 0",
       "zolv: --s 0: S, the first plane's phase error in wavelengths, must lie above 0 and at most "
       "1e9\n"},
      // Numbers read as every option reads them, and echoed as typed.
      {horn + "--s 0.2 --cells-per-wavelength 5",
       "zolv: --cells-per-wavelength 5: give 10 to 100 cells\n"},
      {horn + "--s 0.2 --cells-per-wavelength 0x10",
       "zolv: --cells-per-wavelength 0x10: not a number\n"},
      {horn + "--s 0.2 --end-criterion 3",
       "zolv: --end-criterion 3: give an energy decay from -80 up to 0 dB, 0 excluded\n"},
      {horn + "--s 0.2 --end-criterion -0x1p5", "zolv: --end-criterion -0x1p5: not a number\n"},
      {horn + "--s 0.2 --format csv", "zolv: --format csv: give json or table\n"},
      {"--taper 10 --h-angle 30 --e-angle 20 --freq 10 --s 0.2",
       "zolv: missing --guide NAME or --guide-size A,B\n"},
      {horn + "--s 0.2 --band 4,11",
       "zolv: --band 4,11: the band of one run lies within 0.5 F to 1.5 F (5 to 15 GHz)\n"},
      {horn + "--s 0.2 --band 9,16,3",
       "zolv: --band 9,16,3: the band of one run lies within 0.5 F to 1.5 F (5 to 15 GHz)\n"},
      {horn + "--s 0.2 --band-plot b.svg", "zolv: --band-plot needs --band\n"},
      {horn + "--s 0.2 --symmetry eighth", "zolv: --symmetry eighth: give quarter, half or full\n"},
      {horn + "--s 0.2 --full --symmetry quarter",
       "zolv: --full and --symmetry quarter ask for two models\n"},
      {horn + "--s 0.2 --mesh coarse", "zolv: --mesh coarse: give graded or uniform\n"},
      {horn + "--s 0.2 --mesh-spread --cells-per-wavelength 99",
       "zolv: --mesh-spread runs lambda/97 to lambda/101: give --cells-per-wavelength from 12 "
       "to 98\n"},
  };
  for (const auto& c : cases) {
    const ZolvRun r = run_zolv(c.args, "/nonexistent");
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
}

// A horn of revolution's options: one angle, a round guide, and what its
// check does not make yet.
TEST(VerifyCommand, RefusesOptionsAHornOfRevolutionDoesNotTake) {
  const std::string round = "--family corrugated --taper 12 --freq 10.4 ";
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {round + "--h-angle 20 --e-angle 25 --guide-diameter 2",
       "zolv: --h-angle 20 with --e-angle 25: a horn of revolution is designed at one angle"},
      {round + "--h-angle 20 --guide WR90",
       "zolv: --guide WR90: no circular guide of that label; known: "},
      {round + "--h-angle 20 --guide-diameter 2 --band 9,11",
       "zolv: --band is not made for a horn of revolution\n"},
      {"--family cylindrical --taper 12 --freq 10.4 --h-angle 20 --guide-diameter 2",
       "zolv: --family cylindrical: give pyramidal, conical, dual-mode or corrugated\n"},
      {std::string(kHorn) + "--s 0.2 --guide-diameter 2",
       "zolv: --guide-diameter is a circular guide's: give --family conical, dual-mode or "
       "corrugated\n"},
  };
  for (const auto& c : cases) {
    const ZolvRun r = run_zolv(c.args, "/nonexistent");
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << "\n" << r.err;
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

// Every way of naming the design (a series S, a further S, --exact, --gain)
// reaches the engine, which is then found missing.
TEST(VerifyCommand, MissingEngineIsAFailureNamingIt) {
  // A PATH with a shell but no openEMS.
  char bin[] = "/tmp/zolv_verify_path_XXXXXX";
  ASSERT_NE(mkdtemp(bin), nullptr);
  for (const std::string& design :
       {std::string(kHorn) + "--s 0.2", std::string(kHorn) + "--s 0.25",
        std::string(kHorn) + "--s 0.2 --exact", std::string("--gain 18 --freq 10 --guide WR90")}) {
    const ZolvRun r = run_zolv(design + " --cells-per-wavelength 10", bin);
    EXPECT_EQ(r.status, 1) << design << ": " << r.err;
    EXPECT_NE(r.err.find("'openEMS' was not found on PATH"), std::string::npos)
        << design << ": " << r.err;
  }
  rmdir(bin);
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

// zolv verify run as a child process in a folder of its own: its work in
// work/, TMPDIR in tmp/ (where its temporary work folder goes), and stand-ins
// for openEMS and nf2ff in bin/, shell scripts that may write marks beside
// the folders.
class VerifyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/zolv_verify_run_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    d_ = dir;
    for (const char* sub : {"/bin", "/tmp", "/work"}) {
      ASSERT_EQ(mkdir((d_ + sub).c_str(), 0755), 0);
    }
    Program("openEMS", "exit 0");
    Program("nf2ff", "exit 0");
  }
  void TearDown() override { std::filesystem::remove_all(d_); }

  void Program(const std::string& name, const std::string& body) {
    const std::string path = d_ + "/bin/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }

  // Starts `zolv verify <example> <args>`, with an address-space limit if
  // `memory_limit` is not 0.
  // Its standard error goes to err, or to `err_path` (a terminal) when given.
  pid_t Start(const std::vector<std::string>& args, rlim_t memory_limit = 0,
              const std::string& err_path = "") {
    std::vector<std::string> text = {ZOLV_EXECUTABLE, "verify"};
    text.insert(text.end(), horn_.begin(), horn_.end());
    text.insert(text.end(), args.begin(), args.end());
    const std::string path_env = "PATH=" + d_ + "/bin:/usr/bin:/bin";
    const std::string tmp_env = "TMPDIR=" + d_ + "/tmp";
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv,
          envp = {const_cast<char*>(path_env.c_str()), const_cast<char*>(tmp_env.c_str()), nullptr};
      for (std::string& t : text) argv.push_back(t.data());
      argv.push_back(nullptr);
      const int out = open((d_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = err_path.empty()
                          ? open((d_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                          : open(err_path.c_str(), O_WRONLY | O_NOCTTY);
      if (out < 0 || err < 0 || chdir((d_ + "/work").c_str()) != 0) _exit(120);
      dup2(out, 1);
      dup2(err, 2);
      if (memory_limit != 0) {
        const rlimit limit = {memory_limit, memory_limit};
        setrlimit(RLIMIT_AS, &limit);
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(121);
    }
    return pid;
  }

  // Its exit status (128 + N for a death by signal N), or -1 if it has not
  // ended in a minute, when it is killed.
  int Finish(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    err_ = zolv::read_file(d_ + "/err");
    out_ = zolv::read_file(d_ + "/out");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Run(const std::vector<std::string>& args, rlim_t memory_limit = 0) {
    return Finish(Start(args, memory_limit));
  }

  bool WaitFor(const std::string& mark) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (access((d_ + "/" + mark).c_str(), F_OK) != 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  bool TmpIsEmpty() const { return std::filesystem::is_empty(d_ + "/tmp"); }

  // Stand-ins that answer as the engine does and leave results to read; the
  // engine's first runs `also`.
  void StandInsForAWholeRun(const std::string& also = "") {
    const std::string run = d_ + "/run";
    ASSERT_EQ(mkdir(run.c_str(), 0755), 0);
    std::vector<double> theta, phi;
    for (int k = 0; k <= 180; ++k) theta.push_back(0.5 * k);
    for (int k = 0; k <= 90; k += 3) phi.push_back(k);
    const auto beam = [](double t, double) { return std::cos(t * 3.14159265 / 360); };
    std::ofstream(run + "/cuts.h5") << zolv::SyntheticFarField(theta, {0, 90}, beam).bytes();
    std::ofstream(run + "/sphere.h5") << zolv::SyntheticFarField(theta, phi, beam).bytes();
    std::string u, i;
    for (int k = 0; k < 2000; ++k) {
      const double t = k * 1e-12, pulse = std::exp(-std::pow((t - 4e-10) / 1e-10, 2));
      u += std::to_string(t) + "\t" + std::to_string(pulse * std::sin(6.3e10 * t)) + "\n";
      i += std::to_string(t) + "\t" + std::to_string(pulse * std::sin(6.3e10 * t) / 500) + "\n";
    }
    std::ofstream(run + "/port_ut_0") << u;
    std::ofstream(run + "/port_it_0") << i;
    Program(
        "openEMS",
        also + "\n" +
            "echo 'FDTD timestep is: 2.71548e-12 s; Nyquist rate: 15 timesteps @1.22753e+10 "
            "Hz'\n"
            "echo 'Excitation signal length is: 528 timesteps (1.43377e-09s)'\n"
            "echo '[@        4s] Timestep:          291 || Speed:   20.0 MC/s (1.376e-02 s/TS) || "
            "Energy: ~9.32e-14 (- 0.00dB)'\n"
            "echo '[@        8s] Timestep:         1698 || Speed:   19.3 MC/s (1.425e-02 s/TS) || "
            "Energy: ~3.49e-19 (-54.26dB)'\n"
            "cp " +
            run + "/port_ut_0 " + run + "/port_it_0 .");
    Program("nf2ff", "cp " + run + "/\"${1%.xml}\".h5 .");
  }

  std::string d_, err_, out_;
  // The horn options of every run.
  std::vector<std::string> horn_ = {"--taper", "10",     "--h-angle", "30",      "--e-angle",
                                    "20",      "--freq", "10",        "--guide", "WR90"};
};

// AddressSanitizer reserves terabytes of shadow memory at start-up, which a
// limit on the address space forbids: the limited cases cannot run under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A model too large for the machine, or for any check, is refused before it
// is built (and before any engine starts), also under a memory limit that a
// mesh built first would exceed. The S beyond the tables give the absurd
// sizes; what refuses them may also be the design's own check.
TEST_F(VerifyRun, RefusesAModelTooLargeBeforeBuildingIt) {
  Program("openEMS", "touch " + d_ + "/started");
  struct Case {
    std::vector<std::string> args;
    rlim_t memory_limit;
    const char* says;
  };
  const Case cases[] = {
      {{"--s", "5"}, 0, "zolv: "},
      {{"--s", "50", "--cells-per-wavelength", "10"}, rlim_t{1} << 30, "zolv: "},
      {{"--s", "0.5", "--cells-per-wavelength", "100"},
       rlim_t{2} << 30,
       "141.51 M cells need about 21 GB of memory, and 2.1 GB is available"},
  };
  for (const Case& c : cases) {
    if (kAddressSanitizer && c.memory_limit != 0) continue;
    EXPECT_EQ(Run(c.args, c.memory_limit), 1) << c.args[1] << "\n" << err_;
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
    EXPECT_EQ(err_.find("zolv: verify: "), std::string::npos) << "announced: " << err_;
    EXPECT_NE(access((d_ + "/started").c_str(), F_OK), 0) << "the engine started";
    EXPECT_TRUE(TmpIsEmpty());
  }
}

// A whole run on stand-ins that answer as the engine does: each step ends on
// one line of its own, the engine's with its last time step and energy; no
// terminal control reaches a file; the JSON carries the horn, its flags and
// the prediction beside the simulated cuts.
TEST_F(VerifyRun, ReportsEachStepAndWritesTheWholeJson) {
  StandInsForAWholeRun();
  ASSERT_EQ(Run({"--s", "0.2", "--cells-per-wavelength", "10", "--format", "json"}), 0) << err_;
  EXPECT_EQ(err_.find('\r'), std::string::npos) << err_;
  EXPECT_EQ(err_.find('\x1b'), std::string::npos) << err_;
  for (const char* step : {"\n  model written ", "\n  engine ", "\n  far field, cuts ",
                           "\n  far field, sphere ", "\n  results read "}) {
    const size_t at = err_.find(step);
    EXPECT_NE(at, std::string::npos) << step << "\n" << err_;
    EXPECT_EQ(err_.find(step, at + 1), std::string::npos) << step << " twice\n" << err_;
  }
  EXPECT_NE(err_.find("time step 1698  energy -54.3 dB (ends at -50 dB)"), std::string::npos)
      << err_;
  const nlohmann::json j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["horn"]["guide"], "WR90");
  EXPECT_TRUE(j["horn"]["h"].contains("aperture_cm"));
  EXPECT_TRUE(j["flags"].is_array());
  EXPECT_EQ(j["simulated_cuts"]["rows"][0].size(), 5u);
  EXPECT_EQ(j["model"]["timesteps"], 1698);
  // Too coarse a mesh for any reach.
  EXPECT_EQ(j["verdict"]["h_plane"]["code"], "none");
}

// A horn of revolution runs the same engine run: its model turns the wall's
// section and excites TE11 through both mode functions, and its check carries
// the family, its flags by code, the 45-degree cross-polar (none in a far
// field of the principal planes) and a verdict a plane.
TEST_F(VerifyRun, AHornOfRevolutionRunsTheSameEngineAndChecksItsPrediction) {
  horn_ = {"--family", "corrugated", "--taper",          "12", "--h-angle", "20",
           "--freq",   "10.4",       "--guide-diameter", "2.0"};
  StandInsForAWholeRun();
  ASSERT_EQ(Run({"--cells-per-wavelength", "22", "--format", "json", "--keep", d_ + "/kept"}), 0)
      << err_;
  const nlohmann::json j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["family"], "corrugated");
  EXPECT_GT(j["horn"]["slots"].get<int>(), 10);
  EXPECT_TRUE(j["flags"].is_array());
  // Balanced at F, the hybrid mode has no cross-polar; the stand-in's far
  // field has no 45-degree plane.
  EXPECT_TRUE(j["cross_polar_45"]["predicted_db"].is_null());
  EXPECT_TRUE(j["cross_polar_45"]["simulated_db"].is_null());
  EXPECT_EQ(j["h_plane"]["design_angle_deg"], 20);
  EXPECT_EQ(j["verdict"]["h_plane"]["code"], "differs");
  const std::string xml = zolv::read_file(d_ + "/kept/horn.xml");
  EXPECT_NE(xml.find("<RotPoly "), std::string::npos);
  EXPECT_EQ(xml.find("<Box Priority=\"10\""), std::string::npos);
  EXPECT_NE(xml.find("ModeFunctionX=\"if("), std::string::npos);
  ASSERT_EQ(Run({"--cells-per-wavelength", "22"}), 0) << err_;
  EXPECT_NE(out_.find("\nH plane: differs "), std::string::npos) << out_;
  EXPECT_NE(out_.find("the aperture model does not hold"), std::string::npos) << out_;
  EXPECT_NE(out_.find("\n45-degree plane cross-polar peak: predicted none, simulated -"),
            std::string::npos)
      << out_;
}

// The stand-in's beam falls far slower than the prediction: on a mesh with a
// reach both planes differ, and the run still succeeds, a line a plane below
// the table.
TEST_F(VerifyRun, AVerdictIsAFindingNotAFailure) {
  StandInsForAWholeRun();
  ASSERT_EQ(Run({"--s", "0.2", "--cells-per-wavelength", "22", "--format", "json"}), 0) << err_;
  const nlohmann::json j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["verdict"]["h_plane"]["code"], "differs");
  EXPECT_EQ(j["verdict"]["e_plane"]["code"], "differs");
  ASSERT_EQ(Run({"--s", "0.2", "--cells-per-wavelength", "22"}), 0) << err_;
  EXPECT_NE(out_.find("\nH plane: differs "), std::string::npos) << out_;
  EXPECT_NE(out_.find("\nE plane: differs "), std::string::npos) << out_;
}

// The mesh's spread runs the engine three times, the asked mesh first and
// into the kept folder, the others in temporary folders that go; the JSON
// has one entry a mesh, ascending.
TEST_F(VerifyRun, MeshSpreadRunsThreeMeshesAndKeepsOnlyTheAskedOne) {
  StandInsForAWholeRun("pwd >> " + d_ + "/runs");
  ASSERT_EQ(Run({"--s", "0.2", "--cells-per-wavelength", "12", "--mesh-spread", "--keep",
                 d_ + "/work/kept", "--format", "json"}),
            0)
      << err_;
  const std::string runs = zolv::read_file(d_ + "/runs");
  EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 3) << runs;
  EXPECT_EQ(runs.rfind(d_ + "/work/kept\n", 0), 0u) << runs;
  EXPECT_TRUE(TmpIsEmpty());
  EXPECT_NE(err_.find("zolv: verify: the mesh's spread: 3 runs, this mesh first"),
            std::string::npos)
      << err_;
  for (const char* mesh : {"(lambda/10,", "(lambda/12,", "(lambda/14,"}) {
    EXPECT_NE(err_.find(mesh), std::string::npos) << mesh << "\n" << err_;
  }
  const nlohmann::json j = nlohmann::json::parse(out_);
  ASSERT_EQ(j["mesh_spread"].size(), 3u);
  EXPECT_EQ(j["mesh_spread"][0]["cells_per_wavelength"], 10);
  EXPECT_EQ(j["mesh_spread"][1]["cells_per_wavelength"], 12);
  EXPECT_EQ(j["mesh_spread"][2]["cells_per_wavelength"], 14);
  EXPECT_EQ(j["mesh_spread"][1]["cells"], j["model"]["cells"]);
}

// At a terminal each step's reports overwrite one line, the rest of it
// cleared, and each step ends with a line end.
TEST_F(VerifyRun, AtATerminalEachStepOverwritesOneLine) {
  StandInsForAWholeRun();
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  // Held open here too, so that what the child wrote stays to be read after
  // its end; a few lines fit the terminal's buffer.
  const std::string terminal = ptsname(master);
  const int held = open(terminal.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);
  const int status = Finish(Start({"--s", "0.2", "--cells-per-wavelength", "10"}, 0, terminal));
  close(held);
  std::string screen;
  char buf[4096];
  // Until the terminal is closed on both sides (EIO).
  for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) screen.append(buf, n);
  close(master);
  ASSERT_EQ(status, 0) << screen;
  for (const char* step : {"\r  model written ", "\r  engine ", "\r  far field, cuts ",
                           "\r  far field, sphere ", "\r  results read "}) {
    EXPECT_NE(screen.find(step), std::string::npos) << step << "\n" << screen;
  }
  EXPECT_NE(screen.find("\x1b[K"), std::string::npos) << screen;
  // The terminal writes each line end as a carriage return and a line feed.
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 1 + 5) << screen;
}

// A stop signal while an engine program runs, the model's or the far field's:
// the engine and its children are stopped, the work folder goes (or is kept
// with --keep), and verify ends saying so with 128 + the signal's number.
TEST_F(VerifyRun, AStopSignalStopsTheEngineAndClearsTheWorkFolder) {
  const std::string hang = "echo $$ > " + d_ + "/pids; sleep 60 & echo $! >> " + d_ +
                           "/pids; touch " + d_ + "/started; wait";
  const std::string results = "touch port_ut_0 port_it_0";
  struct Case {
    int sig;
    const char* signal_name;
    bool in_far_field;  // else in the engine proper
    bool keep;
  };
  const Case cases[] = {
      {SIGINT, "SIGINT", false, false}, {SIGTERM, "SIGTERM", false, false},
      {SIGHUP, "SIGHUP", true, false},  {SIGQUIT, "SIGQUIT", true, false},
      {SIGINT, "SIGINT", false, true},
  };
  for (const Case& c : cases) {
    Program("openEMS", c.in_far_field ? results : hang);
    Program("nf2ff", c.in_far_field ? hang : "exit 0");
    std::vector<std::string> args = {"--s", "0.2", "--cells-per-wavelength", "10"};
    if (c.keep) args.insert(args.end(), {"--keep", "kept"});
    const pid_t pid = Start(args);
    ASSERT_TRUE(WaitFor("started")) << c.signal_name;
    kill(pid, c.sig);
    EXPECT_EQ(Finish(pid), 128 + c.sig) << c.signal_name << "\n" << err_;
    EXPECT_NE(err_.find(std::string("zolv: verify stopped by ") + c.signal_name), std::string::npos)
        << err_;
    EXPECT_NE(err_.find(c.keep ? "what it wrote is in kept" : "its work folder removed"),
              std::string::npos)
        << err_;
    EXPECT_EQ(out_, "");
    EXPECT_TRUE(TmpIsEmpty()) << c.signal_name;
    EXPECT_EQ(access((d_ + "/work/kept/horn.xml").c_str(), F_OK) == 0, c.keep);
    std::ifstream pids(d_ + "/pids");
    int engine_pid = 0, count = 0;
    while (pids >> engine_pid) {
      ++count;
      EXPECT_TRUE(zolv::stops_running(engine_pid)) << c.signal_name << " left " << engine_pid;
    }
    EXPECT_EQ(count, 2);
    std::filesystem::remove(d_ + "/started");
    std::filesystem::remove(d_ + "/pids");
    std::filesystem::remove_all(d_ + "/work/kept");
  }
}

// An engine that fails says how: its exit status, or the signal that killed
// it. Without --keep its work folder is gone, so the message quotes the last
// lines of its output; with --keep it names the log, which is there.
TEST_F(VerifyRun, AFailedEngineSaysHowAndPointsOnlyAtWhatIsThere) {
  struct Case {
    const char* body;
    bool keep;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"echo 'Error: no memory for the operator'; kill -9 $$",
       false,
       {"openEMS was killed by signal 9; the last lines of its output:",
        "\n  Error: no memory for the operator"}},
      {"echo 'first'; echo 'bad model' >&2; exit 3",
       false,
       {"openEMS failed (exit status 3); the last lines of its output:\n  first\n  bad model"}},
      {"exit 3", false, {"openEMS failed (exit status 3) without a word of output"}},
      {"echo 'bad model'; kill -SEGV $$",
       true,
       {"openEMS was killed by signal 11; its output is in kept/openEMS.log"}},
  };
  for (const Case& c : cases) {
    Program("openEMS", c.body);
    std::vector<std::string> args = {"--s", "0.2", "--cells-per-wavelength", "10"};
    if (c.keep) args.insert(args.end(), {"--keep", "kept"});
    EXPECT_EQ(Run(args), 1) << c.body << "\n" << err_;
    for (const std::string& said : c.says) {
      EXPECT_NE(err_.find(said), std::string::npos) << said << "\n" << err_;
    }
    EXPECT_EQ(err_.find("exit status -1"), std::string::npos) << err_;
    EXPECT_EQ(err_.find(d_ + "/tmp/"), err_.rfind(d_ + "/tmp/"))
        << "a path in the removed work folder beyond the announcement:\n"
        << err_;
    EXPECT_TRUE(TmpIsEmpty());
    if (c.keep) {
      EXPECT_EQ(zolv::read_file(d_ + "/work/kept/openEMS.log"), "bad model\n");
    }
    std::filesystem::remove_all(d_ + "/work/kept");
  }
}

// --keep into the folder of an earlier run, with an engine that this time
// writes nothing: the old results must not be taken for this run's. A folder
// with anything else in it is refused before a file is touched.
TEST_F(VerifyRun, AKeptFolderNeverYieldsAnEarlierRunsResults) {
  const std::string kept = d_ + "/work/kept";
  ASSERT_EQ(mkdir(kept.c_str(), 0755), 0);
  std::vector<double> theta, phi;
  for (int k = 0; k <= 180; ++k) theta.push_back(0.5 * k);
  for (int k = 0; k <= 90; k += 3) phi.push_back(k);
  const zolv::SyntheticFarField cuts(
      theta, {0, 90}, [](double t, double) { return std::cos(t * 3.14159265 / 180); });
  const zolv::SyntheticFarField sphere(
      theta, phi, [](double t, double) { return std::cos(t * 3.14159265 / 360); });
  std::ofstream(kept + "/cuts.h5") << cuts.bytes();
  std::ofstream(kept + "/sphere.h5") << sphere.bytes();
  std::string u, i;
  for (int k = 0; k < 2000; ++k) {
    const double t = k * 1e-12, pulse = std::exp(-std::pow((t - 4e-10) / 1e-10, 2));
    u += std::to_string(t) + "\t" + std::to_string(pulse * std::sin(6.3e10 * t)) + "\n";
    i += std::to_string(t) + "\t" + std::to_string(pulse * std::sin(6.3e10 * t) / 500) + "\n";
  }
  std::ofstream(kept + "/port_ut_0") << u;
  std::ofstream(kept + "/port_it_0") << i;
  std::ofstream(kept + "/horn.xml") << "<openEMS/>";

  const std::vector<std::string> args = {"--s", "0.2",    "--cells-per-wavelength",
                                         "10",  "--keep", "kept"};
  EXPECT_EQ(Run(args), 1) << err_;
  EXPECT_NE(err_.find("the engine left no cuts.h5"), std::string::npos) << err_;
  EXPECT_EQ(out_, "");
  for (const char* gone : {"cuts.h5", "sphere.h5", "port_ut_0", "port_it_0"}) {
    EXPECT_NE(access((kept + "/" + gone).c_str(), F_OK), 0) << gone;
  }

  std::ofstream(kept + "/notes.txt") << "mine";
  EXPECT_EQ(Run(args), 1) << err_;
  EXPECT_NE(err_.find("--keep kept: the folder holds notes.txt"), std::string::npos) << err_;
  EXPECT_EQ(zolv::read_file(kept + "/notes.txt"), "mine");
  EXPECT_EQ(access((kept + "/openEMS.log").c_str(), F_OK), 0) << "the first run's log is kept";
}

// What the engine leaves is read only as regular files of bounded size, and
// signals with nothing in them give no S11: each is an error that says what
// was read, at once, and the work folder goes.
TEST_F(VerifyRun, ResultsThatAreNoFilesOrHoldNothingAreRefused) {
  StandInsForAWholeRun();
  const std::string run = d_ + "/run";
  const std::string zero_port = d_ + "/zero";
  ASSERT_EQ(mkdir(zero_port.c_str(), 0755), 0);
  std::string silent;
  for (int k = 0; k < 2000; ++k) silent += std::to_string(k * 1e-12) + "\t0\n";
  std::ofstream(zero_port + "/port_ut_0") << silent;
  std::ofstream(zero_port + "/port_it_0") << silent;
  const struct {
    std::string engine_also;  // after the stand-in has copied its results
    std::string nf2ff;
    const char* says;
  } cases[] = {
      {"", "if [ \"$1\" = cuts.xml ]; then mkfifo cuts.h5; else cp " + run + "/sphere.h5 .; fi",
       "zolv: the engine's result: cannot read cuts.h5: not a regular file\n"},
      {"", "ln -s /dev/zero \"${1%.xml}\".h5",
       "zolv: the engine's result: cannot read cuts.h5: not a regular file\n"},
      {"rm port_ut_0; mkfifo port_ut_0", "cp " + run + "/\"${1%.xml}\".h5 .",
       "zolv: the engine's result: cannot read port_ut_0: not a regular file\n"},
      {"cp " + zero_port + "/port_ut_0 " + zero_port + "/port_it_0 .",
       "cp " + run + "/\"${1%.xml}\".h5 .",
       "zolv: the port's signals give no S11 (port_ut_0: 2000 samples, the largest 0; port_it_0: "
       "2000 samples, the largest 0)\n"},
  };
  for (const auto& c : cases) {
    const std::string engine = zolv::read_file(d_ + "/bin/openEMS");
    Program("openEMS", engine.substr(engine.find('\n') + 1) + c.engine_also);
    Program("nf2ff", c.nf2ff);
    EXPECT_EQ(Run({"--s", "0.2", "--cells-per-wavelength", "10", "--format", "json"}), 1) << c.says;
    EXPECT_TRUE(err_.ends_with(c.says)) << err_;
    EXPECT_EQ(err_.find("nan"), std::string::npos) << err_;
    EXPECT_EQ(out_, "");
    EXPECT_TRUE(TmpIsEmpty()) << c.says;
    Program("openEMS", engine.substr(engine.find('\n') + 1));
  }
}

// Two runs in one kept folder would read each other's results: the second is
// refused at once, naming the first, and leaves the first's files alone.
TEST_F(VerifyRun, ASecondRunInAKeptFolderIsRefused) {
  Program("openEMS", "touch " + d_ + "/started; while [ ! -e " + d_ + "/go ]; do sleep 0.05; done");
  const std::vector<std::string> args = {"--s", "0.2",    "--cells-per-wavelength",
                                         "10",  "--keep", "kept"};
  const pid_t first = Start(args);
  ASSERT_TRUE(WaitFor("started"));
  const std::string model = zolv::read_file(d_ + "/work/kept/horn.xml");
  EXPECT_EQ(Finish(Start({"--s", "0.3", "--cells-per-wavelength", "10", "--keep", "kept"})), 1);
  EXPECT_TRUE(
      err_.ends_with("\nzolv: --keep kept: kept is in use by zolv verify --keep kept "
                     "(process " +
                     std::to_string(first) +
                     "); wait for it to end, or give another "
                     "folder\n"))
      << err_;
  EXPECT_EQ(zolv::read_file(d_ + "/work/kept/horn.xml"), model);
  std::ofstream(d_ + "/go") << "go";
  EXPECT_EQ(Finish(first), 1);  // the stand-in leaves no results
}

}  // namespace
