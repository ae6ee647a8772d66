// A whole run in-process from arbitrary answer bytes: it ends (ok or with a
// message), prints no NaN or infinity anywhere, and leaves no horn list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/env.h"
#include "dialogue/run_files.h"
#include "dialogue/run_program.h"
#include "memory_env.h"

namespace {

bool shows_no_number(const std::string& text) {
  // Upper-case INF would match INFORMATION.
  for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf"}) {
    if (text.find(bad) != std::string::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bounded: every answer line costs at most one design or one analysis.
  if (size > 4096) return 0;
  zolv::MemoryEnv env;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  const zolv::Status status = zolv::run_program(in, out, env);
  (void)status;
  if (env.live_scratch_files() != 0) std::abort();
  // Answers are echoed only as letters in the report; numbers are computed.
  if (!shows_no_number(out.str())) std::abort();
  for (const char* name : {zolv::kDesignReportName, zolv::kAnalysisReportName}) {
    if (env.exists(name) && !shows_no_number(env.contents(name))) std::abort();
  }
  return 0;
}
