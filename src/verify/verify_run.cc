/*
 * Turns a request into a result in two stages: everything that can refuse it is settled first,
 * then the engine runs and its far field is compared with the prediction. run_verify drives both
 * stages and calls run_engine once for the requested mesh and once for each other mesh of a
 * spread, one after another. Pyramidal and round horns share that path and part where the model is
 * built, checked and given its port figures. The band frequencies put into the model's options are
 * matched again, by value, when the band checks are made.
 */
#include "verify/verify_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "base/text.h"
#include "tables/waveguides.h"
#include "verify/circular_model.h"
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
    // A band point without a predicted horn has nothing to compare, so it gets no row.
    if (!p.horn) continue;
    for (const SimulatedFarField& f : sim.band) {
      // Exact comparison of doubles: run_verify fills band_hz with this same product, so a far
      // field matches if it carries that frequency unchanged. Computing either side differently
      // could lose rows silently.
      if (f.freq_hz != p.freq_ghz * 1e9) continue;
      checks.push_back({p.freq_ghz,
                        check_horn(setup_at_frequency(run.setup, p.freq_ghz), p.horn->horn,
                                   at_frequency(sim, f)),
                        {}});
    }
  }
  return checks;
}

// A horn of revolution's band: circular_band's prediction at each of
// `freqs` beside the run's far field there.
std::vector<BandCheck> round_band_checks(const CircularDesign& d, const std::vector<float>& freqs,
                                         const SimulatedHorn& sim) {
  // Predictions are paired with `freqs` by index below, so the two must stay in the same order and
  // of the same length.
  const std::vector<CircularBandPoint> predicted =
      circular_band(d, std::vector<double>(freqs.begin(), freqs.end()));
  std::vector<BandCheck> checks;
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    for (const SimulatedFarField& f : sim.band) {
      if (f.freq_hz != freqs[k] * 1e9) continue;
      BandCheck b;
      b.freq_ghz = freqs[k];
      b.round = check_circular_band_point(d, predicted[k], at_frequency(sim, f));
      checks.push_back(std::move(b));
    }
  }
  return checks;
}

// Zero or a negative count falls back to the processors in reach. The time estimate and the engine
// settings both come through here, so they assume the same threads.
int run_threads(Env& env, const VerifyRequest& r) {
  return r.threads > 0 ? r.threads : engine_threads(env.UsableCpus());
}

}  // namespace

Status run_engine(Env& env, ProcessRunner& processes, Clock& clock, const HornModel& model,
                  const VerifyRequest& r, const std::string& keep, const VerifyWatch& watch,
                  SimulatedHorn* sim) {
  const int threads = run_threads(env, r);
  const double engine_seconds = estimated_engine_seconds(model, threads, r.end_energy_db);
  // These three outlive the block below because the stop hold and the folder are gone by the time
  // the final status is worded.
  int stopped_by = 0;
  std::string kept;
  Status st;
  {
    // From here to the folder's removal a stop signal ends the run in order.
    const std::unique_ptr<StopHold> stops = processes.HoldStops();
    // Declared after the hold, so destroyed before it: a temporary folder is removed while stop
    // signals are still held.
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
      // Called whether or not the run succeeded, so it pairs with `start`; a folder that failed to
      // open calls neither.
      if (watch.end) watch.end();
    }
    stopped_by = stops->Taken();
  }
  // A stop outranks whatever status the engine returned, success included.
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
  const CircularDesign* round = r.round ? &*r.round : nullptr;
  std::optional<BandSweep> sweep;
  // A round horn's band takes another way, through round_band, and leaves `sweep` empty.
  if (r.band && !round) sweep = band_sweep(run, design, r.chosen.plan, *r.band);
  // Both engine programs before the model, so a missing one is told at once.
  for (const char* program : {"openEMS", "nf2ff"}) {
    std::string path;
    ZOLV_RETURN_IF_ERROR(find_program(processes, program, &path));
  }
  ModelOptions model_options;
  model_options.freq_hz = (round ? round->targets.freq_ghz : run.in.f) * 1e9;
  model_options.cells_per_wavelength = r.cells_per_wavelength;
  model_options.symmetry = r.symmetry;
  model_options.graded = r.graded;
  std::vector<float> round_band;
  if (sweep) {
    for (const BandPoint& p : sweep->points) model_options.band_hz.push_back(p.freq_ghz * 1e9);
  } else if (round && r.band) {
    // The floats are kept as well as their values in Hz: round_band_checks needs the same ones to
    // find its far fields.
    round_band = band_frequencies(*r.band);
    for (const float f : round_band) model_options.band_hz.push_back(f * 1e9);
  }
  // The model adds its own guide section ahead of the flare.
  const HornGeometry horn = round ? HornGeometry() : horn_geometry(run.setup, design.horn, 0);
  // The spread's meshes are built through here too, so they differ from the main model only in
  // their options.
  const auto build = [&](const ModelOptions& options) {
    return round ? build_circular_model(round->horn, options) : build_horn_model(horn, options);
  };
  // The size first: the mesh of an absurd pyramidal model does not fit in
  // memory. A round model's lines are its plan.
  const auto planned_cells = [&](const ModelOptions& options) {
    if (!round) return planned_cell_count(horn, options);
    const HornModel m = build(options);
    return m.lines[0].empty() ? 0.0 : cell_count(m);
  };
  const double cells = planned_cells(model_options);
  // A count of zero is the sign that no model can be made of this horn, and is told as an error
  // before any run.
  if (cells == 0) {
    if (!round) return Status::Error("the " + r.horn_name + " horn cannot be modelled");
    return Status::Error(std::string("the ") + family_name(round->horn.family) +
                         " horn, aperture " + decimals_text(round->horn.aperture_diameter_cm, 2) +
                         " cm, flare " + decimals_text(round->flare_deg, 2) +
                         " deg cannot be modelled");
  }
  // Read once and used for each mesh separately, not for their sum, as the engine runs follow one
  // another.
  std::uint64_t available = 0;
  ZOLV_RETURN_IF_ERROR(env.AvailableMemory(&available));
  ZOLV_RETURN_IF_ERROR(check_model_cells(cells, available));
  // The spread's other meshes run without the band: it is asked of F alone.
  std::vector<HornModel> others;
  if (r.mesh_spread) {
    for (const double n : spread_meshes(r.cells_per_wavelength)) {
      // The requested mesh is the main run, which also carries the band, so it is not run twice.
      if (n == r.cells_per_wavelength) continue;
      ModelOptions other = model_options;
      other.cells_per_wavelength = n;
      other.band_hz.clear();
      ZOLV_RETURN_IF_ERROR(check_model_cells(planned_cells(other), available));
      others.push_back(build(other));
    }
  }
  const HornModel model = build(model_options);
  const int threads = run_threads(env, r);
  double engine_seconds = estimated_engine_seconds(model, threads, r.end_energy_db);
  for (const HornModel& other : others) {
    engine_seconds += estimated_engine_seconds(other, threads, r.end_energy_db);
  }
  // The limit is on the sum: runs estimated at 600, 500 and 700 s are judged as 1800 s.
  ZOLV_RETURN_IF_ERROR(check_engine_time(engine_seconds, threads));
  VerifyResult& out = *result;
  // Reached only once the request has passed the checks above, so a refusal leaves the caller's
  // result untouched. An engine failure later leaves it partly filled, without a verdict.
  out = VerifyResult();
  out.chosen = r.chosen;
  out.round = r.round;
  out.model = model_options;
  out.cells = cell_count(model);
  out.end_energy_db = r.end_energy_db;
  if (!round) out.wall_steps = wall_steps(model);
  // model.wavelength is in mm.
  out.length_wavelengths =
      (round ? round->axial_length_cm : horn.flare_length) * 10.0 / model.wavelength;
  // One run's figures for the spread; its verdict is the driver's.
  const auto figures = [&](double n, double run_cells, const SimulatedHorn& sim) {
    if (round) {
      const CircularCheck c = check_circular_horn(*round, sim, {});
      return mesh_figures(n, run_cells, c.h, c.e, sim);
    }
    const HornCheck c = check_horn(run.setup, design.horn, sim);
    return mesh_figures(n, run_cells, c.h, c.e, c.simulated);
  };

  if (r.mesh_spread && watch.spread) watch.spread(others.size() + 1, engine_seconds);
  SimulatedHorn sim;
  ZOLV_RETURN_IF_ERROR(run_engine(env, processes, clock, model, r, r.keep, watch, &sim));
  if (round) {
    out.round_check = check_circular_horn(*round, sim, {});
  } else {
    out.check = check_horn(run.setup, design.horn, sim);
  }
  // References into `out`, used down to the verdict: the check they point into must not be
  // replaced in between.
  const PlaneCheck& h = round ? out.round_check.h : out.check.h;
  const PlaneCheck& e = round ? out.round_check.e : out.check.e;
  if (r.mesh_spread) {
    // Only this run is kept: the others are the spread's, not results of their own.
    out.mesh_runs.push_back(mesh_figures(r.cells_per_wavelength, out.cells, h, e, sim));
    // The empty `keep` gives each of these a temporary folder. An error or stop in one ends the
    // whole check, though the main run is done.
    for (const HornModel& other : others) {
      SimulatedHorn other_sim;
      ZOLV_RETURN_IF_ERROR(run_engine(env, processes, clock, other, r, "", watch, &other_sim));
      out.mesh_runs.push_back(
          figures(other.options.cells_per_wavelength, cell_count(other), other_sim));
    }
    // The main run was added first, so meshes 30, 28, 32 become 28, 30, 32.
    std::sort(out.mesh_runs.begin(), out.mesh_runs.end(),
              [](const MeshFigures& a, const MeshFigures& b) {
                return a.cells_per_wavelength < b.cells_per_wavelength;
              });
  }
  // Must follow the spread's runs, which can widen the reach; without a spread the list is empty
  // and the general figures hold.
  const MeshReach reach = mesh_reach(r.cells_per_wavelength, out.length_wavelengths, out.mesh_runs);
  // With a reach of 0.16 dB, a level 0.95 dB off differs and one 0.10 dB off agrees; a NaN reach
  // gives no verdict.
  out.verdict = {plane_verdict(h, reach.h_db), plane_verdict(e, reach.e_db)};
  if (sweep) out.band = band_checks(run, *sweep, sim);
  if (round) {
    // The round check was made before the reach was known, so its verdict is filled in now.
    out.round_check.verdict = out.verdict;
    out.band = round_band_checks(*round, round_band, sim);
    // The far field's origin is the guide's mouth, the aperture the wall's end.
    out.aperture_z_cm = round->horn.wall.back().z_cm;
    out.cuts = aperture_cuts(sim, out.aperture_z_cm, model_options.freq_hz);
    // The port's TE10 is of the width of TE11's cut-off (circular_model.h):
    // its wave impedance is TE11's.
    out.cutoff_ghz = kLightMetresPerSecond / (2 * model.a * 1e-3) / 1e9;
    // model.a is in mm, hence the factor to metres.
    out.port_impedance_ohm = te10_wave_impedance(model.a * 1e-3, model_options.freq_hz);
    return Status();
  }
  out.aperture_z_cm = out.check.aperture_z_cm;
  out.cuts = aperture_cuts(out.check.simulated, out.aperture_z_cm, model_options.freq_hz);
  // The guide's width is in cm here: 2 cm is 0.02 m, which puts the cut-off near 7.49 GHz.
  const double a_m = run.in.a / 100.0;
  out.cutoff_ghz = kLightMetresPerSecond / (2 * a_m) / 1e9;
  out.port_impedance_ohm = te10_wave_impedance(a_m, run.in.f * 1e9);
  return Status();
}

// The reference points into `result` and is good only as long as it lives.
const SimulatedHorn& simulated_at_f(const VerifyResult& result) {
  return result.round ? result.round_check.simulated : result.check.simulated;
}

}  // namespace zolv
