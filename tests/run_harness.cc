/*
 * Runs the whole program on string streams and a MemoryEnv and gathers what it left behind into a
 * RunOutput, so that tests compare plain strings; the CR LF ends of a report are checked apart
 * from that, on its text.
 */
#include "run_harness.h"

#include <gtest/gtest.h>

#include <sstream>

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
  // Contents are asked for only if the file exists, so an empty string later means "never
  // created".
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
    // For an empty line end == pos, and report[end - 1] would be the previous line's LF or lie
    // before the string.
    if (end == pos || report[end - 1] != '\r') ADD_FAILURE() << "line without CR at " << pos;
    out += report.substr(pos, end - pos - (end > pos ? 1 : 0));
    out += '\n';
    pos = end + 1;
  }
  return out;
}

}  // namespace zolv::testing
