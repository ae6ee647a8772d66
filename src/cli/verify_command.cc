#include "cli/verify_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "base/shortest_text.h"
#include "cli/band_option.h"
#include "cli/family_option.h"
#include "cli/horn_options.h"
#include "cli/revolved_verify.h"
#include "cli/single_design.h"
#include "report/horn_caption.h"
#include "report/run_progress_layout.h"
#include "report/verify_layouts.h"
#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/full_wave_run.h"
#include "verify/horn_check.h"
#include "verify/horn_model.h"
#include "verify/mesh_spread.h"
#include "verify/model_limits.h"
#include "verify/verdict.h"
#include "verify/wall_steps.h"
#include "verify/work_folder.h"

namespace zolv {
namespace {

struct VerifyOptions {
  SingleDesignOptions design;
  std::string cells_text;  // empty: 30
  bool full = false;
  std::string symmetry;  // empty: the default
  std::string mesh = "uniform";
  std::string end_criterion_text;  // empty: kDefaultEndEnergyDb
  std::string keep;
  std::string format = "table";
  std::string output;
  std::string band;       // empty: F alone
  std::string band_plot;  // the band chart's SVG
  std::string cut;        // the simulated cuts' cut file
  std::string s11;        // the reflection's Touchstone file
  bool mesh_spread = false;
  FamilyTexts family;
};

// The run's own options, read as the horn options are.
struct VerifyValues {
  double cells_per_wavelength = 30;
  double end_criterion_db = kDefaultEndEnergyDb;
  ModelSymmetry symmetry = kDefaultSymmetry;
};

Status read_values(const VerifyOptions& o, VerifyValues* v) {
  if (!o.cells_text.empty()) {
    float cells = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--cells-per-wavelength", o.cells_text, &cells));
    if (!(cells >= 10 && cells <= 100)) {
      return Status::Usage("--cells-per-wavelength " + o.cells_text + ": give 10 to 100 cells");
    }
    v->cells_per_wavelength = cells;
  }
  if (!o.end_criterion_text.empty()) {
    float db = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--end-criterion", o.end_criterion_text, &db));
    if (!(db < 0 && db >= -80)) {
      return Status::Usage("--end-criterion " + o.end_criterion_text +
                           ": give an energy decay from -80 up to 0 dB, 0 excluded");
    }
    v->end_criterion_db = db;
  }
  if (!o.symmetry.empty()) {
    ZOLV_RETURN_IF_ERROR(read_choice("--symmetry", o.symmetry, {"quarter", "half", "full"}));
    if (o.full && o.symmetry != "full") {
      return Status::Usage("--full and --symmetry " + o.symmetry + " ask for two models");
    }
    v->symmetry = o.symmetry == "quarter" ? ModelSymmetry::kQuarter
                  : o.symmetry == "half"  ? ModelSymmetry::kHalf
                                          : ModelSymmetry::kFull;
  }
  if (o.full) v->symmetry = ModelSymmetry::kFull;
  if (o.mesh_spread) {
    const std::array<double, 3> meshes = spread_meshes(v->cells_per_wavelength);
    if (meshes.front() < 10 || meshes.back() > 100) {
      return Status::Usage("--mesh-spread runs lambda/" + shortest_text(meshes.front()) +
                           " to lambda/" + shortest_text(meshes.back()) +
                           ": give --cells-per-wavelength from 12 to 98");
    }
  }
  ZOLV_RETURN_IF_ERROR(read_choice("--mesh", o.mesh, {"graded", "uniform"}));
  return read_choice("--format", o.format, {"json", "table"});
}

// The mesh is made for F and the excitation widened to the band: within half
// an octave on either side the mesh keeps 20 or more cells a wavelength.
Status check_band_span(const std::string& text, const BandSpan& span, float f) {
  if (span.low >= 0.5 * f && span.high <= 1.5 * f) return Status();
  return Status::Usage("--band " + text + ": the band of one run lies within 0.5 F to 1.5 F (" +
                       shortest_text(static_cast<float>(0.5 * f)) + " to " +
                       shortest_text(static_cast<float>(1.5 * f)) + " GHz)");
}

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

std::string about(double seconds) {
  char buf[64];
  if (seconds < 90) {
    std::snprintf(buf, sizeof buf, "about %.0f s", seconds);
  } else {
    std::snprintf(buf, sizeof buf, "about %.0f min", seconds / 60);
  }
  return buf;
}

// One engine run of `model` in a folder of its own (`keep`, or a temporary
// one), its progress on standard error; a stop signal ends it as Stopped.
Status run_engine(const HornModel& model, const VerifyOptions& o, const VerifyValues& v,
                  const std::string& keep, CommandContext& context, SimulatedHorn* sim) {
  const double engine_seconds = estimated_engine_seconds(model);
  int stopped_by = 0;
  std::string kept;
  Status st;
  {
    // From here to the folder's removal a stop signal ends the run in order.
    StopSignals stops;
    WorkFolder folder(*context.env);
    st = folder.Open(keep);
    if (st.ok()) {
      if (folder.kept()) kept = folder.path();
      char head[200];
      std::snprintf(head, sizeof head, "%.2f M cells (lambda/%g, %s, %s model); ",
                    cell_count(model) / 1e6, model.options.cells_per_wavelength, o.mesh.c_str(),
                    symmetry_name(v.symmetry));
      *context.err << "zolv: verify: " << head << about(engine_seconds)
                   << " of engine time on two cores, in " << folder.path() << "\n";
      context.err->flush();
      RunSettings settings;
      settings.end_energy_db = v.end_criterion_db;
      settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
      settings.folder_kept = folder.kept();
      // Lines that overwrite one another only where a person watches them.
      ProgressDisplay display;
      display.terminal = context.err == &std::cerr && isatty(STDERR_FILENO) == 1;
      st = run_full_wave(
          *context.env, model, settings, folder.path(), stops,
          [&](const RunProgress& progress) {
            const std::string text = progress_output(&display, progress);
            if (text.empty()) return;
            *context.err << text;
            context.err->flush();
          },
          sim);
      *context.err << progress_close(&display);
    }
    stopped_by = stops.Taken();
  }
  if (stopped_by != 0) {
    const std::string after = kept.empty() ? "the engine was stopped and its work folder removed"
                                           : "the engine was stopped; what it wrote is in " + kept;
    return Status::Stopped(stopped_by,
                           "verify stopped by " + signal_name(stopped_by) + ": " + after);
  }
  return st;
}

Status run_verify(const VerifyOptions& o, CommandContext& context) {
  VerifyValues v;
  ZOLV_RETURN_IF_ERROR(read_values(o, &v));
  std::optional<HornFamily> family;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &family));
  if (family) {
    for (const auto& [given, option] : {std::pair{!o.band.empty(), "--band"},
                                        {!o.band_plot.empty(), "--band-plot"},
                                        {!o.cut.empty(), "--cut"},
                                        {!o.s11.empty(), "--s11"},
                                        {!o.output.empty(), "-o"},
                                        {o.mesh_spread, "--mesh-spread"}}) {
      if (given)
        return Status::Usage(std::string(option) + " is not made for a horn of revolution");
    }
    ModelOptions model;
    model.cells_per_wavelength = v.cells_per_wavelength;
    model.symmetry = v.symmetry;
    model.graded = o.mesh == "graded";
    return run_revolved_verify({o.design, *family, o.family, model, v.end_criterion_db, o.format},
                               context, [&](const HornModel& m, SimulatedHorn* sim) {
                                 return run_engine(m, o, v, o.keep, context, sim);
                               });
  }
  SingleDesign d;
  // What the map says of such horns is advice on a prediction: the run itself checks the horn.
  ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d, MapWords::kOmit));
  const HornRun& run = d.run;
  const HornDesign& design = d.design;
  std::optional<BandSweep> sweep;
  if (!o.band.empty()) {
    BandSpan span;
    ZOLV_RETURN_IF_ERROR(read_band(o.band, run.in.f, &span));
    ZOLV_RETURN_IF_ERROR(check_band_span(o.band, span, run.in.f));
    sweep = band_sweep(run, design, d.plan, span);
  } else if (!o.band_plot.empty()) {
    return Status::Usage("--band-plot needs --band");
  }
  // Both engine programs before the model, so a missing one is told at once.
  for (const char* program : {"openEMS", "nf2ff"}) {
    std::string path;
    ZOLV_RETURN_IF_ERROR(find_program(program, &path));
  }
  ModelOptions model_options;
  model_options.freq_hz = run.in.f * 1e9;
  model_options.cells_per_wavelength = v.cells_per_wavelength;
  model_options.symmetry = v.symmetry;
  model_options.graded = o.mesh == "graded";
  if (sweep) {
    for (const BandPoint& p : sweep->points) model_options.band_hz.push_back(p.freq_ghz * 1e9);
  }
  // The model adds its own guide section ahead of the flare.
  const HornGeometry horn = horn_geometry(run.setup, design.horn, 0);
  // The size first: the mesh of an absurd model does not fit in memory.
  const double cells = planned_cell_count(horn, model_options);
  if (cells == 0) {
    return Status::Error("the " + s_caption(run, d.s, d.plan) + " horn cannot be modelled");
  }
  std::uint64_t available = 0;
  ZOLV_RETURN_IF_ERROR(context.env->AvailableMemory(&available));
  ZOLV_RETURN_IF_ERROR(check_model_cells(cells, available));
  // The spread's other meshes run without the band: it is asked of F alone.
  std::vector<HornModel> others;
  if (o.mesh_spread) {
    for (const double n : spread_meshes(v.cells_per_wavelength)) {
      if (n == v.cells_per_wavelength) continue;
      ModelOptions other = model_options;
      other.cells_per_wavelength = n;
      other.band_hz.clear();
      ZOLV_RETURN_IF_ERROR(check_model_cells(planned_cell_count(horn, other), available));
      others.push_back(build_horn_model(horn, other));
    }
  }
  const HornModel model = build_horn_model(horn, model_options);
  double engine_seconds = estimated_engine_seconds(model);
  for (const HornModel& other : others) engine_seconds += estimated_engine_seconds(other);
  ZOLV_RETURN_IF_ERROR(check_engine_time(engine_seconds));
  CheckSetting setting;
  setting.s = d.s;
  setting.plan = d.plan;
  setting.run = run;
  setting.model = model_options;
  setting.cells = cell_count(model);
  setting.end_energy_db = v.end_criterion_db;
  setting.flags = d.flags;
  setting.wall_steps = wall_steps(model);
  setting.length_wavelengths = horn.flare_length * 10.0 / model.wavelength;

  // Progress goes to standard error for minutes. If that is a pipe whose
  // reader has gone (`2>&1 | head`), a write must fail rather than kill the
  // process: the run goes on without its progress and removes its work folder.
  std::signal(SIGPIPE, SIG_IGN);
  if (o.mesh_spread) {
    *context.err << "zolv: verify: the mesh's spread: " << others.size() + 1
                 << " runs, this mesh first; " << about(engine_seconds)
                 << " of engine time in all\n";
  }
  SimulatedHorn sim;
  ZOLV_RETURN_IF_ERROR(run_engine(model, o, v, o.keep, context, &sim));
  const HornCheck check = check_horn(run.setup, design.horn, sim);
  if (o.mesh_spread) {
    // Only this run is kept: the others are the spread's, not results of their own.
    setting.mesh_runs.push_back(mesh_figures(v.cells_per_wavelength, setting.cells, check));
    for (const HornModel& other : others) {
      SimulatedHorn other_sim;
      ZOLV_RETURN_IF_ERROR(run_engine(other, o, v, "", context, &other_sim));
      setting.mesh_runs.push_back(mesh_figures(other.options.cells_per_wavelength,
                                               cell_count(other),
                                               check_horn(run.setup, design.horn, other_sim)));
    }
    std::sort(setting.mesh_runs.begin(), setting.mesh_runs.end(),
              [](const MeshFigures& a, const MeshFigures& b) {
                return a.cells_per_wavelength < b.cells_per_wavelength;
              });
  }
  setting.verdict = check_verdict(
      check, mesh_reach(v.cells_per_wavelength, setting.length_wavelengths, setting.mesh_runs));
  std::vector<BandCheck> band;
  if (sweep) band = band_checks(run, *sweep, sim);
  if (!o.output.empty()) {
    ZOLV_RETURN_IF_ERROR(write_result(context, o.output, check_overlay_svg(setting, check)));
  }
  if (!o.band_plot.empty()) {
    ZOLV_RETURN_IF_ERROR(write_result(context, o.band_plot, check_band_svg(setting, band)));
  }
  if (!o.cut.empty()) {
    ZOLV_RETURN_IF_ERROR(write_result(context, o.cut, check_cut_file(setting, check)));
  }
  if (!o.s11.empty()) {
    ZOLV_RETURN_IF_ERROR(write_result(context, o.s11, check_s11_file(setting, check)));
  }
  return write_output(context, o.format == "json" ? check_json(setting, check, band)
                                                  : check_table(setting, check, band));
}

}  // namespace

CommandRun add_verify_command(CLI::App& cmd) {
  auto options = std::make_shared<VerifyOptions>();
  cmd.description(
      "Builds the design of --s (or of --gain) as an openEMS model, runs it and sets the "
      "simulated pattern beside the predicted one.");
  add_single_design_options(cmd, &options->design);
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
  cmd.add_option("--format", options->format, "table or json on the output (default table)")
      ->type_name("FORMAT");
  cmd.add_option("-o", options->output, "write the overlay of the patterns as SVG to FILE")
      ->type_name("FILE");
  cmd.add_option("--band", options->band,
                 "F1,F2[,N]: also the far field at N frequencies from F1 to F2 GHz (within 0.5 F "
                 "to 1.5 F; N default 9), from the same run")
      ->type_name("F1,F2[,N]");
  cmd.add_option("--cut", options->cut,
                 "write the simulated H- and E-plane cuts at F (amplitude and phase about the "
                 "aperture centre) as a cut file to FILE, as zolv dish --pattern reads it")
      ->type_name("FILE");
  cmd.add_option("--s11", options->s11,
                 "write S11 over the excited band as Touchstone 1 (.s1p) to FILE, referred to "
                 "the guide's TE10 wave impedance")
      ->type_name("FILE");
  cmd.add_option("--band-plot", options->band_plot,
                 "write the band's levels, directivity and S11 against frequency as SVG to FILE")
      ->type_name("FILE");
  cmd.add_flag("--mesh-spread", options->mesh_spread,
               "also run the horn on meshes 2 cells a wavelength coarser and finer and give "
               "each figure's range over the three: the mesh's own spread on this horn (about "
               "three times the engine time; the band, the plots and --keep are of this mesh)");
  add_family_options(cmd, &options->family);
  return [options](CommandContext& context) { return run_verify(*options, context); };
}

}  // namespace zolv
