#include "verify/verify_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "tables/waveguides.h"
#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/model_limits.h"
#include "verify/port_signal.h"
#include "verify/work_folder.h"

namespace zolv {
namespace {

// Each band frequency's prediction beside the run's far field there.
std::vector<BandCheck> band_checks(const HornRun& run, const BandSweep& sweep,
                                   const SimulatedHorn& sim) {
  std::vector<BandCheck> checks;
  for (const BandPoint& p : sweep.points) {
    if (!p.horn) continue;
    for (const SimulatedFarField& f : sim.band) {
      if (f.freq_hz != p.freq_ghz * 1e9) continue;
      checks.push_back({p.freq_ghz, check_horn(setup_at_frequency(run.setup, p.freq_ghz),
                                               p.horn->horn, at_frequency(sim, f))});
    }
  }
  return checks;
}

int run_threads(Env& env, const VerifyRequest& r) {
  return r.threads > 0 ? r.threads : engine_threads(env.UsableCpus());
}

}  // namespace

Status run_engine(Env& env, ProcessRunner& processes, Clock& clock, const HornModel& model,
                  const VerifyRequest& r, const std::string& keep, const VerifyWatch& watch,
                  SimulatedHorn* sim) {
  const int threads = run_threads(env, r);
  const double engine_seconds = estimated_engine_seconds(model, threads, r.end_energy_db);
  int stopped_by = 0;
  std::string kept;
  Status st;
  {
    // From here to the folder's removal a stop signal ends the run in order.
    const std::unique_ptr<StopHold> stops = processes.HoldStops();
    WorkFolder folder(env);
    st = folder.Open(keep);
    if (st.ok()) {
      if (folder.kept()) kept = folder.path();
      if (watch.start) {
        watch.start({cell_count(model), model.options.cells_per_wavelength, r.graded, r.symmetry,
                     threads, engine_seconds, folder.path()});
      }
      RunSettings settings;
      settings.end_energy_db = r.end_energy_db;
      settings.threads = threads;
      settings.folder_kept = folder.kept();
      st = run_full_wave(
          env, processes, clock, model, settings, folder.path(), *stops,
          [&](const RunProgress& progress) {
            if (watch.progress) watch.progress(progress);
          },
          sim);
      if (watch.end) watch.end();
    }
    stopped_by = stops->Taken();
  }
  if (stopped_by != 0) {
    const std::string after = kept.empty() ? "the engine was stopped and its work folder removed"
                                           : "the engine was stopped; what it wrote is in " + kept;
    return Status::Stopped(stopped_by,
                           "verify stopped by " + signal_name(stopped_by) + ": " + after);
  }
  return st;
}

Status run_verify(Env& env, ProcessRunner& processes, Clock& clock, const VerifyRequest& r,
                  const VerifyWatch& watch, VerifyResult* result) {
  const HornRun& run = r.chosen.run;
  const HornDesign& design = r.chosen.design;
  std::optional<BandSweep> sweep;
  if (r.band) sweep = band_sweep(run, design, r.chosen.plan, *r.band);
  // Both engine programs before the model, so a missing one is told at once.
  for (const char* program : {"openEMS", "nf2ff"}) {
    std::string path;
    ZOLV_RETURN_IF_ERROR(find_program(processes, program, &path));
  }
  ModelOptions model_options;
  model_options.freq_hz = run.in.f * 1e9;
  model_options.cells_per_wavelength = r.cells_per_wavelength;
  model_options.symmetry = r.symmetry;
  model_options.graded = r.graded;
  if (sweep) {
    for (const BandPoint& p : sweep->points) model_options.band_hz.push_back(p.freq_ghz * 1e9);
  }
  // The model adds its own guide section ahead of the flare.
  const HornGeometry horn = horn_geometry(run.setup, design.horn, 0);
  // The size first: the mesh of an absurd model does not fit in memory.
  const double cells = planned_cell_count(horn, model_options);
  if (cells == 0) return Status::Error("the " + r.horn_name + " horn cannot be modelled");
  std::uint64_t available = 0;
  ZOLV_RETURN_IF_ERROR(env.AvailableMemory(&available));
  ZOLV_RETURN_IF_ERROR(check_model_cells(cells, available));
  // The spread's other meshes run without the band: it is asked of F alone.
  std::vector<HornModel> others;
  if (r.mesh_spread) {
    for (const double n : spread_meshes(r.cells_per_wavelength)) {
      if (n == r.cells_per_wavelength) continue;
      ModelOptions other = model_options;
      other.cells_per_wavelength = n;
      other.band_hz.clear();
      ZOLV_RETURN_IF_ERROR(check_model_cells(planned_cell_count(horn, other), available));
      others.push_back(build_horn_model(horn, other));
    }
  }
  const HornModel model = build_horn_model(horn, model_options);
  const int threads = run_threads(env, r);
  double engine_seconds = estimated_engine_seconds(model, threads, r.end_energy_db);
  for (const HornModel& other : others) {
    engine_seconds += estimated_engine_seconds(other, threads, r.end_energy_db);
  }
  ZOLV_RETURN_IF_ERROR(check_engine_time(engine_seconds, threads));
  VerifyResult& out = *result;
  out = VerifyResult();
  out.chosen = r.chosen;
  out.model = model_options;
  out.cells = cell_count(model);
  out.end_energy_db = r.end_energy_db;
  out.wall_steps = wall_steps(model);
  out.length_wavelengths = horn.flare_length * 10.0 / model.wavelength;

  if (r.mesh_spread && watch.spread) watch.spread(others.size() + 1, engine_seconds);
  SimulatedHorn sim;
  ZOLV_RETURN_IF_ERROR(run_engine(env, processes, clock, model, r, r.keep, watch, &sim));
  out.check = check_horn(run.setup, design.horn, sim);
  if (r.mesh_spread) {
    // Only this run is kept: the others are the spread's, not results of their own.
    out.mesh_runs.push_back(mesh_figures(r.cells_per_wavelength, out.cells, out.check));
    for (const HornModel& other : others) {
      SimulatedHorn other_sim;
      ZOLV_RETURN_IF_ERROR(run_engine(env, processes, clock, other, r, "", watch, &other_sim));
      out.mesh_runs.push_back(mesh_figures(other.options.cells_per_wavelength, cell_count(other),
                                           check_horn(run.setup, design.horn, other_sim)));
    }
    std::sort(out.mesh_runs.begin(), out.mesh_runs.end(),
              [](const MeshFigures& a, const MeshFigures& b) {
                return a.cells_per_wavelength < b.cells_per_wavelength;
              });
  }
  out.verdict = check_verdict(
      out.check, mesh_reach(r.cells_per_wavelength, out.length_wavelengths, out.mesh_runs));
  if (sweep) out.band = band_checks(run, *sweep, sim);
  out.cuts = aperture_cuts(out.check, model_options.freq_hz);
  const double a_m = run.in.a / 100.0;
  out.cutoff_ghz = kLightMetresPerSecond / (2 * a_m) / 1e9;
  out.port_impedance_ohm = te10_wave_impedance(a_m, run.in.f * 1e9);
  return Status();
}

}  // namespace zolv
