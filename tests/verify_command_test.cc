// `zolv verify` in-process, its engine played from canned files by the
// test's process runner: usage errors, a missing engine, the steps of a run,
// its failures and stops, and its work folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "canned_engine.h"
#include "closed_pipe.h"
#include "run_harness.h"
#include "verify/engine_progress.h"
#include "wr90_run.h"

namespace zolv::testing {
namespace {

// "verify", the example horn, and `args`.
std::vector<std::string> verify(const std::vector<std::string>& args) {
  return with({"verify"}, wr90_options(args));
}

// A beam that falls far slower than the prediction.
const CannedRun& slow_beam() {
  static const CannedRun run =
      canned_run([](double t, double) { return std::cos(t * 3.14159265 / 360); }, 3);
  return run;
}

// No engine: a check that let a line through would fail on it.
TEST(VerifyCommand, RefusesBadOptionsAsUsageErrors) {
  const struct {
    std::string args;
    std::string err;  // all of standard error
  } cases[] = {
      {"", "zolv: missing --s (or --gain instead of the taper)\n"},
      {"--s 0",
       "zolv: --s 0: S, the first plane's phase error in wavelengths, must lie above 0 and at most "
       "1e9\n"},
      // Numbers read as every option reads them, and echoed as typed.
      {"--s 0.2 --cells-per-wavelength 5",
       "zolv: --cells-per-wavelength 5: give 10 to 100 cells\n"},
      {"--s 0.2 --cells-per-wavelength 0x10", "zolv: --cells-per-wavelength 0x10: not a number\n"},
      {"--s 0.2 --end-criterion 3",
       "zolv: --end-criterion 3: give an energy decay from -80 up to 0 dB, 0 excluded\n"},
      {"--s 0.2 --end-criterion -0x1p5", "zolv: --end-criterion -0x1p5: not a number\n"},
      {"--s 0.2 --format csv", "zolv: --format csv: give json or table\n"},
      {"--s 0.2 --band 4,11",
       "zolv: --band 4,11: the band of one run lies within 0.5 F to 1.5 F (5 to 15 GHz)\n"},
      {"--s 0.2 --band 9,16,3",
       "zolv: --band 9,16,3: the band of one run lies within 0.5 F to 1.5 F (5 to 15 GHz)\n"},
      {"--s 0.2 --band-plot b.svg", "zolv: --band-plot needs --band\n"},
      {"--s 0.2 --symmetry eighth", "zolv: --symmetry eighth: give quarter, half or full\n"},
      {"--s 0.2 --full --symmetry quarter",
       "zolv: --full and --symmetry quarter ask for two models\n"},
      {"--s 0.2 --mesh coarse", "zolv: --mesh coarse: give graded or uniform\n"},
      {"--s 0.2 --threads 0", "zolv: --threads 0: give a whole number from 1 to 1024\n"},
      {"--s 0.2 --threads 2.5", "zolv: --threads 2.5: give a whole number from 1 to 1024\n"},
      {"--s 0.2 --mesh-spread --cells-per-wavelength 99",
       "zolv: --mesh-spread runs lambda/97 to lambda/101: give --cells-per-wavelength from 12 "
       "to 98\n"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run(verify(words(c.args)));
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
  const CommandRun r = run(words("verify --taper 10 --h-angle 30 --e-angle 20 --freq 10 --s 0.2"));
  EXPECT_EQ(r.err, "zolv: missing --guide NAME or --guide-size A,B\n");
}

// A horn of revolution's options: one angle, a round guide, and a band within
// what one run's mesh holds.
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
      {round + "--h-angle 20 --guide-diameter 2 --exact --band 4,11",
       "zolv: --band 4,11: the band of one run lies within 0.5 F to 1.5 F (5.2 to 15.6 GHz)\n"},
      {round + "--h-angle 20 --guide-diameter 2 --exact --band-plot b.svg",
       "zolv: --band-plot needs --band\n"},
      {"--family cylindrical --taper 12 --freq 10.4 --h-angle 20 --guide-diameter 2",
       "zolv: --family cylindrical: give pyramidal, conical, dual-mode or corrugated\n"},
      {wr90_words() + " --s 0.2 --guide-diameter 2",
       "zolv: --guide-diameter is a circular guide's: give --family conical, dual-mode or "
       "corrugated\n"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run(with({"verify"}, words(c.args)));
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << "\n" << r.err;
  }
}

// A design that is no horn is refused before any engine is looked for.
TEST(VerifyCommand, RefusesADesignThatIsNoHorn) {
  TestMachine m;
  install_canned_engine(m.processes, slow_beam());
  const CommandRun r =
      run(words("verify --taper 3 --h-angle 30 --e-angle 20 --freq 10 --guide WR90 --s 0.9"), m);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("zolv: the design for Se = 0.9 is not a horn: the E-plane aperture 0.234 "
                       "cm is smaller than the guide's 1.016 cm"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("openEMS"), std::string::npos) << r.err;
  EXPECT_TRUE(m.processes.played().empty());
}

// Every way of naming the design (a series S, a further S, --exact, --gain)
// reaches the engine, which is then found missing.
TEST(VerifyCommand, MissingEngineIsAFailureNamingIt) {
  for (const std::vector<std::string>& design :
       {verify({"--s", "0.2"}), verify({"--s", "0.25"}), verify({"--s", "0.2", "--exact"}),
        words("verify --gain 18 --freq 10 --guide WR90")}) {
    std::vector<std::string> line = design;
    line.insert(line.end(), {"--cells-per-wavelength", "10"});
    const CommandRun r = run(line);
    EXPECT_EQ(r.status, 1) << design.back() << ": " << r.err;
    EXPECT_NE(r.err.find("zolv: 'openEMS' was not found on PATH; the full-wave check needs openEMS "
                         "(Debian package openems)\n"),
              std::string::npos)
        << design.back() << ": " << r.err;
  }
}

// Nothing left in the temporary directory: the work folder went.
bool tmp_is_empty(MemoryEnv& env) {
  std::vector<std::string> names;
  return !env.ListFolder("/tmp", &names).ok() || names.empty();
}

class VerifyRun : public ::testing::Test {
 protected:
  CommandRun Verify(const std::vector<std::string>& args) { return run(verify(args), m_); }
  bool TmpIsEmpty() { return tmp_is_empty(m_.env); }

  TestMachine m_;
};

// The progress goes to a reader that has gone while the engine talks and
// then fails: the run still ends as a failure of its own, not of SIGPIPE
// (which would end the test), and takes its work folder with it.
TEST_F(VerifyRun, ClosedProgressPipeStillClearsTheWorkFolder) {
  m_.processes.Install("openEMS", [](FakeChild& engine) {
    for (int k = 0; k < 10; ++k) {
      engine.Say(
          "[@        4s] Timestep:          270 || Speed:   26.9 MC/s (1.489e-02 s/TS) || "
          "Energy: ~4.21e-14 (-12.00dB)\n");
    }
    engine.Exit(3);
  });
  m_.processes.Install("nf2ff", [](FakeChild&) {});
  ClosedPipe pipe;
  std::ostream err(&pipe);
  m_.err = &err;
  EXPECT_EQ(Verify({"--s", "0.2", "--cells-per-wavelength", "10"}).status, 1);
  EXPECT_EQ(m_.processes.played().size(), 1u) << "the engine did not run";
  EXPECT_TRUE(TmpIsEmpty()) << "the work folder was left behind";
}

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

// `args` run in a child of the test limited to `limit` bytes of address
// space, as much as the machine has for it; its standard error and exit
// status, 99 if an engine started.
CommandRun run_limited(const std::vector<std::string>& args, rlim_t limit) {
  CommandRun r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const rlimit l = {limit, limit};
    setrlimit(RLIMIT_AS, &l);
    TestMachine m;
    m.env.SetAvailableMemory(limit);
    m.processes.Install("openEMS", [](FakeChild&) { _exit(99); });
    m.processes.Install("nf2ff", [](FakeChild&) { _exit(99); });
    const CommandRun limited = run(args, m);
    const ssize_t said = write(fds[1], limited.err.data(), limited.err.size());
    _exit(said < 0 ? 98 : limited.status);
  }
  close(fds[1]);
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.err.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// A model too large for the machine, or for any check, is refused before it
// is built (and before any engine starts), also under a memory limit that a
// mesh built first would exceed. The S beyond the tables give the absurd
// sizes; what refuses them may also be the design's own check.
TEST_F(VerifyRun, RefusesAModelTooLargeBeforeBuildingIt) {
  install_canned_engine(m_.processes, slow_beam());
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
    const CommandRun r =
        c.memory_limit == 0 ? Verify(c.args) : run_limited(verify(c.args), c.memory_limit);
    EXPECT_EQ(r.status, 1) << c.args[1] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("zolv: verify: "), std::string::npos) << "announced: " << r.err;
  }
  EXPECT_TRUE(m_.processes.played().empty()) << "the engine started";
  EXPECT_TRUE(TmpIsEmpty());
}

// A whole run: each step ends on one line of its own, the engine's with its
// last time step and energy and the steps' times as the clock has them; no
// terminal control reaches a file; the JSON carries the horn, its flags and
// the prediction beside the simulated cuts.
TEST_F(VerifyRun, ReportsEachStepAndWritesTheWholeJson) {
  install_canned_engine(m_.processes, slow_beam());
  const CommandRun r = Verify({"--s", "0.2", "--cells-per-wavelength", "10", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  for (const char* step : {"\n  model written ", "\n  engine ", "\n  far field, cuts ",
                           "\n  far field, sphere ", "\n  results read "}) {
    const size_t at = r.err.find(step);
    EXPECT_NE(at, std::string::npos) << step << "\n" << r.err;
    EXPECT_EQ(r.err.find(step, at + 1), std::string::npos) << step << " twice\n" << r.err;
  }
  // Each step's time is the clock's: the engine took its 4 s, each far field 1 s.
  for (const char* line :
       {"\n  engine                  4 s  time step 1698  energy -54.3 dB (ends at "
        "-50 dB)  about ",
        "\n  far field, cuts         1 s  ", "\n  far field, sphere       1 s  "}) {
    EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
  }
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["horn"]["guide"], "WR90");
  EXPECT_TRUE(j["horn"]["h"].contains("aperture_cm"));
  EXPECT_TRUE(j["flags"].is_array());
  EXPECT_EQ(j["simulated_cuts"]["rows"][0].size(), 5u);
  EXPECT_EQ(j["model"]["timesteps"], 1698);
  // Too coarse a mesh for any reach.
  EXPECT_EQ(j["verdict"]["h_plane"]["code"], "none");
  EXPECT_EQ(m_.processes.played().size(), 3u);
}

// A horn of revolution runs the same engine run: its model turns the wall's
// section and excites TE11 through both mode functions, and its check carries
// the family, its flags by code, the 45-degree cross-polar (none in a far
// field of the principal planes) and a verdict a plane.
TEST_F(VerifyRun, AHornOfRevolutionRunsTheSameEngineAndChecksItsPrediction) {
  install_canned_engine(m_.processes, slow_beam());
  const std::vector<std::string> round = {
      "verify", "--family", "corrugated", "--taper",          "12",  "--h-angle",
      "20",     "--freq",   "10.4",       "--guide-diameter", "2.0", "--cells-per-wavelength",
      "22"};
  CommandRun r = run(with(round, {"--format", "json", "--keep", "kept"}), m_);
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["family"], "corrugated");
  EXPECT_GT(j["horn"]["slots"].get<int>(), 10);
  EXPECT_TRUE(j["flags"].is_array());
  // Balanced at F, the hybrid mode has no cross-polar; the canned far field
  // has no 45-degree plane.
  EXPECT_TRUE(j["cross_polar_45"]["predicted_db"].is_null());
  EXPECT_TRUE(j["cross_polar_45"]["simulated_db"].is_null());
  EXPECT_EQ(j["h_plane"]["design_angle_deg"], 20);
  EXPECT_EQ(j["verdict"]["h_plane"]["code"], "differs");
  ASSERT_TRUE(r.files.count("kept/horn.xml"));
  const std::string& xml = r.files.at("kept/horn.xml");
  EXPECT_NE(xml.find("<RotPoly "), std::string::npos);
  EXPECT_EQ(xml.find("<Box Priority=\"10\""), std::string::npos);
  EXPECT_NE(xml.find("ModeFunctionX=\"if("), std::string::npos);
  r = run(round, m_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nH plane: differs "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the aperture model does not hold"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n45-degree plane cross-polar peak: predicted none, simulated -"),
            std::string::npos)
      << r.out;
}

// A horn of revolution's files and band from one run, its spread on three
// meshes: the cut file reads back through dish --pattern with the 45-degree
// plane's cross-polar, the Touchstone file is referred to the round guide's
// TE11 impedance (8.7849 GHz cut-off of a 2 cm guide and 703.9 ohm at
// 10.4 GHz, from scipy's Bessel root), the band's prediction at F is the
// check's own, and the charts are drawn.
TEST_F(VerifyRun, AHornOfRevolutionWritesTheFilesBandAndSpreadOfThePyramidalCheck) {
  static const CannedRun beam = canned_run(
      [](double t, double) { return std::pow(std::cos(t * 3.14159265 / 180), 4); }, 3, 4, true);
  install_canned_engine(m_.processes, beam);
  const std::vector<std::string> round = {"verify",      "--family",
                                          "conical",     "--taper",
                                          "12",          "--h-angle",
                                          "60",          "--freq",
                                          "10.4",        "--guide-diameter",
                                          "2.0",         "--cells-per-wavelength",
                                          "22",          "--band",
                                          "9.4,11.4,3",  "--mesh-spread",
                                          "--cut",       "c.cut",
                                          "--s11",       "c.s1p",
                                          "-o",          "c.svg",
                                          "--band-plot", "b.svg"};
  CommandRun r = run(with(round, {"--format", "json"}), m_);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(m_.processes.played().size(), 9u);  // three meshes, each openEMS and two nf2ff
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["family"], "conical");
  ASSERT_EQ(j["mesh_spread"].size(), 3u);
  EXPECT_EQ(j["mesh_spread"][1]["cells_per_wavelength"], 22);
  ASSERT_EQ(j["band"].size(), 3u);
  EXPECT_EQ(j["band"][1]["freq_ghz"], 10.4);
  for (const char* plane : {"h_plane", "e_plane"}) {
    EXPECT_NEAR(j["band"][1][plane]["predicted_level_db"].get<double>(),
                j[plane]["predicted_level_db"].get<double>(), 1e-5)
        << plane;
    EXPECT_NEAR(j["band"][1][plane]["simulated_level_db"].get<double>(),
                j[plane]["simulated_level_db"].get<double>(), 1e-9)
        << plane;
  }
  EXPECT_NE(j["band"][0]["h_plane"]["predicted_level_db"],
            j["band"][2]["h_plane"]["predicted_level_db"]);

  const std::string& s1p = r.files.at("c.s1p");
  EXPECT_NE(s1p.find("! S11 at the round guide's TE11 port, referred to the mode's wave impedance"),
            std::string::npos)
      << s1p;
  EXPECT_NE(s1p.find("(8.7849 GHz / f)^2) ohm, 703.9 ohm at 10.4 GHz\n"), std::string::npos) << s1p;
  EXPECT_NE(s1p.find("\n# GHz S RI R 50\n"), std::string::npos) << s1p;

  const std::string& cut = r.files.at("c.cut");
  EXPECT_NE(cut.find("45 deg plane"), std::string::npos) << cut.substr(0, 400);
  const CommandRun dish = run({"dish", "--pattern", "c.cut", "--f-over-d", "0.45", "--diameter",
                               "60", "--freq", "10.4", "--format", "json"},
                              m_);
  ASSERT_EQ(dish.status, 0) << dish.err;
  const nlohmann::json dj = nlohmann::json::parse(dish.out);
  EXPECT_GT(dj["designs"][0]["efficiency"]["aperture"].get<double>(), 0.3) << dish.out;
  // The 45-degree plane's cross-polar, as large as its co-polar, is read too.
  EXPECT_LT(dj["designs"][0]["efficiency"]["polarisation"].get<double>(), 0.9) << dish.out;

  for (const auto& [file, says] : {std::pair{"c.svg", "E plane, predicted"},
                                   std::pair{"b.svg", "45-degree cross-polar peak"}}) {
    const std::string& svg = r.files.at(file);
    EXPECT_NE(svg.find("<svg"), std::string::npos) << file;
    EXPECT_NE(svg.find(says), std::string::npos) << file;
  }

  r = run(round, m_);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line : {"\nThe same horn on lambda/20, lambda/22 and lambda/24 (",
                           "\nAcross the band, from the same run: levels at 60 deg", "\n   9.400 ",
                           "\n  10.400 ", "\n  11.400 "}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
}

// The canned beam falls far slower than the prediction: on a mesh with a
// reach both planes differ, and the run still succeeds, a line a plane below
// the table.
TEST_F(VerifyRun, AVerdictIsAFindingNotAFailure) {
  install_canned_engine(m_.processes, slow_beam());
  CommandRun r = Verify({"--s", "0.2", "--cells-per-wavelength", "22", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["verdict"]["h_plane"]["code"], "differs");
  EXPECT_EQ(j["verdict"]["e_plane"]["code"], "differs");
  r = Verify({"--s", "0.2", "--cells-per-wavelength", "22"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nH plane: differs "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nE plane: differs "), std::string::npos) << r.out;
}

// The engine runs on the processors the process may use, up to the most that
// pay, or on the threads asked; the far field on as many, and the start line
// says them.
TEST_F(VerifyRun, TheEngineRunsOnTheThreadsTheMachineGivesOrAreAsked) {
  struct Case {
    int cpus;
    const char* asked;  // empty: none
    int threads;
    const char* says;
  };
  const Case cases[] = {{1, "", 1, "of engine time on 1 thread, in "},
                        {3, "", 3, "of engine time on 3 threads, in "},
                        {15, "", kMaxEngineThreads, "of engine time on 4 threads, in "},
                        {2, "6", 6, "of engine time on 6 threads, in "}};
  for (const Case& c : cases) {
    TestMachine m;
    install_canned_engine(m.processes, slow_beam());
    m.env.SetUsableCpus(c.cpus);
    std::vector<std::string> args = {"--s", "0.2",    "--cells-per-wavelength",
                                     "10",  "--keep", "kept"};
    if (*c.asked != '\0') args.insert(args.end(), {"--threads", c.asked});
    const CommandRun r = run(verify(args), m);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.cpus << "\n" << r.err;
    const std::vector<std::string>& engine = m.processes.played().at(0);
    EXPECT_NE(std::find(engine.begin(), engine.end(), "--numThreads=" + std::to_string(c.threads)),
              engine.end())
        << c.cpus;
    std::string cuts;
    ASSERT_TRUE(m.env.ReadFile("kept/cuts.xml", &cuts).ok());
    EXPECT_NE(cuts.find("NumThreads=\"" + std::to_string(c.threads) + "\""), std::string::npos)
        << c.cpus;
  }
}

// The mesh's spread runs the engine three times, the asked mesh first and
// into the kept folder, the others in temporary folders that go; the JSON
// has one entry a mesh, ascending.
TEST_F(VerifyRun, MeshSpreadRunsThreeMeshesAndKeepsOnlyTheAskedOne) {
  std::vector<std::string> dirs;
  install_canned_engine(m_.processes, slow_beam(),
                        [&dirs](FakeChild& engine) { dirs.push_back(engine.job().dir); });
  const CommandRun r = Verify({"--s", "0.2", "--cells-per-wavelength", "12", "--mesh-spread",
                               "--keep", "kept", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(dirs.size(), 3u);
  EXPECT_EQ(dirs[0], "kept");
  EXPECT_TRUE(dirs[1].starts_with("/tmp/") && dirs[2].starts_with("/tmp/")) << dirs[1] << dirs[2];
  EXPECT_TRUE(TmpIsEmpty());
  EXPECT_NE(r.err.find("zolv: verify: the mesh's spread: 3 runs, this mesh first"),
            std::string::npos)
      << r.err;
  for (const char* mesh : {"(lambda/10,", "(lambda/12,", "(lambda/14,"}) {
    EXPECT_NE(r.err.find(mesh), std::string::npos) << mesh << "\n" << r.err;
  }
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["mesh_spread"].size(), 3u);
  EXPECT_EQ(j["mesh_spread"][0]["cells_per_wavelength"], 10);
  EXPECT_EQ(j["mesh_spread"][1]["cells_per_wavelength"], 12);
  EXPECT_EQ(j["mesh_spread"][2]["cells_per_wavelength"], 14);
  EXPECT_EQ(j["mesh_spread"][1]["cells"], j["model"]["cells"]);
}

// At a terminal each step's reports overwrite one line, the rest of it
// cleared, and each step ends with a line end.
TEST_F(VerifyRun, AtATerminalEachStepOverwritesOneLine) {
  install_canned_engine(m_.processes, slow_beam());
  m_.terminal = true;
  const CommandRun r = Verify({"--s", "0.2", "--cells-per-wavelength", "10"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* step : {"\r  model written ", "\r  engine ", "\r  far field, cuts ",
                           "\r  far field, sphere ", "\r  results read "}) {
    EXPECT_NE(r.err.find(step), std::string::npos) << step << "\n" << r.err;
  }
  EXPECT_NE(r.err.find("\x1b[K"), std::string::npos) << r.err;
  // The announcement and the five steps.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1 + 5) << r.err;
}

// A stop signal while an engine program runs, the model's or the far field's:
// the engine is stopped and nothing after it runs, the work folder goes (or
// is kept with --keep), and verify ends saying so with 128 + the signal's
// number.
TEST_F(VerifyRun, AStopSignalStopsTheEngineAndClearsTheWorkFolder) {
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
    TestMachine m;
    const auto stop = [&c](FakeChild& child) { child.SignalParent(c.sig); };
    install_canned_engine(m.processes, slow_beam(), c.in_far_field ? FakeProgram() : stop);
    if (c.in_far_field) m.processes.Install("nf2ff", stop);
    std::vector<std::string> args = {"--s", "0.2", "--cells-per-wavelength", "10"};
    if (c.keep) args.insert(args.end(), {"--keep", "kept"});
    const CommandRun r = run(verify(args), m);
    EXPECT_EQ(r.status, 128 + c.sig) << c.signal_name << "\n" << r.err;
    EXPECT_NE(r.err.find(std::string("zolv: verify stopped by ") + c.signal_name),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(c.keep ? "what it wrote is in kept" : "its work folder removed"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(tmp_is_empty(m.env)) << c.signal_name;
    EXPECT_EQ(m.env.exists("kept/horn.xml"), c.keep);
    EXPECT_EQ(m.processes.played().size(), c.in_far_field ? 2u : 1u) << c.signal_name;
  }
}

// An engine that fails says how: its exit status, or the signal that killed
// it. Without --keep its work folder is gone, so the message quotes the last
// lines of its output; with --keep it names the log, which is there.
TEST_F(VerifyRun, AFailedEngineSaysHowAndPointsOnlyAtWhatIsThere) {
  struct Case {
    FakeProgram engine;
    bool keep;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {[](FakeChild& e) {
         e.Say("Error: no memory for the operator\n");
         e.Kill(SIGKILL);
       },
       false,
       {"openEMS was killed by signal 9; the last lines of its output:",
        "\n  Error: no memory for the operator"}},
      {[](FakeChild& e) {
         e.Say("first\n");
         e.Complain("bad model\n");
         e.Exit(3);
       },
       false,
       {"openEMS failed (exit status 3); the last lines of its output:\n  first\n  bad model"}},
      {[](FakeChild& e) { e.Exit(3); },
       false,
       {"openEMS failed (exit status 3) without a word of output"}},
      {[](FakeChild& e) {
         e.Say("bad model\n");
         e.Kill(SIGSEGV);
       },
       true,
       {"openEMS was killed by signal 11; its output is in kept/openEMS.log"}},
  };
  for (const Case& c : cases) {
    TestMachine m;
    m.processes.Install("openEMS", c.engine);
    m.processes.Install("nf2ff", [](FakeChild&) {});
    std::vector<std::string> args = {"--s", "0.2", "--cells-per-wavelength", "10"};
    if (c.keep) args.insert(args.end(), {"--keep", "kept"});
    const CommandRun r = run(verify(args), m);
    EXPECT_EQ(r.status, 1) << c.says[0] << "\n" << r.err;
    for (const std::string& said : c.says) {
      EXPECT_NE(r.err.find(said), std::string::npos) << said << "\n" << r.err;
    }
    EXPECT_EQ(r.err.find("exit status -1"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("/tmp/"), r.err.rfind("/tmp/"))
        << "a path in the removed work folder beyond the announcement:\n"
        << r.err;
    EXPECT_TRUE(tmp_is_empty(m.env));
    if (c.keep) {
      EXPECT_EQ(m.env.contents("kept/openEMS.log"), "bad model\n");
    }
  }
}

// --keep into the folder of an earlier run, with an engine that this time
// writes nothing: the old results must not be taken for this run's. A folder
// with anything else in it is refused before a file is touched.
TEST_F(VerifyRun, AKeptFolderNeverYieldsAnEarlierRunsResults) {
  m_.processes.Install("openEMS", [](FakeChild&) {});
  m_.processes.Install("nf2ff", [](FakeChild&) {});
  ASSERT_TRUE(m_.env.MakeFolder("kept").ok());
  const CannedRun& earlier = slow_beam();
  for (const auto& [name, bytes] :
       {std::pair{"cuts.h5", earlier.cuts}, std::pair{"sphere.h5", earlier.sphere},
        std::pair{"port_ut_0", earlier.port_ut}, std::pair{"port_it_0", earlier.port_it},
        std::pair{"horn.xml", std::string("<openEMS/>")}}) {
    ASSERT_TRUE(write_file(m_.env, std::string("kept/") + name, bytes).ok());
  }
  const std::vector<std::string> args = {"--s", "0.2",    "--cells-per-wavelength",
                                         "10",  "--keep", "kept"};
  CommandRun r = Verify(args);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("the engine left no cuts.h5"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  for (const char* gone : {"cuts.h5", "sphere.h5", "port_ut_0", "port_it_0"}) {
    EXPECT_FALSE(m_.env.exists(std::string("kept/") + gone)) << gone;
  }

  ASSERT_TRUE(write_file(m_.env, "kept/notes.txt", "mine").ok());
  r = Verify(args);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("--keep kept: the folder holds notes.txt"), std::string::npos) << r.err;
  EXPECT_EQ(m_.env.contents("kept/notes.txt"), "mine");
  EXPECT_TRUE(m_.env.exists("kept/openEMS.log")) << "the first run's log is kept";
}

// What the engine leaves is read only as regular files, and signals with
// nothing in them give no S11: each is an error that says what was read, at
// once, and the work folder goes.
TEST_F(VerifyRun, ResultsThatAreNoFilesOrHoldNothingAreRefused) {
  std::string silent;
  for (int k = 0; k < 2000; ++k) silent += std::to_string(k * 1e-12) + "\t0\n";
  const struct {
    FakeProgram after_engine;   // once the engine has left its results
    std::string nf2ff_special;  // the far field nf2ff leaves as no regular file
    const char* says;
  } cases[] = {
      {{}, "cuts.h5", "zolv: the engine's result: cannot read cuts.h5: not a regular file\n"},
      {[](FakeChild& e) { e.env().MakeSpecial(e.Path("port_ut_0")); }, "",
       "zolv: the engine's result: cannot read port_ut_0: not a regular file\n"},
      {[&silent](FakeChild& e) {
         (void)e.Write("port_ut_0", silent);
         (void)e.Write("port_it_0", silent);
       },
       "",
       "zolv: the port's signals give no S11 (port_ut_0: 2000 samples, the largest 0; port_it_0: "
       "2000 samples, the largest 0)\n"},
  };
  for (const auto& c : cases) {
    TestMachine m;
    install_canned_engine(m.processes, slow_beam());
    if (c.after_engine) {
      m.processes.Install("openEMS", [&c](FakeChild& e) {
        (void)e.Write("port_ut_0", slow_beam().port_ut);
        (void)e.Write("port_it_0", slow_beam().port_it);
        c.after_engine(e);
      });
    }
    if (!c.nf2ff_special.empty()) {
      m.processes.Install("nf2ff", [&c](FakeChild& f) {
        const std::string& xml = f.job().argv.at(1);
        const std::string name = xml.substr(0, xml.size() - 4) + ".h5";
        if (name == c.nf2ff_special) {
          f.env().MakeSpecial(f.Path(name));
        } else {
          (void)f.Write(name, slow_beam().sphere);
        }
      });
    }
    const CommandRun r =
        run(verify({"--s", "0.2", "--cells-per-wavelength", "10", "--format", "json"}), m);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_TRUE(r.err.ends_with(c.says)) << r.err;
    EXPECT_EQ(r.err.find("nan"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(tmp_is_empty(m.env)) << c.says;
  }
}

// Two runs in one kept folder would read each other's results: the second,
// started while the first's engine runs, is refused at once, naming the
// first, and leaves the first's files alone.
TEST_F(VerifyRun, ASecondRunInAKeptFolderIsRefused) {
  CommandRun second;
  std::string model_before, model_after;
  m_.processes.Install("openEMS", [&](FakeChild&) {
    model_before = m_.env.contents("kept/horn.xml");
    second = Verify({"--s", "0.3", "--cells-per-wavelength", "10", "--keep", "kept"});
    model_after = m_.env.contents("kept/horn.xml");
  });
  m_.processes.Install("nf2ff", [](FakeChild&) {});
  EXPECT_EQ(Verify({"--s", "0.2", "--cells-per-wavelength", "10", "--keep", "kept"}).status, 1)
      << "the engine leaves no results";
  EXPECT_EQ(second.status, 1);
  EXPECT_TRUE(second.err.ends_with(
      "\nzolv: --keep kept: kept is in use by zolv verify --keep kept; wait for it to end, or give "
      "another folder\n"))
      << second.err;
  EXPECT_EQ(model_after, model_before);
}

// zolv dish --verify on the canned engine: the run's options pass through,
// and each layout sets the dish of the simulated pattern beside the
// predicted one.
TEST_F(VerifyRun, DishVerifyPutsTheSimulatedPatternInTheDish) {
  install_canned_engine(m_.processes, slow_beam());
  const auto dish = [this](const std::vector<std::string>& more) {
    return run(with({"dish", "--f-over-d", "0.45", "--diameter", "60", "--freq", "10.4", "--guide",
                     "WR90", "--verify", "--cells-per-wavelength", "10"},
                    more),
               m_);
  };
  CommandRun r = dish({});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("zolv: verify: "), std::string::npos) << r.err;
  EXPECT_NE(
      r.out.find("The chosen feed in the dish, its predicted pattern beside the openEMS one:\n"
                 "               predicted     openEMS openEMS, fixed\n"
                 "        e_ap "),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Full-wave check of the Se = 0.1 horn"), std::string::npos) << r.out;

  r = dish({"--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const nlohmann::json& full_wave = j["full_wave"];
  EXPECT_EQ(full_wave["check"]["model"]["cells_per_wavelength"], 10);
  for (const char* key : {"simulated", "simulated_at_predicted_place"}) {
    EXPECT_TRUE(full_wave[key]["efficiency"]["aperture"].is_number()) << key;
  }
  EXPECT_EQ(full_wave["simulated_at_predicted_place"]["feed_distance_cm"],
            j["designs"][j["chosen"].get<int>()]["feed_distance_cm"]);

  r = dish({"--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(",candidate,chosen,reasons,pattern\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(",true,,openems\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(",true,,openems_fixed\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zolv::testing
