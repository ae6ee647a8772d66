// The built executable run as a whole process in a scratch directory: exit
// status, messages, what the reports keep, and that nothing is left behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_table.h"
#include "read_file.h"
#include "wr90_run.h"

namespace {

using zolv::read_file;

std::set<std::string> entries(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.insert(n);
    }
    closedir(d);
  }
  return names;
}

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zolv_exe_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    work_ = dir_ + "/work";
    ASSERT_EQ(mkdir(work_.c_str(), 0755), 0);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Starts zolv in the work directory with `in` as standard input (-1: a
  // closed one) and `out_file` as standard output.
  pid_t Start(int in, const std::string& out_file, std::vector<std::string> args = {}) {
    const std::string err_file = dir_ + "/stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(work_.c_str()) != 0) _exit(125);
      if (in < 0) {
        close(0);
      } else {
        dup2(in, 0);
      }
      const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(err, 2);
      std::vector<char*> argv = {const_cast<char*>(ZOLV_EXECUTABLE)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(ZOLV_EXECUTABLE, argv.data());
      _exit(126);
    }
    return pid;
  }

  static int Wait(pid_t pid) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }

  // Runs zolv with `input` as standard input (or a closed standard input)
  // and `out_path` as standard output.
  Result Run(const std::string& input, std::vector<std::string> args = {},
             const std::string& out_path = "", bool close_stdin = false) {
    const std::string in_file = dir_ + "/answers";
    std::ofstream(in_file, std::ios::binary) << input;
    const std::string out_file = out_path.empty() ? dir_ + "/stdout" : out_path;
    const int in = close_stdin ? -1 : open(in_file.c_str(), O_RDONLY | O_CLOEXEC);
    Result r;
    r.status = Wait(Start(in, out_file, std::move(args)));
    if (in >= 0) close(in);
    if (out_path.empty()) r.out = read_file(out_file);
    r.err = read_file(dir_ + "/stderr");
    return r;
  }

  std::string Report(const char* name) { return read_file(work_ + "/" + name); }

  std::string dir_;
  std::string work_;
};

const char kStart[] = "10\n30\n20\n10\n3\n";

TEST_F(ExecutableTest, CompleteRunLeavesOnlyTheReports) {
  const Result r = Run(std::string(kStart) + "Y\n0.45\nA\n0.2\n20\n10\nN\nN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(entries(work_), (std::set<std::string>{"ANALZLV.TXT", "SYNTZLV.TXT"}));
  EXPECT_NE(r.out.find("Stop - Program terminated.\n"), std::string::npos);
}

TEST_F(ExecutableTest, EarlierReportsAreReplaced) {
  std::ofstream(work_ + "/SYNTZLV.TXT") << std::string(100000, 'x');
  const Result r = Run(std::string(kStart) + "N\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Report("SYNTZLV.TXT").find('x'), std::string::npos);
}

struct BadInput {
  const char* name;
  std::string answers;
  const char* message_part;  // in the message on standard error
  bool reports_kept;         // the headers were written before the failure
};

TEST_F(ExecutableTest, BadInputsEndWithStatusOne) {
  const std::string big(3 << 20, '7');
  const BadInput cases[] = {
      {"letters for a number", "abc\n", "\"abc\"", false},
      {"nan", "nan\n", "\"nan\"", false},
      {"hexadecimal", "0x10\n", "\"0x10\"", false},
      {"beyond the float range", "1e39\n", "\"1e39\"", false},
      {"whole number too large", "10\n30\n20\n10\n4294967299\n", "OPTION", false},
      {"end of input mid-dialogue", "10\n30\n", "end of input", false},
      {"end of input in the command loop", kStart, "end of input", true},
      {"junk S", std::string(kStart) + "Y\nS=0.4\n", "\"S=0.4\"", true},
      {"megabyte number", big + "\n", "...", false},
      {"NUL byte",
       std::string("1\0"
                   "2\n",
                   4),
       "Desired Edge Taper", false},
  };
  for (const BadInput& c : cases) {
    const Result r = Run(c.answers);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.message_part), std::string::npos) << c.name << ": " << r.err;
    EXPECT_LT(r.err.size(), 300u) << c.name;
    if (c.reports_kept) {
      EXPECT_NE(Report("SYNTZLV.TXT").find("SMOOTH-WALLED PYRAMIDAL HORN DESIGN"),
                std::string::npos)
          << c.name;
      EXPECT_NE(Report("ANALZLV.TXT").find("IMPUT WAVEGUIDE DIMENSIONS"), std::string::npos)
          << c.name;
    }
    EXPECT_LE(entries(work_).size(), 2u) << c.name;
  }
}

TEST_F(ExecutableTest, ClosedStandardInput) {
  const Result r = Run("", {}, "", /*close_stdin=*/true);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard input cannot be read"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Desired Edge Taper"), std::string::npos) << r.err;
}

TEST_F(ExecutableTest, HostileButReadableInputs) {
  const std::string junk_commands = [] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "junk answer " + std::to_string(i) + "\n";
    return s;
  }();
  const std::string cases[] = {
      // Answers typed on another system.
      "10\r\n30\r\n20\r\n10\r\n3\r\nY\r\n0.45\r\nN\r\n",
      std::string(kStart) + junk_commands + "N\n",
      // A long non-number tail after the answer is ignored; invalid UTF-8 too.
      "10 " + std::string(2 << 20, 'z') + "\n30\n20\n10\n3\n\xff\xfe\nN\n",
  };
  for (const std::string& answers : cases) {
    const Result r = Run(answers);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Report("SYNTZLV.TXT").find(std::string(30, '*') + "\r\n\r\n"), std::string::npos);
  }
}

TEST_F(ExecutableTest, OutputThatCannotBeWritten) {
  const Result to_full = Run(std::string(kStart) + "N\n", {}, "/dev/full");
  EXPECT_EQ(to_full.status, 1);
  EXPECT_NE(to_full.err.find("standard output"), std::string::npos) << to_full.err;

  unlink((work_ + "/SYNTZLV.TXT").c_str());
  ASSERT_EQ(symlink("/dev/full", (work_ + "/SYNTZLV.TXT").c_str()), 0);
  const Result report_full = Run(std::string(kStart) + "N\n");
  EXPECT_EQ(report_full.status, 1);
  EXPECT_NE(report_full.err.find("SYNTZLV.TXT"), std::string::npos) << report_full.err;
}

TEST_F(ExecutableTest, ReportThatCannotBeCreated) {
  ASSERT_EQ(mkdir((work_ + "/ANALZLV.TXT").c_str(), 0755), 0);
  const Result r = Run(std::string(kStart) + "N\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ANALZLV.TXT"), std::string::npos) << r.err;
}

TEST_F(ExecutableTest, CommandLine) {
  const Result help = Run("", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("SYNTZLV.TXT"), std::string::npos);
  const Result version = Run("", {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("zolv ", 0), 0u);
  const Result bad = Run("", {"--bogus"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("zolv: "), std::string::npos);
  EXPECT_NE(bad.err.find("--bogus"), std::string::npos);
  EXPECT_TRUE(entries(work_).empty());
  for (const char* option : {"-h", "-V"}) EXPECT_EQ(Run("", {option}).status, 0) << option;
}

// The program's help lists every command there is, each with help of its own.
TEST_F(ExecutableTest, HelpListsEveryCommand) {
  const Result help = Run("", {"--help"});
  ASSERT_EQ(help.status, 0);
  ASSERT_GE(zolv::command_table().size(), 7u);  // design ... verify, band and dish at least
  for (const zolv::CommandEntry& command : zolv::command_table()) {
    const std::string name = command.name;
    EXPECT_NE(help.out.find("\n  " + name + " "), std::string::npos) << name << "\n" << help.out;
    const Result own = Run("", {name, "--help"});
    EXPECT_EQ(own.status, 0) << name;
    EXPECT_NE(own.out.find("Usage: zolv " + name + " [OPTIONS]"), std::string::npos) << own.out;
  }
}

// Help, version and results alike: an output that cannot be written says so.
TEST_F(ExecutableTest, CommandLineOutputThatCannotBeWritten) {
  const std::vector<std::vector<std::string>> lines = {
      {"-h"},
      {"--version"},
      {"design", "--help"},
      zolv::with({"design"}, zolv::wr90_options()),
  };
  for (const std::vector<std::string>& args : lines) {
    const Result r = Run("", args, "/dev/full");
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_TRUE(r.err.ends_with("zolv: cannot write to standard output: No space left on device\n"))
        << args[0] << ": " << r.err;
  }
}

// A subcommand's -o file appears whole, and not at all after a usage error.
TEST_F(ExecutableTest, DesignCommandWritesItsFileOnlyOnSuccess) {
  const std::vector<std::string> inputs = {"design",    "--taper", "10",     "--h-angle", "30",
                                           "--e-angle", "20",      "--freq", "10"};
  std::vector<std::string> good = inputs;
  for (const char* a : {"--guide", "WR90", "--format", "json", "-o", "horns.json"}) {
    good.push_back(a);
  }
  const Result ok = Run("", good);
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out, "");
  EXPECT_NE(ok.err.find("zolv: warning: "), std::string::npos);  // the H aperture under 2 WL
  EXPECT_EQ(entries(work_), std::set<std::string>{"horns.json"});
  const std::string json = Report("horns.json");
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '\n');

  std::vector<std::string> bad = inputs;
  for (const char* a : {"--guide", "WR91", "-o", "bad.json"}) bad.push_back(a);
  const Result refused = Run("", bad);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err.rfind("zolv: --guide WR91", 0), 0u) << refused.err;
  EXPECT_EQ(entries(work_), std::set<std::string>{"horns.json"});

  // A second command on the line, each of whose parts would write a file.
  std::vector<std::string> two = inputs;
  for (const char* a : {"--guide", "WR90", "-o", "first.json", "model"}) two.push_back(a);
  two.insert(two.end(), inputs.begin() + 1, inputs.end());
  for (const char* a : {"--guide", "WR90", "--s", "0.5", "-o", "m.stl"}) two.push_back(a);
  const Result second = Run("", two);
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.err.rfind("zolv: model after design: one command at a time\n", 0), 0u)
      << second.err;
  EXPECT_EQ(entries(work_), std::set<std::string>{"horns.json"});
}

// Killed while it waits at a question (answers come through a pipe that
// stays open): the console, the reports and everything before the question
// are out, exactly as a run whose input ends there leaves them.
TEST_F(ExecutableTest, KilledAtAQuestionKeepsEverythingShown) {
  const std::string answers = std::string(kStart) + "Y\n0.45\nA\n0.2\n20\n";
  const Result ended = Run(answers);  // the input ends at the same question
  ASSERT_EQ(ended.status, 1);
  const std::string design = Report("SYNTZLV.TXT");
  const std::string analysis = Report("ANALZLV.TXT");
  const std::string question = "Desired H plane angle (deg): ";
  ASSERT_TRUE(ended.out.ends_with(question + "\n"));

  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC), 0);
  const std::string out_file = dir_ + "/killed";
  const pid_t pid = Start(pipe_fds[0], out_file);
  close(pipe_fds[0]);
  ASSERT_EQ(write(pipe_fds[1], answers.data(), answers.size()),
            static_cast<ssize_t>(answers.size()));
  // Waits until the question shows; it is shown last, after the reports.
  std::string shown;
  for (int i = 0; i < 1000 && !shown.ends_with(question); ++i) {
    usleep(10000);
    shown = read_file(out_file);
  }
  kill(pid, SIGKILL);
  EXPECT_EQ(Wait(pid), 128 + SIGKILL);
  close(pipe_fds[1]);

  EXPECT_EQ(read_file(out_file) + "\n", ended.out);
  EXPECT_EQ(Report("SYNTZLV.TXT"), design);
  EXPECT_EQ(Report("ANALZLV.TXT"), analysis);
  EXPECT_NE(design.find("Se=  .4500"), std::string::npos);
  EXPECT_NE(analysis.find("PHASE ERROR IN E PLANE Se:   .20"), std::string::npos);
  EXPECT_EQ(entries(work_), (std::set<std::string>{"ANALZLV.TXT", "SYNTZLV.TXT"}));
}

// Scratch files under the fallback name, should unnamed ones be unavailable.
std::set<std::string> scratch_names() {
  std::set<std::string> names;
  for (const std::string& n : entries("/tmp")) {
    if (n.size() == 10 && n.starts_with("zolv")) names.insert(n);
  }
  return names;
}

// Killed at any moment of a long piped run: each output is a beginning of
// the complete one that ends with a whole line (a console line may be a
// question left open for its answer), and no scratch file stays behind.
TEST_F(ExecutableTest, KilledAtAnyMomentLeavesNoTornLine) {
  std::string answers = kStart;
  for (int i = 0; i < 1500; ++i) answers += "Y\n0." + std::to_string(1000 + i % 9000) + "\n";
  answers += "N\n";
  const Result complete = Run(answers);
  ASSERT_EQ(complete.status, 0);
  const std::string full[] = {complete.out, Report("SYNTZLV.TXT"), Report("ANALZLV.TXT")};
  ASSERT_GT(full[0].size(), 4 * 65536u);
  const std::set<std::string> scratch_before = scratch_names();

  const std::string in_file = dir_ + "/answers";
  const std::string out_file = dir_ + "/killed";
  for (int k = 0; k < 12; ++k) {
    unlink((work_ + "/SYNTZLV.TXT").c_str());
    unlink((work_ + "/ANALZLV.TXT").c_str());
    const int in = open(in_file.c_str(), O_RDONLY | O_CLOEXEC);
    const pid_t pid = Start(in, out_file);
    close(in);
    usleep(static_cast<useconds_t>(k * 2500));
    // Stopped first, so the kill falls between two of its steps: a kill that
    // lands inside a write of many pages lets the kernel keep the pages it
    // has copied, which no program can prevent.
    kill(pid, SIGSTOP);
    int wstatus = 0;
    waitpid(pid, &wstatus, WUNTRACED);
    kill(pid, SIGKILL);
    Wait(pid);
    const std::string killed[] = {read_file(out_file), Report("SYNTZLV.TXT"),
                                  Report("ANALZLV.TXT")};
    for (int f = 0; f < 3; ++f) {
      const std::string& got = killed[f];
      ASSERT_TRUE(full[f].starts_with(got)) << "kill " << k << ", output " << f;
      if (got.empty() || got.size() == full[f].size()) continue;
      if (f == 0) {
        EXPECT_TRUE(full[f][got.size()] == '\n' || got.ends_with(": "))
            << "kill " << k << ": "
            << got.substr(got.size() - std::min<std::size_t>(got.size(), 80));
      } else {
        EXPECT_TRUE(got.ends_with("\r\n")) << "kill " << k << ", report " << f;
      }
    }
    EXPECT_LE(entries(work_).size(), 2u);
  }
  EXPECT_EQ(scratch_names(), scratch_before);
}

// A person at a terminal: a typo is told and asked again, and the session
// goes on to its normal end.
TEST_F(ExecutableTest, TypoAtATerminalIsAskedAgain) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(work_.c_str()) != 0) _exit(125);
    execl(ZOLV_EXECUTABLE, ZOLV_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(126);
  }
  std::string screen;
  // Reads the screen until `text` has shown `times` times, or the end.
  const auto read_until = [&](const std::string& text, int times) {
    for (;;) {
      int seen = 0;
      for (std::size_t p = screen.find(text); p != std::string::npos;
           p = screen.find(text, p + 1)) {
        ++seen;
      }
      if (seen >= times) return true;
      pollfd fd{master, POLLIN, 0};
      if (poll(&fd, 1, 10000) <= 0) return false;
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return false;  // the program has ended
      screen.append(buf, static_cast<std::size_t>(n));
    }
  };
  const std::string taper = "Desired Edge Taper (+dB): ";
  ASSERT_TRUE(read_until(taper, 1)) << screen;
  const std::string typo = "abc\n";
  ASSERT_EQ(write(master, typo.data(), typo.size()), 4);
  ASSERT_TRUE(read_until(taper, 2)) << screen;
  EXPECT_NE(screen.find("The answer \"abc\" to \"Desired Edge Taper (+dB)\" cannot be read: a "
                        "number is expected."),
            std::string::npos)
      << screen;
  const std::string rest = "10\n30\n20\n10\n2.5\n3\nN\n";
  ASSERT_EQ(write(master, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  read_until("never shown", 1);  // to the end
  close(master);
  EXPECT_EQ(Wait(pid), 0) << screen;
  EXPECT_NE(screen.find("a whole number is expected"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Stop - Program terminated."), std::string::npos) << screen;
  EXPECT_NE(Report("SYNTZLV.TXT").find(std::string(30, '*') + "\r\n\r\n"), std::string::npos);
}

}  // namespace
