// Any bytes as each file a command reads: a sweep plan, a case's result and a
// cut file, each taken as the Env reads a file (a regular file up to the
// cap). No reader throws or crashes; a plan that is taken passes the plan's
// checks, a result's figures are numbers a float holds or NaN, and a cut
// file's levels are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/env.h"
#include "dish/cut_reader.h"
#include "sweep/case_files.h"
#include "sweep/sweep_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > zolv::kMaxReadBytes) return 0;  // the Env refuses it before any reader
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  zolv::SweepPlan plan;
  if (zolv::read_sweep_plan("plan.json", text, &plan).ok()) {
    if (!zolv::check_sweep_plan("plan.json", plan).ok()) std::abort();
    for (std::size_t k = 0; k < plan.cases.size(); ++k) {
      if (zolv::verify_arguments(plan, k).size() < 2) std::abort();
    }
  }

  const std::vector<std::string> args = {"--s", "0.2", "--format", "json"};
  zolv::CaseFigures f;
  if (zolv::read_case_figures("a.json", text, args, &f).ok()) {
    for (float v :
         {f.h_design_deg, f.h_predicted_db, f.h_simulated_db, f.e_design_deg, f.e_predicted_db,
          f.e_simulated_db, f.directivity_dbi, f.predicted_gain_db, f.s11_db, f.run_seconds}) {
      if (std::isinf(v)) std::abort();
    }
  }
  std::string stamped;
  if (zolv::stamp_case_result("a.json", text, args, &stamped).ok() &&
      zolv::read_case_figures("a.json", stamped, {"--other"}, &f).ok()) {
    std::abort();  // a result of other arguments is never taken for the case's
  }

  std::vector<zolv::FeedCut> cuts;
  if (zolv::read_cuts("feed.cut", text, &cuts).ok()) {
    for (const zolv::FeedCut& c : cuts) {
      if (c.co.size() != c.theta_deg.size() || c.cross.size() != c.theta_deg.size()) std::abort();
      for (float t : c.theta_deg) {
        if (!std::isfinite(t)) std::abort();
      }
    }
  }
  return 0;
}
