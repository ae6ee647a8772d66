/*
 * Words the lines that announce engine runs before they start; both pass their estimated time
 * through about(), so it reads as a rough figure in each.
 */
#include "report/verify_progress.h"

#include "base/text.h"

namespace zolv {
namespace {

std::string about(double seconds) { return "about " + rough_duration_text(seconds); }

}  // namespace

std::string engine_start_line(const EngineStart& s) {
  char head[200];
  // The count is scaled to millions: 420000 cells print as 0.42 M. %g keeps a whole mesh figure
  // free of decimals.
  std::snprintf(head, sizeof head, "%.2f M cells (lambda/%g, %s, %s model); ", s.cells / 1e6,
                s.cells_per_wavelength, s.graded ? "graded" : "uniform", symmetry_name(s.symmetry));
  return "zolv: verify: " + std::string(head) + about(s.engine_seconds) + " of engine time on " +
         count_text(s.threads, "thread") + ", in " + s.folder + "\n";
}

std::string spread_line(std::size_t runs, double engine_seconds) {
  return "zolv: verify: the mesh's spread: " + std::to_string(runs) + " runs, this mesh first; " +
         about(engine_seconds) + " of engine time in all\n";
}

}  // namespace zolv
