// What a sweep's folder holds for each case of its plan: a result, a failed
// run (how it ended and the last line of its log), or nothing yet. The
// reading of a result is the caller's (it is JSON), so that this stays plain.
#ifndef ZOLV_SWEEP_SWEEP_OUTCOME_H_
#define ZOLV_SWEEP_SWEEP_OUTCOME_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/env.h"
#include "base/status.h"
#include "sweep/sweep_plan.h"

namespace zolv {

// The figures of one finished case; NaN where its result has none.
struct CaseFigures {
  float h_design_deg = 0;
  float h_predicted_db = 0;
  float h_simulated_db = 0;
  float e_design_deg = 0;
  float e_predicted_db = 0;
  float e_simulated_db = 0;
  float directivity_dbi = 0;
  float predicted_gain_db = 0;
  float s11_db = 0;
  float run_seconds = 0;
};

enum class CaseState { kDone, kFailed, kMissing };

struct CaseOutcome {
  std::string name;
  CaseState state = CaseState::kMissing;
  CaseFigures figures;  // when done
  std::string failure;  // when failed: how, and the log's last line
};

struct SweepOutcome {
  std::vector<CaseOutcome> cases;  // in the plan's order
  std::size_t count(CaseState state) const;
};

// The last line of `text` that holds more than blanks, without its end; ""
// when there is none.
std::string last_line(std::string_view text);

// The line of a run's log that says why it failed: the last that the program
// began with "zolv: " (its error comes last, and a usage error's hint after
// it does not begin so), else the last line.
std::string failure_line(std::string_view text);

// Reads the result at `path`, whose bytes are `text`, into `figures`; `args`
// are the arguments that the case runs with now (verify_arguments), and a
// result of others is an error. An error names the path.
using ResultReader =
    std::function<Status(const std::string& path, std::string_view text,
                         const std::vector<std::string>& args, CaseFigures* figures)>;

// Each case of `plan` as `folder` holds it. A result that is there wins over
// an older failure mark; an unreadable result, or one of other arguments, is
// a failure of its own.
SweepOutcome collect_outcome(Env& env, const SweepPlan& plan, const std::string& folder,
                             const ResultReader& read);

// Fine when every case has its result; else the failure that counts the
// failed and the missing cases.
Status collected_status(const SweepOutcome& outcome);

}  // namespace zolv

#endif  // ZOLV_SWEEP_SWEEP_OUTCOME_H_
