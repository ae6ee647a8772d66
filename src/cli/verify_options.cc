/*
 * Turns the command-line words for a full-wave run into the mesh, symmetry, end criterion, folder
 * and thread fields of a VerifyRequest. The add functions bind options to a VerifyRunOptions,
 * which CLI11 fills during parsing, so that struct must outlive the parse. The reader runs
 * afterwards, checks ranges and conflicts, and stops at the first usage error.
 */
#include "cli/verify_options.h"

#include <CLI/CLI.hpp>
#include <array>

#include "base/shortest_text.h"
#include "cli/horn_options.h"
#include "verify/mesh_spread.h"

namespace zolv {
namespace {

// Far beyond any machine's processors, so a typing slip is told.
constexpr int kMaxThreadsAsked = 1024;

}  // namespace

void add_verify_run_options(CLI::App& cmd, VerifyRunOptions* options) {
  // Bound as text, not as a number, so that the reader can tell an option left out from one typed
  // and can quote the typed words in its errors.
  cmd.add_option("--cells-per-wavelength", options->cells_text,
                 "mesh cells per free-space wavelength at F (default 30; 20 or fewer is not "
                 "converged)")
      ->type_name("N");
  cmd.add_option("--symmetry", options->symmetry,
                 "quarter, half or full: the part of the horn modelled, with an electric wall "
                 "on the H-plane cut and a magnetic wall on the E-plane cut (default quarter)")
      ->type_name("PART");
  cmd.add_flag("--full", options->full, "the same as --symmetry full");
  cmd.add_option("--mesh", options->mesh,
                 "uniform or graded (the air's cells grow towards the absorber: fewer cells, "
                 "less converged; default uniform)")
      ->type_name("KIND");
  cmd.add_option("--end-criterion", options->end_criterion_text,
                 "end when the field energy has decayed this far, dB (default -50)")
      ->type_name("DB");
  cmd.add_option("--keep", options->keep,
                 "run in DIR, new or empty or holding an earlier run, and keep the model and "
                 "results there (open horn.xml in AppCSXCAD)")
      ->type_name("DIR");
  cmd.add_option("--threads", options->threads_text,
                 "the engine's threads (default: one for each processor this process may run "
                 "on, as taskset or a Slurm task allow, up to " +
                     std::to_string(kMaxEngineThreads) + ": more stop paying)")
      ->type_name("N");
}

void add_mesh_spread_option(CLI::App& cmd, VerifyRunOptions* options) {
  cmd.add_flag("--mesh-spread", options->mesh_spread,
               "also run the horn on meshes 2 cells a wavelength coarser and finer and give "
               "each figure's range over the three: the mesh's own spread on this horn (about "
               "three times the engine time; the band, the plots and --keep are of this mesh)");
}

// An empty text leaves the request's own default in place. On an error the fields set before it
// stay changed, so the caller must drop the request.
Status read_verify_run_options(const VerifyRunOptions& o, VerifyRequest* r) {
  if (!o.cells_text.empty()) {
    float cells = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--cells-per-wavelength", o.cells_text, &cells));
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too; 10
    // and 100 themselves pass.
    if (!(cells >= 10 && cells <= 100)) {
      return Status::Usage("--cells-per-wavelength " + o.cells_text + ": give 10 to 100 cells");
    }
    r->cells_per_wavelength = cells;
  }
  if (!o.end_criterion_text.empty()) {
    float db = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--end-criterion", o.end_criterion_text, &db));
    // -80 passes and 0 does not: a decay of 0 dB would be met without any decay.
    if (!(db < 0 && db >= -80)) {
      return Status::Usage("--end-criterion " + o.end_criterion_text +
                           ": give an energy decay from -80 up to 0 dB, 0 excluded");
    }
    r->end_energy_db = db;
  }
  if (!o.symmetry.empty()) {
    ZOLV_RETURN_IF_ERROR(read_choice("--symmetry", o.symmetry, {"quarter", "half", "full"}));
    // Both options together are accepted only when they agree, as in --full --symmetry full.
    if (o.full && o.symmetry != "full") {
      return Status::Usage("--full and --symmetry " + o.symmetry + " ask for two models");
    }
    r->symmetry = o.symmetry == "quarter" ? ModelSymmetry::kQuarter
                  : o.symmetry == "half"  ? ModelSymmetry::kHalf
                                          : ModelSymmetry::kFull;
  }
  if (o.full) r->symmetry = ModelSymmetry::kFull;
  if (o.mesh_spread) {
    // Needs the cell count stored above, typed or default. With 11 cells the coarser mesh would
    // have 9, below the 10 that a single run may have, so 12 is the least accepted here.
    const std::array<double, 3> meshes = spread_meshes(r->cells_per_wavelength);
    if (meshes.front() < 10 || meshes.back() > 100) {
      return Status::Usage("--mesh-spread runs lambda/" + shortest_text(meshes.front()) +
                           " to lambda/" + shortest_text(meshes.back()) +
                           ": give --cells-per-wavelength from 12 to 98");
    }
  }
  // Checked without a test for empty text, since the option starts as "uniform".
  ZOLV_RETURN_IF_ERROR(read_choice("--mesh", o.mesh, {"graded", "uniform"}));
  r->graded = o.mesh == "graded";
  if (!o.threads_text.empty()) {
    ZOLV_RETURN_IF_ERROR(read_count("--threads", o.threads_text, 1, kMaxThreadsAsked, &r->threads));
  }
  r->keep = o.keep;
  r->mesh_spread = o.mesh_spread;
  return Status();
}

}  // namespace zolv
