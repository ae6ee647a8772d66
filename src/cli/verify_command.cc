#include "cli/verify_command.h"

#include <stdlib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "cli/horn_options.h"
#include "cli/single_design.h"
#include "report/verify_layouts.h"
#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/full_wave_run.h"
#include "verify/horn_check.h"
#include "verify/horn_model.h"

namespace zolv {
namespace {

struct VerifyOptions {
  HornOptions horn;
  std::string s_text;
  double cells_per_wavelength = 30;
  bool full = false;
  double end_criterion_db = kDefaultEndEnergyDb;
  std::string keep;
  std::string format = "table";
  std::string output;
};

// The folder the engine works in: --keep DIR (created if needed, kept), or a
// fresh temporary one that is removed when the object goes.
class WorkFolder {
 public:
  ~WorkFolder() {
    if (!path_.empty() && !keep_) {
      std::error_code ec;
      std::filesystem::remove_all(path_, ec);
    }
  }
  Status Open(const std::string& keep) {
    std::error_code ec;
    if (!keep.empty()) {
      std::filesystem::create_directories(keep, ec);
      if (ec) return Status::Error("--keep " + keep + ": " + ec.message());
      path_ = keep;
      keep_ = true;
      return Status();
    }
    std::string dir = std::filesystem::temp_directory_path(ec).string();
    if (ec) dir = "/tmp";
    std::string templ = dir;
    templ.append("/zolv-verify-XXXXXX");
    if (mkdtemp(templ.data()) == nullptr) {
      return Status::Error("cannot make a work folder in " + dir);
    }
    path_ = templ;
    return Status();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool keep_ = false;
};

Status check_options(const VerifyOptions& o, float* s) {
  const std::optional<float> value = read_option_number(o.s_text);
  if (!value) return Status::Error("--s " + o.s_text + ": not a number");
  if (!(*value > 0)) return Status::Error("--s " + o.s_text + ": S must be above 0");
  *s = *value;
  if (!(o.cells_per_wavelength >= 10 && o.cells_per_wavelength <= 100)) {
    return Status::Error("--cells-per-wavelength " + std::to_string(o.cells_per_wavelength) +
                         ": give 10 to 100 cells");
  }
  if (!(o.end_criterion_db < 0 && o.end_criterion_db >= -80)) {
    return Status::Error("--end-criterion " + std::to_string(o.end_criterion_db) +
                         ": give an energy decay from -80 up to 0 dB, 0 excluded");
  }
  return Status();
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

void run_verify(const VerifyOptions& o, CommandContext& context) {
  HornRun run;
  float s = 0;
  Status usage = resolve_horn(o.horn, &run);
  if (usage.ok()) usage = check_options(o, &s);
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return;
  }
  for (const std::string& w : run.warnings) report_warning(context, w);
  const std::optional<HornDesign> design = design_for_s(run, s);
  if (!design) {
    report_failure(context, kExitFailure,
                   Status::Error("the S = " + o.s_text + " horn has no solution"));
    return;
  }
  if (!accept_horn(run, s, *design, context)) return;
  // Both engine programs before the model, so a missing one is told at once.
  for (const char* program : {"openEMS", "nf2ff"}) {
    std::string path;
    const Status found = find_program(program, &path);
    if (!found.ok()) {
      report_failure(context, kExitFailure, found);
      return;
    }
  }
  ModelOptions model_options;
  model_options.freq_hz = run.in.f * 1e9;
  model_options.cells_per_wavelength = o.cells_per_wavelength;
  model_options.full = o.full;
  const HornModel model = build_horn_model(horn_shape(run.setup, design->horn), model_options);
  if (model.lines[0].empty()) {
    report_failure(context, kExitFailure,
                   Status::Error("the S = " + o.s_text + " horn cannot be modelled"));
    return;
  }
  CheckSetting setting;
  setting.s = s;
  setting.run = run;
  setting.model = model_options;
  setting.cells = cell_count(model);
  setting.end_energy_db = o.end_criterion_db;

  // Progress goes to standard error for minutes. If that is a pipe whose
  // reader has gone (`2>&1 | head`), a write must fail rather than kill the
  // process: the run goes on without its progress and removes its work folder.
  std::signal(SIGPIPE, SIG_IGN);
  WorkFolder folder;
  Status st = folder.Open(o.keep);
  if (!st.ok()) {
    report_failure(context, kExitFailure, st);
    return;
  }
  char head[200];
  std::snprintf(head, sizeof head, "%.2f M cells (lambda/%g, %s); ", setting.cells / 1e6,
                o.cells_per_wavelength, o.full ? "full model" : "half model");
  *context.err << "zolv: verify: " << head << about(estimated_engine_seconds(model))
               << " of engine time on two cores, in " << folder.path() << "\n";
  context.err->flush();
  RunSettings settings;
  settings.end_energy_db = o.end_criterion_db;
  settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  SimulatedHorn sim;
  st = run_full_wave(
      model, settings, folder.path(),
      [&](std::string_view line) {
        *context.err << line << "\n";
        context.err->flush();
      },
      &sim);
  if (!st.ok()) {
    report_failure(context, kExitFailure, st);
    return;
  }
  const HornCheck check = check_horn(run.setup, design->horn, sim);
  if (!o.output.empty()) write_result(context, o.output, check_overlay_svg(setting, check));
  *context.out << (o.format == "json" ? check_json(setting, check) : check_table(setting, check));
}

}  // namespace

void add_verify_command(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<VerifyOptions>();
  CLI::App* cmd = app.add_subcommand(
      "verify",
      "Builds the design of --s as an openEMS model, runs it and sets the simulated pattern "
      "beside the predicted one.");
  add_horn_options(*cmd, &options->horn);
  cmd->add_option("--s", options->s_text, "first-plane S of the design to check")
      ->required()
      ->type_name("S");
  cmd->add_option("--cells-per-wavelength", options->cells_per_wavelength,
                  "mesh cells per free-space wavelength at F (default 30; 20 or fewer is not "
                  "converged)")
      ->type_name("N");
  cmd->add_flag("--full", options->full,
                "model the whole horn instead of the half above the H-plane cut");
  cmd->add_option("--end-criterion", options->end_criterion_db,
                  "end when the field energy has decayed this far, dB (default -50)")
      ->type_name("DB");
  cmd->add_option("--keep", options->keep,
                  "run in DIR and keep the model and results there (open horn.xml in "
                  "AppCSXCAD)")
      ->type_name("DIR");
  cmd->add_option("--format", options->format, "table or json on the output (default table)")
      ->check(CLI::IsMember({"json", "table"}))
      ->type_name("FORMAT");
  cmd->add_option("-o", options->output, "write the overlay of the patterns as SVG to FILE")
      ->type_name("FILE");
  cmd->callback([options, &context] { run_verify(*options, context); });
}

}  // namespace zolv
