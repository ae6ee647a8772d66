// `zolv sweep` in-process: every case runs the whole of `zolv verify`, here
// too, on an engine played from canned files (canned_engine.h), locally by
// workers, resumed, with a failing case. And end to end, zolv and stand-ins
// for openEMS and nf2ff as processes: a job array on a one-node Slurm cluster
// started for the test, against a local run.
#include <fcntl.h>
#include <gtest/gtest.h>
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
#include <string>
#include <thread>
#include <vector>

#include "canned_engine.h"
#include "closed_pipe.h"
#include "run_harness.h"
#include "wr90_run.h"
#include "zolv_process.h"

namespace zolv::testing {
namespace {

// A beam narrower in the E plane than in the H plane.
double beam(double theta, double phi) {
  const double r = theta * 3.14159265 / 180;
  return std::exp(-r * r * (3 + std::sin(phi * 3.14159265 / 180)));
}

// The plan's "shared" of the example horn and `more`.
std::string shared(const std::vector<std::string>& more = {}) {
  std::string list;
  for (const std::string& a : wr90_options(more)) list += (list.empty() ? "\"" : ", \"") + a + "\"";
  return R"("shared": [)" + list + "]";
}

// A plan of the eight cases (four S, two meshes), and `more` after them.
std::string plan_text(const std::string& more = "") {
  std::string cases;
  for (const char* s : {"0.15", "0.2", "0.25", "0.3"}) {
    for (const char* cells : {"10", "12"}) {
      cases += std::string(cases.empty() ? "" : ",\n") + R"({"name": "s)" + s + "-c" + cells +
               R"(", "args": ["--s", ")" + s + R"(", "--cells-per-wavelength", )" + cells + "]}";
    }
  }
  return "{" + shared() + R"(, "cases": [)" + cases + more + "]}\n";
}

// The collected cases without their run times, which no two runs share.
nlohmann::json without_times(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text);
  for (auto& c : j["cases"]) c.erase("run_seconds");
  return j;
}

// The sweep on the test's machine, in its folder /w: the canned engine and
// zolv itself are its programs.
class SweepRun : public ::testing::Test {
 protected:
  void SetUp() override {
    static const CannedRun run = canned_run(beam, 1);
    install_canned_engine(m_.processes, run);
    ASSERT_TRUE(m_.env.MakeFolder("/w").ok());
  }

  int Zolv(const std::vector<std::string>& args) {
    const CommandRun r = run(args, m_);
    out_ = r.out;
    err_ = r.err;
    return r.status;
  }
  int Zolv(const std::string& args) { return Zolv(words(args)); }

  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(write_file(m_.env, "/w/" + name, text).ok());
  }
  std::string File(const std::string& name) {
    return m_.env.exists("/w/" + name) ? m_.env.contents("/w/" + name) : "";
  }
  bool Exists(const std::string& name) const {
    return m_.env.exists("/w/" + name) || m_.env.folder_exists("/w/" + name);
  }

  TestMachine m_;
  std::string out_, err_;
};

// Nine cases, one of which verify refuses, by three workers: the eight
// results are written, the failure is marked, logged and reported by the
// collect step. A removed result is run again, and nothing else is.
TEST_F(SweepRun, RunsLocallyResumesAndReportsTheFailedCase) {
  Write("plan.json",
        plan_text(R"(, {"name": "bad", "args": ["--s", "0", "--cells-per-wavelength", 10]})"));
  EXPECT_EQ(Zolv("sweep --run /w/plan.json --folder /w/out --workers 3"), 1) << err_;
  EXPECT_NE(err_.find("zolv: sweep: s0.3-c12 done in "), std::string::npos) << err_;
  EXPECT_NE(err_.find("zolv: sweep: bad failed (exit status 2) after "), std::string::npos) << err_;
  EXPECT_NE(err_.find("zolv: 1 of 9 cases failed; their logs are in /w/out\n"), std::string::npos)
      << err_;
  // Three started before the first ended.
  EXPECT_EQ(err_.rfind("zolv: sweep: s0.15-c10 started (1 of 9)\nzolv: sweep: s0.15-c12 started "
                       "(2 of 9)\nzolv: sweep: s0.2-c10 started (3 of 9)\nzolv: sweep: s0.15-c10 "
                       "done in ",
                       0),
            0u)
      << err_;
  std::vector<std::string> names;
  for (const char* s : {"0.15", "0.2", "0.25", "0.3"}) {
    for (const char* cells : {"10", "12"}) names.push_back(std::string("s") + s + "-c" + cells);
  }
  std::vector<std::string> results;
  for (const std::string& n : names) {
    results.push_back(File("out/" + n + ".json"));
    EXPECT_NE(results.back().find("\"simulated_level_db\""), std::string::npos) << n;
    EXPECT_NE(File("out/" + n + ".log").find("zolv: verify: "), std::string::npos) << n;
    EXPECT_FALSE(Exists("out/" + n + ".failed")) << n;
  }
  EXPECT_FALSE(Exists("out/bad.json"));
  EXPECT_EQ(File("out/bad.failed"), "exit status 2\n");
  // Three workers share the machine's eight processors: two engine threads each.
  int engines = 0;
  for (const std::vector<std::string>& argv : m_.processes.played()) {
    if (!argv.at(0).ends_with("/openEMS")) continue;
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--numThreads=2"), argv.end());
    ++engines;
  }
  EXPECT_EQ(engines, 8);
  const std::string refusal =
      "zolv: --s 0: S, the first plane's phase error in wavelengths, must lie above 0 and at "
      "most 1e9";
  EXPECT_EQ(File("out/bad.log"), refusal + "\n");

  // One line more than the eight done: the failure, with its log's last line.
  EXPECT_EQ(Zolv("sweep --collect /w/plan.json --folder /w/out"), 1);
  EXPECT_NE(out_.find("\n8 of 9 cases done\nfailed: bad: exit status 2: " + refusal + "\n"),
            std::string::npos)
      << out_;
  EXPECT_EQ(err_, "zolv: 1 failed and 0 missing of 9 cases\n");
  EXPECT_EQ(Zolv("sweep --collect /w/plan.json --folder /w/out --format csv -o /w/merged.csv"), 1);
  EXPECT_NE(File("merged.csv").find("\n\"s0.2-c10\",done,30,-9.999145,-7.1438575,20,-9.697863,"),
            std::string::npos)
      << File("merged.csv");
  // The map: a dot a plane and done case in each of its two panels, and it renders.
  EXPECT_EQ(Zolv("sweep --collect /w/plan.json --folder /w/out --format svg -o /w/map.svg"), 1);
  const std::string map = File("map.svg");
  EXPECT_NE(map.find(">Where the tables hold: 8 designs of plan.json</text>"), std::string::npos)
      << map;
  std::size_t dots = 0;
  for (std::size_t p = map.find("<circle "); p != std::string::npos;
       p = map.find("<circle ", p + 1)) {
    ++dots;
  }
  EXPECT_EQ(dots, 4 * 8 + 4u);  // and the four legend dots
  const std::string svg = std::filesystem::temp_directory_path() / "zolv_sweep_map.svg";
  std::ofstream(svg) << map;
  EXPECT_EQ(std::system(("rsvg-convert -o " + svg + ".png " + svg).c_str()), 0);
  std::filesystem::remove(svg);
  std::filesystem::remove(svg + ".png");

  // The script of what is left: the removed case and the failed one.
  ASSERT_TRUE(m_.env.RemoveFile("/w/out/s0.15-c12.json").ok());
  EXPECT_EQ(Zolv("sweep --submit /w/plan.json --folder /w/out --dry-run"), 0) << err_;
  EXPECT_NE(File("out/sweep.sbatch").find("\n#SBATCH --array=1,8\n"), std::string::npos)
      << File("out/sweep.sbatch");
  EXPECT_EQ(Zolv("sweep --collect /w/plan.json --folder /w/out --format json"), 1);
  EXPECT_NE(out_.find("\"missing\": [\n    \"s0.15-c12\"\n  ]"), std::string::npos) << out_;

  EXPECT_EQ(Zolv("sweep --run /w/plan.json --folder /w/out --workers 2"), 1) << err_;
  EXPECT_NE(err_.find("zolv: sweep: 7 of 9 cases have their result already\n"), std::string::npos)
      << err_;
  EXPECT_NE(err_.find("(2 of 2)"), std::string::npos) << err_;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k] == "s0.15-c12") {
      EXPECT_NE(File("out/" + names[k] + ".json"), "") << "not run again";
    } else {
      EXPECT_EQ(File("out/" + names[k] + ".json"), results[k]) << names[k] << " was run again";
    }
  }

  // One case as a task of an array would run it; a done one is left alone.
  ASSERT_TRUE(m_.env.RemoveFile("/w/out/s0.3-c10.json").ok());
  EXPECT_EQ(Zolv("sweep --task /w/plan.json --folder /w/out --index 6"), 0) << err_;
  EXPECT_TRUE(Exists("out/s0.3-c10.json"));
  EXPECT_EQ(Zolv("sweep --task /w/plan.json --folder /w/out --index 6"), 0) << err_;
  EXPECT_EQ(err_, "zolv: sweep: s0.3-c10 has its result already\n");
  EXPECT_EQ(Zolv("sweep --task /w/plan.json --folder /w/out --index 9"), 2);
  EXPECT_EQ(err_, "zolv: --index 9: give a whole number from 0 to 8\n");
}

TEST_F(SweepRun, RefusesAWrongLineOrPlanBeforeRunningAnything) {
  Write("plan.json", plan_text());
  Write("bad.json", R"({"cases": [{"name": "a", "args": ["--format", "csv"]}]})");
  const struct {
    const char* args;
    int status;
    const char* err;
  } cases[] = {
      {"sweep --folder /w/out", 2,
       "zolv: give one of --run, --submit, --task or --collect, with the plan file\n"},
      {"sweep --run /w/plan.json --collect /w/plan.json --folder /w/out", 2,
       "zolv: give one of --run, --submit, --task or --collect, with the plan file\n"},
      {"sweep --run /w/plan.json", 2, "zolv: missing --folder DIR\n"},
      {"sweep --run /w/plan.json --folder /w/out --workers 0", 2,
       "zolv: --workers 0: give a whole number from 1 to 256\n"},
      {"sweep --collect /w/plan.json --folder /w/out --workers 2", 2,
       "zolv: --workers goes with --run\n"},
      {"sweep --task /w/plan.json --folder /w/out", 2, "zolv: --task needs --index I\n"},
      {"sweep --run /w/plan.json --folder /w/out --dry-run", 2,
       "zolv: --dry-run goes with --submit\n"},
      {"sweep --run /w/plan.json --folder /w/out --format json", 2,
       "zolv: --format and -o go with --collect\n"},
      {"sweep --collect /w/plan.json --folder /w/out --format xml", 2,
       "zolv: --format xml: give table, csv, json or svg\n"},
      {"sweep --run /w/bad.json --folder /w/out", 1,
       "zolv: /w/bad.json: case 1 (a): \"args\": --format is the sweep's to set (each case's "
       "result is its JSON)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Zolv(c.args), c.status) << c.args;
    EXPECT_EQ(err_, c.err) << c.args;
    EXPECT_FALSE(Exists("out")) << c.args;
  }
  EXPECT_TRUE(m_.processes.played().empty());
}

// A result stands for its case only while the plan gives the case the
// arguments it was run with: another plan over the folder, or an edited case,
// finds it stale, and --run runs that case again.
TEST_F(SweepRun, AResultOfOtherArgumentsIsRunAgain) {
  const auto plan = [&](const char* s) {
    Write("plan.json", "{" + shared({"--cells-per-wavelength", "10"}) +
                           R"(, "cases": [{"name": "a", "args": ["--s", ")" + s +
                           R"("]}, {"name": "b", "args": ["--s", "0.3"]}]})");
  };
  plan("0.2");
  ASSERT_EQ(Zolv("sweep --run /w/plan.json --folder /w/out"), 0) << err_;
  const std::string b = File("out/b.json");
  plan("0.25");
  EXPECT_EQ(Zolv("sweep --collect /w/plan.json --folder /w/out"), 1);
  EXPECT_NE(out_.find("\n1 of 2 cases done\nfailed: a: /w/out/a.json is not the result of the "
                      "case's arguments in the plan; --run runs it again\n"),
            std::string::npos)
      << out_;
  ASSERT_EQ(Zolv("sweep --run /w/plan.json --folder /w/out"), 0) << err_;
  EXPECT_NE(err_.find("zolv: sweep: 1 of 2 cases have their result already\n"), std::string::npos)
      << err_;
  EXPECT_NE(err_.find("zolv: sweep: a started (1 of 1)"), std::string::npos) << err_;
  EXPECT_EQ(File("out/b.json"), b) << "b was run again";
  EXPECT_EQ(Zolv("sweep --collect /w/plan.json --folder /w/out --format json"), 0) << err_;
  EXPECT_NE(out_.find("\"failed\": []"), std::string::npos) << out_;
}

// The folder, the script and the plan are the sweep's own: a second sweep in
// the folder is refused naming the first, a folder that would break the
// script's lines is refused, as is a table written over its plan. A reader
// that goes away does not end the sweep, a number beyond a double is an
// error, and a failed case says why in the words of its error.
TEST_F(SweepRun, GuardsItsFolderScriptAndPlan) {
  Write("plan.json", plan_text());
  ASSERT_TRUE(m_.env.MakeFolder("/w/out").ok());
  {
    std::unique_ptr<FolderLock> lock;
    ASSERT_TRUE(m_.env.LockFolder("/w/out", "zolv sweep --run plan.json", false, &lock).ok());
    EXPECT_EQ(Zolv("sweep --run /w/plan.json --folder /w/out"), 1);
    EXPECT_EQ(err_,
              "zolv: /w/out is in use by zolv sweep --run plan.json; wait for it to end, or give "
              "another folder\n");
    EXPECT_EQ(Zolv("sweep --task /w/plan.json --folder /w/out --index 0"), 1);
    EXPECT_FALSE(Exists("out/s0.15-c10.log"));
  }

  const std::string plan = File("plan.json");
  const struct {
    std::vector<std::string> args;
    const char* err;
  } refused[] = {
      {{"sweep", "--submit", "/w/plan.json", "--folder", "/w/inj\necho INJECTED", "--dry-run"},
       "zolv: --folder '"},
      {{"sweep", "--submit", "/w/plan.json", "--folder", "/w/two words", "--dry-run"},
       "zolv: --folder '"},
      {words("sweep --collect /w/plan.json --folder /w/out -o /w/plan.json"),
       "zolv: -o /w/plan.json is the plan; give another file\n"},
      {words("sweep --collect /w/plan.json --folder /w/out -o /w/out/../plan.json"),
       "zolv: -o /w/out/../plan.json is the plan; give another file\n"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(Zolv(c.args), 2) << c.args[4];
    EXPECT_EQ(err_.rfind(c.err, 0), 0u) << c.args[4] << "\n" << err_;
  }
  EXPECT_FALSE(Exists("inj\necho INJECTED/sweep.sbatch"));
  EXPECT_FALSE(Exists("two words/sweep.sbatch"));
  EXPECT_EQ(File("plan.json"), plan);

  Write("two.json", "{" + shared({"--cells-per-wavelength", "10"}) + R"(,
                        "cases": [{"name": "a", "args": ["--s", "0.2"]},
                                  {"name": "b", "args": ["--s", "0.3"]},
                                  {"name": "c", "args": ["--s", "0.3", "--bogus"]}]})");
  // Its progress to a reader that has gone: the sweep runs on to its last
  // case (a SIGPIPE would end the test).
  ClosedPipe pipe;
  std::ostream gone(&pipe);
  m_.err = &gone;
  EXPECT_EQ(Zolv("sweep --run /w/two.json --folder /w/piped"), 1);
  m_.err = nullptr;
  EXPECT_TRUE(Exists("piped/b.json"));
  EXPECT_TRUE(Exists("piped/c.failed"));
  EXPECT_EQ(Zolv("sweep --collect /w/two.json --folder /w/piped"), 1);
  EXPECT_NE(out_.find("failed: c: exit status 2: zolv: unknown option --bogus"), std::string::npos)
      << out_;

  Write("huge.json", R"({"cases": [{"name": "a", "args": ["--s", 1e400]}]})");
  EXPECT_EQ(Zolv("sweep --run /w/huge.json --folder /w/out"), 1);
  EXPECT_EQ(err_, "zolv: /w/huge.json: \"cases[0].args[1]\": number overflow parsing '1e400'\n");
}

// zolv as a process in a folder of its own, with stand-ins for openEMS and
// nf2ff on PATH (shell scripts that copy a canned run's files into the work
// folder, so that a case runs in a fraction of a second): for the end-to-end
// run on a cluster, whose tasks are processes of their own.
class SweepProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(d_.empty());
    for (const char* sub : {"/bin", "/tmp", "/run"}) {
      ASSERT_EQ(mkdir((d_ + sub).c_str(), 0755), 0);
    }
    const CannedRun run = canned_run(beam, 1);
    std::ofstream(d_ + "/run/cuts.h5") << run.cuts;
    std::ofstream(d_ + "/run/sphere.h5") << run.sphere;
    std::ofstream(d_ + "/run/port_ut_0") << run.port_ut;
    std::ofstream(d_ + "/run/port_it_0") << run.port_it;
    Program("openEMS", "echo 'engine' >&2; cp " + d_ + "/run/port_ut_0 " + d_ + "/run/port_it_0 .");
    Program("nf2ff", "cp " + d_ + "/run/\"${1%.xml}\".h5 .");
  }

  void Program(const std::string& name, const std::string& body) {
    const std::string path = d_ + "/bin/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }

  // zolv with `args` in the folder, the stand-ins first on PATH; its
  // standard output and error in out_ and err_.
  int Zolv(const std::string& args, const std::string& env = "") {
    const int status =
        folder_.Zolv(args, env + " PATH=" + d_ + "/bin:/usr/bin:/bin TMPDIR=" + d_ + "/tmp");
    out_ = File("stdout");
    err_ = File("stderr");
    return status;
  }
  std::string File(const std::string& name) const { return folder_.File(name); }

  ZolvFolder folder_{"zolv_sweep_run_"};
  const std::string& d_ = folder_.dir();
  std::string out_, err_;
};

// Stops the cluster of tests/slurm/start.sh, whatever the test's end.
struct SlurmCluster {
  std::string dir;
  ~SlurmCluster() {
    if (!dir.empty()) {
      const int ignored =
          std::system((std::string(ZOLV_SOURCE_DIR) + "/tests/slurm/stop.sh " + dir).c_str());
      (void)ignored;
    }
  }
};

// The eight cases as a job array on a one-node cluster (two CPUs: two tasks
// at a time) and by two local workers: the same collected result.
TEST_F(SweepProcesses, ASlurmJobArrayGivesTheLocalResult) {
  SlurmCluster cluster;
  const std::string slurm = d_ + "/slurm";
  const int raw = std::system((std::string(ZOLV_SOURCE_DIR) + "/tests/slurm/start.sh " + slurm +
                               " >" + d_ + "/conf 2>" + d_ + "/start_err")
                                  .c_str());
  cluster.dir = slurm;
  const int started = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (started == 77) GTEST_SKIP() << "no Slurm cluster here: " << File("start_err");
  ASSERT_EQ(started, 0) << File("start_err");
  const std::string conf = "SLURM_CONF=" + slurm + "/slurm.conf";

  std::ofstream(d_ + "/plan.json") << plan_text();
  ASSERT_EQ(Zolv("sweep --run plan.json --folder local --workers 2"), 0) << err_;
  ASSERT_EQ(Zolv("sweep --submit plan.json --folder cluster", conf), 0) << err_;
  EXPECT_NE(File("cluster/sweep.sbatch").find("\n#SBATCH --array=0-7\n"), std::string::npos);
  const std::string said = "zolv: sweep: submitted job ";
  ASSERT_EQ(err_.rfind(said, 0), 0u) << err_;
  const std::string job = err_.substr(said.size(), err_.find(',') - said.size());
  EXPECT_NE(err_.find(", an array of 8 of 8 cases; when it has ended: zolv sweep --collect "
                      "plan.json --folder cluster\n"),
            std::string::npos)
      << err_;

  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(180);
  const std::string squeue = "cd " + d_ + " && " + conf + " squeue -h -j " + job + " >queue 2>&1";
  for (;;) {
    ASSERT_EQ(std::system(squeue.c_str()), 0) << File("queue");
    if (File("queue").empty()) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the job array runs on:\n"
                                                          << File("queue");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::cout << "job array " << job << " ran in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
            << " s\n";

  ASSERT_EQ(Zolv("sweep --collect plan.json --folder local --format json"), 0) << err_;
  const std::string local = out_;
  ASSERT_EQ(Zolv("sweep --collect plan.json --folder cluster --format json"), 0)
      << err_ << "\n"
      << out_ << File("cluster/slurm-" + job + "_0.out");
  EXPECT_EQ(without_times(out_), without_times(local));
  EXPECT_EQ(without_times(out_)["cases"].size(), 8u);
  EXPECT_EQ(Zolv("sweep --submit plan.json --folder cluster", conf), 0) << err_;
  EXPECT_EQ(err_, "zolv: sweep: every case has its result in cluster; nothing to submit\n");
}

}  // namespace
}  // namespace zolv::testing
