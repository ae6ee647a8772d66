/*
 * Runs the dialogue or a command line inside the test process and gathers what it left behind.
 * Both paths feed the program string streams and a memory environment, then copy streams and files
 * into a plain result once it returns. Command lines go through run_on, which is also what the
 * installed zolv program calls, so a command that starts zolv as a child comes back here on the
 * same environment and processes.
 */
#include "run_harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_command.h"
#include "dialogue/run_files.h"
#include "dialogue/run_program.h"
#include "memory_env.h"

namespace zolv::testing {

RunOutput run_with_answers(const std::string& answers, MemoryEnv& env) {
  std::istringstream in(answers);
  std::ostringstream out;
  RunOutput r;
  r.status = run_program(in, out, env);
  r.console = out.str();
  if (env.exists(kDesignReportName)) r.design_report = env.contents(kDesignReportName);
  if (env.exists(kAnalysisReportName)) r.analysis_report = env.contents(kAnalysisReportName);
  r.live_scratch_files = env.live_scratch_files();
  return r;
}

RunOutput run_with_answers(const std::string& answers) {
  MemoryEnv env;
  return run_with_answers(answers, env);
}

std::string report_lines_lf(const std::string& report) {
  std::string out;
  std::size_t pos = 0;
  while (pos < report.size()) {
    const std::size_t end = report.find('\n', pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "report ends without a line end";
      out += report.substr(pos);
      break;
    }
    // The first test keeps an empty line at the very start from reading before the string. For
    // "ab" with CR LF, pos is 0 and end is 3, so two characters are kept.
    if (end == pos || report[end - 1] != '\r') ADD_FAILURE() << "line without CR at " << pos;
    out += report.substr(pos, end - pos - (end > pos ? 1 : 0));
    out += '\n';
    pos = end + 1;
  }
  return out;
}

namespace {

CommandRun run_on(const std::vector<std::string>& args, MemoryEnv& env, FakeProcesses& processes,
                  bool terminal, std::ostream* err_stream = nullptr) {
  std::ostringstream out;
  std::ostringstream err;
  CommandContext context;
  context.out = &out;
  // With a stream of the caller's, r.err stays empty.
  context.err = err_stream ? err_stream : &err;
  context.env = &env;
  context.processes = &processes;
  context.clock = &processes.clock();
  context.err_terminal = terminal;
  std::vector<const char*> argv = {"zolv"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  CommandRun r;
  r.status = run_command(static_cast<int>(argv.size()), argv.data(), context);
  r.out = out.str();
  r.err = err.str();
  for (const std::string& path : env.file_paths()) r.files[path] = env.contents(path);
  return r;
}

// zolv as a child of itself: the same machine, its streams the child's.
void install_zolv(FakeProcesses& processes) {
  processes.Install("zolv", [&processes](FakeChild& child) {
    // The program name is dropped because run_on puts its own zolv in front.
    const std::vector<std::string> args(child.job().argv.begin() + 1, child.job().argv.end());
    const CommandRun r = run_on(args, processes.env(), processes, false);
    child.Say(r.out);
    child.Complain(r.err);
    child.Exit(r.status);
  });
}

}  // namespace

// The installed program refers to this machine's own processes member, so a copied machine would
// still run its children on the original.
TestMachine::TestMachine() { install_zolv(processes); }

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  return w;
}

CommandRun run(const std::vector<std::string>& args, TestMachine& machine) {
  return run_on(args, machine.env, machine.processes, machine.terminal, machine.err);
}

CommandRun run(const std::vector<std::string>& args, MemoryEnv* env) {
  // Declared before processes, which works on it, so it outlives them.
  MemoryEnv own;
  MemoryEnv& used = env ? *env : own;
  FakeClock clock;
  FakeProcesses processes(used, clock);
  install_zolv(processes);
  return run_on(args, used, processes, false);
}

}  // namespace zolv::testing
