/*
 * Turns a cell count or an engine time into a go-ahead or a worded refusal. The cell check
 * compares the count with a fixed ceiling and then a linear memory estimate with the bytes on
 * offer; the time check stands on its own. Each refusal gives the figure, its limit and the same
 * advice.
 */
#include "verify/model_limits.h"

#include <cstdio>
#include <string>

#include "base/text.h"

namespace zolv {
namespace {

constexpr double kBaseBytes = 50e6;
constexpr double kBytesPerCell = 145;

std::string gigabytes(double bytes) {
  char buf[64];
  std::snprintf(buf, sizeof buf, bytes < 10e9 ? "%.1f GB" : "%.0f GB", bytes / 1e9);
  return buf;
}

// "9.66 M"; from a thousand millions on, whole millions in groups of three.
std::string millions(double cells) {
  char buf[64];
  if (cells < 1e9) {
    std::snprintf(buf, sizeof buf, "%.2f M", cells / 1e6);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.0f", cells / 1e6);
  std::string digits = buf;
  // Commas go in from the right, so the positions still to come keep their index: 176707 gets one
  // at 3 and becomes 176,707.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits + " M";
}

constexpr const char* kSmaller = "; a coarser mesh (--cells-per-wavelength) or a smaller horn";

}  // namespace

double engine_memory_bytes(double cells) { return kBaseBytes + kBytesPerCell * cells; }

Status check_model_cells(double cells, std::uint64_t available) {
  // The count is tested before the memory, so an oversized model is refused for its cells however
  // much memory there is; exactly kMaxCells passes.
  if (cells > kMaxCells) {
    return Status::Error("the model would have " + millions(cells) + " cells, beyond the " +
                         millions(kMaxCells) + " a check can run" + kSmaller + " needs fewer");
  }
  const double needed = engine_memory_bytes(cells);
  if (needed > static_cast<double>(available)) {
    return Status::Error("the model's " + millions(cells) + " cells need about " +
                         gigabytes(needed) + " of memory, and " +
                         gigabytes(static_cast<double>(available)) + " is available" + kSmaller +
                         " needs less");
  }
  return Status();
}

Status check_engine_time(double seconds, int threads) {
  if (seconds > kMaxEngineSeconds) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "the run would take about %.0f hours of engine time on %s, beyond the "
                  "%.0f a check may take",
                  seconds / 3600, count_text(threads, "thread").c_str(), kMaxEngineSeconds / 3600);
    return Status::Error(std::string(buf) + kSmaller + " takes less");
  }
  return Status();
}

}  // namespace zolv
