/*
 * Tells from the files in a sweep's folder how each case stands, and sums the cases up in one
 * status. collect_outcome looks for a result first, then for a failure mark, and leaves a case
 * missing when it can read neither; last_line and failure_line pick the words that tell the cause.
 * Nothing is written here.
 */
#include "sweep/sweep_outcome.h"

#include <algorithm>

namespace zolv {

std::size_t SweepOutcome::count(CaseState state) const {
  return static_cast<std::size_t>(std::count_if(
      cases.begin(), cases.end(), [state](const CaseOutcome& c) { return c.state == state; }));
}

std::string last_line(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // Walks back a line at a time, with `end` on the line end that closes the line. "a\n\n" takes
    // three turns: two empty lines, then "a". A line end at position 0 sets `end` to 0, which
    // stops the loop before end - 1 could wrap round.
    const std::size_t start = text.rfind('\n', end - 1);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") != std::string_view::npos) return std::string(line);
    if (start == std::string_view::npos) break;
    end = start;
  }
  return "";
}

std::string failure_line(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    const std::size_t start = text.rfind('\n', end - 1);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view line = text.substr(from, end - from);
    // last_line is given this one line only to drop a '\r' at its end.
    if (line.starts_with("zolv: ")) return last_line(line);
    if (start == std::string_view::npos) break;
    end = start;
  }
  return last_line(text);
}

SweepOutcome collect_outcome(Env& env, const SweepPlan& plan, const std::string& folder,
                             const ResultReader& read) {
  SweepOutcome outcome;
  for (std::size_t k = 0; k < plan.cases.size(); ++k) {
    const SweepCase& c = plan.cases[k];
    CaseOutcome o;
    o.name = c.name;
    std::string text;
    if (env.ReadFile(result_path(folder, c), &text).ok()) {
      // The reader gets the arguments the plan gives now. If it refuses the result, the case has
      // failed and an older mark is not looked at.
      const Status st = read(result_path(folder, c), text, verify_arguments(plan, k), &o.figures);
      o.state = st.ok() ? CaseState::kDone : CaseState::kFailed;
      o.failure = st.message();
    } else if (env.ReadFile(failed_path(folder, c), &text).ok()) {
      o.state = CaseState::kFailed;
      o.failure = last_line(text);
      std::string log;
      if (env.ReadFile(log_path(folder, c), &log).ok() && !failure_line(log).empty()) {
        o.failure += ": " + failure_line(log);
      }
    }
    // One outcome for each case, whatever its state, so that index k here is case k of the plan;
    // pending_cases relies on it.
    outcome.cases.push_back(std::move(o));
  }
  return outcome;
}

Status collected_status(const SweepOutcome& outcome) {
  const std::size_t failed = outcome.count(CaseState::kFailed);
  const std::size_t missing = outcome.count(CaseState::kMissing);
  if (failed + missing == 0) return Status();
  return Status::Error(std::to_string(failed) + " failed and " + std::to_string(missing) +
                       " missing of " + std::to_string(outcome.cases.size()) + " cases");
}

}  // namespace zolv
