#include "cli/verify_command.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "base/shortest_text.h"
#include "cli/horn_options.h"
#include "cli/single_design.h"
#include "report/horn_caption.h"
#include "report/verify_layouts.h"
#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/full_wave_run.h"
#include "verify/horn_check.h"
#include "verify/horn_model.h"
#include "verify/model_limits.h"
#include "verify/work_folder.h"

namespace zolv {
namespace {

struct VerifyOptions {
  SingleDesignOptions design;
  std::string cells_text;  // empty: 30
  bool full = false;
  std::string end_criterion_text;  // empty: kDefaultEndEnergyDb
  std::string keep;
  std::string format = "table";
  std::string output;
};

// The run's own options, read as the horn options are.
struct VerifyValues {
  double cells_per_wavelength = 30;
  double end_criterion_db = kDefaultEndEnergyDb;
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
  return read_choice("--format", o.format, {"json", "table"});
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

Status run_verify(const VerifyOptions& o, CommandContext& context) {
  VerifyValues v;
  ZOLV_RETURN_IF_ERROR(read_values(o, &v));
  SingleDesign d;
  ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d));
  const HornRun& run = d.run;
  const HornDesign& design = d.design;
  // Both engine programs before the model, so a missing one is told at once.
  for (const char* program : {"openEMS", "nf2ff"}) {
    std::string path;
    ZOLV_RETURN_IF_ERROR(find_program(program, &path));
  }
  ModelOptions model_options;
  model_options.freq_hz = run.in.f * 1e9;
  model_options.cells_per_wavelength = v.cells_per_wavelength;
  model_options.full = o.full;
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
  const HornModel model = build_horn_model(horn, model_options);
  const double engine_seconds = estimated_engine_seconds(model);
  ZOLV_RETURN_IF_ERROR(check_engine_time(engine_seconds));
  CheckSetting setting;
  setting.s = d.s;
  setting.plan = d.plan;
  setting.run = run;
  setting.model = model_options;
  setting.cells = cell_count(model);
  setting.end_energy_db = v.end_criterion_db;

  // Progress goes to standard error for minutes. If that is a pipe whose
  // reader has gone (`2>&1 | head`), a write must fail rather than kill the
  // process: the run goes on without its progress and removes its work folder.
  std::signal(SIGPIPE, SIG_IGN);
  SimulatedHorn sim;
  int stopped_by = 0;
  std::string kept;
  Status st;
  {
    // From here to the folder's removal a stop signal ends the run in order.
    StopSignals stops;
    WorkFolder folder(*context.env);
    st = folder.Open(o.keep);
    if (st.ok()) {
      if (folder.kept()) kept = folder.path();
      char head[200];
      std::snprintf(head, sizeof head, "%.2f M cells (lambda/%g, %s); ", setting.cells / 1e6,
                    v.cells_per_wavelength, o.full ? "full model" : "half model");
      *context.err << "zolv: verify: " << head << about(engine_seconds)
                   << " of engine time on two cores, in " << folder.path() << "\n";
      context.err->flush();
      RunSettings settings;
      settings.end_energy_db = v.end_criterion_db;
      settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
      settings.folder_kept = folder.kept();
      st = run_full_wave(
          *context.env, model, settings, folder.path(), stops,
          [&](std::string_view line) {
            *context.err << line << "\n";
            context.err->flush();
          },
          &sim);
    }
    stopped_by = stops.Taken();
  }
  if (stopped_by != 0) {
    const std::string after = kept.empty() ? "the engine was stopped and its work folder removed"
                                           : "the engine was stopped; what it wrote is in " + kept;
    return Status::Stopped(stopped_by,
                           "verify stopped by " + signal_name(stopped_by) + ": " + after);
  }
  ZOLV_RETURN_IF_ERROR(st);
  const HornCheck check = check_horn(run.setup, design.horn, sim);
  if (!o.output.empty()) {
    ZOLV_RETURN_IF_ERROR(write_result(context, o.output, check_overlay_svg(setting, check)));
  }
  return write_output(
      context, o.format == "json" ? check_json(setting, check) : check_table(setting, check));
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
  cmd.add_flag("--full", options->full,
               "model the whole horn instead of the half above the H-plane cut");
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
  return [options](CommandContext& context) { return run_verify(*options, context); };
}

}  // namespace zolv
