/*
 * Takes a horn model through one simulation and turns the output files into cuts, directivity and
 * reflection figures. run_full_wave drives five steps in a fixed order: input files, openEMS,
 * nf2ff for the cuts, nf2ff for the sphere, then the results. Later steps read what earlier ones
 * left in the work folder, so the file names tie them together and is_run_file must list the same
 * names. The step lambdas share one RunProgress and one RunClock, which output lines and quiet
 * spells update while run_program waits for its child. Errors and stop signals leave through an
 * early Status return, with the result possibly half filled.
 */
#include "verify/full_wave_run.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <numbers>
#include <string_view>
#include <utility>

#include "tables/waveguides.h"
#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/far_field.h"
#include "verify/model_xml.h"
#include "verify/port_signal.h"

namespace zolv {
namespace {

constexpr const char* kModelFile = "horn.xml";
constexpr const char* kCutsFile = "cuts";
constexpr const char* kSphereFile = "sphere";
constexpr const char* kEngineLog = "openEMS.log";
// Lines of a failed program's output quoted in its message.
constexpr std::size_t kTailLines = 8;

Status stopped(int sig) {
  return Status::Error("stopped by " + signal_name(sig) + "; the engine was stopped");
}

// Named without its folder, which may be gone when the message is read. Only
// a regular file of bounded size is read: a FIFO or a link to a device left
// in the folder must neither hang the run nor exhaust its memory.
Status read_result(Env& env, const std::string& dir, const std::string& name, std::string* text) {
  const Status read = env.ReadFile(dir + "/" + name, text);
  if (read.ok()) return Status();
  std::string why = read.message();
  // A missing file is recognised by the system's own wording at the end of the message, so this
  // depends on ReadFile putting the strerror text last. Other failures fall through and keep their
  // reason.
  if (why.ends_with(std::strerror(ENOENT))) {
    return Status::Error("the engine left no " + name + " in its work folder");
  }
  // Cuts the folder out wherever it occurs. The search restarts from the beginning, and ends
  // because every pass shortens the message.
  for (std::size_t at = why.find(dir + "/"); at != std::string::npos; at = why.find(dir + "/")) {
    why.erase(at, dir.size() + 1);
  }
  return Status::Error("the engine's result: " + why);
}

// Figures of the port's signals for a message: their count and their largest
// magnitude.
std::string signal_summary(std::string_view name, const TimeSignal& s) {
  double largest = 0;
  // A NaN sample compares false and leaves the maximum as it was; an empty signal reports 0.
  for (double v : s.v) largest = std::max(largest, std::fabs(v));
  char text[128];
  std::snprintf(text, sizeof text, "%zu samples, the largest %g", s.v.size(), largest);
  return std::string(name) + ": " + text;
}

// The far field asked of a run: the principal cuts and the 45 degree plane
// finely, and a quarter of the sphere for the directivity.
struct FarFieldRequests {
  FarFieldRequest cuts, sphere;
};

// The cuts' columns: the H plane, the E plane, the 45 degree plane.
constexpr std::size_t kHColumn = 0, kEColumn = 1, kDiagonalColumn = 2;

// k R at the highest of `freqs`, R the radius of the sphere about the
// near-field box's centre that holds the box as the transformation mirrors
// it: the sources of the far field lie within.
double sources_k_radius(const HornModel& model, const std::vector<double>& freqs) {
  const MetalBox& box = model.near_field;
  const ModelSymmetry symmetry = model.options.symmetry;
  double r2 = 0;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // The quarter model is mirrored in x and y, the half model in y alone, the full model in
    // neither.
    const bool mirrored = (axis == 0 && symmetry == ModelSymmetry::kQuarter) ||
                          (axis == 1 && symmetry != ModelSymmetry::kFull);
    // A mirrored axis reaches equally far on both sides of zero, so its half extent is the farther
    // end: a box from 0 to 40 mm counts 40, not 20. An axis without a mirror counts half its
    // length.
    const double half = mirrored ? std::max(std::abs(box.lo[axis]), std::abs(box.hi[axis]))
                                 : (box.hi[axis] - box.lo[axis]) / 2;
    r2 += half * half;
  }
  // The list holds at least the design frequency, so the maximum exists.
  const double f = *std::max_element(freqs.begin(), freqs.end());
  // Lengths are in millimetres, hence the speed of light times 1e3. At 10 GHz k is about 0.21 per
  // mm, so a radius of 50 mm gives about 10.5.
  return 2 * std::numbers::pi * f / (kLightMetresPerSecond * 1e3) * std::sqrt(r2);
}

FarFieldRequests far_field_requests(const HornModel& model, int threads) {
  FarFieldRequests r;
  const std::vector<double> freqs = far_field_frequencies(model.options);
  // 181 angles, 0 to 90 degrees inclusive.
  for (int k = 0; k <= 180; ++k) r.cuts.theta_deg.push_back(0.5 * k);
  // The order must match kHColumn, kEColumn and kDiagonalColumn, which pick these planes out of
  // the result again.
  r.cuts.phi_deg = {0, 90, 45};
  r.cuts.outfile = std::string(kCutsFile) + ".h5";
  const PowerGrid grid = power_grid(sources_k_radius(model, freqs));
  r.sphere.theta_deg = grid.theta_deg;
  r.sphere.phi_deg = grid.phi_deg;
  r.sphere.outfile = std::string(kSphereFile) + ".h5";
  // Both requests carry the same frequency list, so that one index finds the same frequency in
  // either result file.
  for (FarFieldRequest* q : {&r.cuts, &r.sphere}) {
    q->threads = threads;
    q->freq_hz = freqs;
  }
  return r;
}

std::size_t directions(const FarFieldRequest& r) { return r.theta_deg.size() * r.phi_deg.size(); }

// Runs one engine program; its output is kept in `log` beside the model.
Status run_program(Env& env, ProcessRunner& processes, const std::string& program,
                   const std::vector<std::string>& args, const std::string& dir,
                   const std::string& log, bool folder_kept,
                   const std::function<void(std::string_view)>& on_line,
                   const std::function<void()>& on_quiet) {
  std::string path;
  ZOLV_RETURN_IF_ERROR(find_program(processes, program, &path));
  const std::string log_path = dir + "/" + log;
  std::unique_ptr<WritableFile> out;
  ZOLV_RETURN_IF_ERROR(env.CreateFile(log_path, &out));
  // Log errors are kept apart from the program's own outcome: a failed write ends further logging
  // but lets the program run on, and is returned last.
  Status logged;
  std::deque<std::string> tail;
  ProcessJob job;
  job.argv = {path};
  job.argv.insert(job.argv.end(), args.begin(), args.end());
  job.dir = dir;
  job.merge_errors = true;
  job.stoppable = true;
  job.on_line = [&](std::string_view line) {
    // Each line at once, so a kept log can be followed during the run.
    if (logged.ok()) logged = out->Append(std::string(line) + "\n");
    if (logged.ok()) logged = out->Flush();
    tail.emplace_back(line);
    // Drops the oldest line, so memory stays bounded however much the program prints.
    if (tail.size() > kTailLines) tail.pop_front();
    on_line(line);
  };
  job.on_quiet = on_quiet;
  ProcessEnd run;
  const Status ran = run_process(processes, job, &run);
  // Closed before any of the returns below, so the log is complete when a message points to it.
  const Status closed = out->Close();
  if (logged.ok()) logged = closed;
  ZOLV_RETURN_IF_ERROR(ran);
  // Tested before the exit figures, so that a stopped run is reported as stopped and not as a
  // failure of the program.
  if (run.stopped_by != 0) return stopped(run.stopped_by);
  if (run.killed_by != 0 || run.exit_code != 0) {
    std::string message = program;
    if (run.killed_by != 0) {
      message += " was killed by signal " + std::to_string(run.killed_by);
    } else {
      message += " failed (exit status " + std::to_string(run.exit_code) + ")";
    }
    if (folder_kept) {
      message += "; its output is in " + log_path;
    } else if (tail.empty()) {
      message += " without a word of output";
    } else {
      message += "; the last lines of its output:";
      for (const std::string& line : tail) message += "\n  " + line;
    }
    return Status::Error(message);
  }
  // A program that succeeded still gives an error here if its log could not be written.
  return logged;
}

}  // namespace

// Starts from a full copy, so whatever is not replaced below stays that of the whole run: the
// worst reflection, the S11 sweep, the step count, the times and the band itself.
SimulatedHorn at_frequency(const SimulatedHorn& sim, const SimulatedFarField& at) {
  SimulatedHorn s = sim;
  s.theta_deg = at.theta_deg;
  s.h_db = at.h_db;
  s.e_db = at.e_db;
  s.h_phase = at.h_phase;
  s.e_phase = at.e_phase;
  s.diagonal_co = at.diagonal_co;
  s.diagonal_cross = at.diagonal_cross;
  s.directivity_dbi = at.directivity_dbi;
  s.s11_db = at.s11_db;
  return s;
}

// Fixed names are compared whole; near-field dumps are matched by position. In nf2ff_E_xn.h5, 13
// characters long, the field is at index 6, the axis at 8 and the side at 9; the length test comes
// first so those indices exist.
bool is_run_file(std::string_view name) {
  for (const std::string_view own : std::initializer_list<std::string_view>{
           kModelFile, kEngineLog, kPortVoltageFile, kPortCurrentFile, "cuts.xml", "cuts.h5",
           "nf2ff_cuts.log", "sphere.xml", "sphere.h5", "nf2ff_sphere.log",
           // The engine's excitation signals.
           "et", "ht"}) {
    if (name == own) return true;
  }
  // The near-field dumps, one a field and face: nf2ff_E_xn.h5 and so on.
  return name.size() == 13 && name.starts_with("nf2ff_") && name.ends_with(".h5") &&
         (name[6] == 'E' || name[6] == 'H') && name[7] == '_' &&
         std::string_view("xyz").find(name[8]) != std::string_view::npos &&
         (name[9] == 'n' || name[9] == 'p');
}

// Builds the same requests as the run itself, so the far-field estimates count the directions
// really asked for, such as 181 x 3 = 543 for the cuts.
RunPlan plan_run(const HornModel& model, double end_energy_db, int threads) {
  const FarFieldRequests r = far_field_requests(model, threads);
  RunPlan plan;
  plan.planned_steps = planned_timesteps(model, end_energy_db);
  plan.engine_seconds = estimated_engine_seconds(model, threads, end_energy_db);
  plan.cuts_seconds = estimated_far_field_seconds(model, directions(r.cuts), threads);
  plan.sphere_seconds = estimated_far_field_seconds(model, directions(r.sphere), threads);
  plan.end_energy_db = end_energy_db;
  return plan;
}

Status run_full_wave(Env& env, ProcessRunner& processes, Clock& wall, const HornModel& model,
                     const RunSettings& settings, const std::string& dir, StopHold& stops,
                     const RunProgressReport& report, SimulatedHorn* result) {
  const double start = wall.Now();
  const auto now = [&] { return wall.Now() - start; };
  // Polled between stages; while no signal has been taken it returns an OK status and the run
  // continues.
  const auto go_on = [&] { return stops.Taken() == 0 ? Status() : stopped(stops.Taken()); };
  RunClock clock(plan_run(model, settings.end_energy_db, settings.threads));
  RunProgress progress;
  progress.end_energy_db = settings.end_energy_db;
  double step_start = 0;
  const auto tell = [&](bool done) {
    const double t = now();
    progress.step_begun = false;
    progress.step_done = done;
    progress.elapsed_s = t;
    progress.step_elapsed_s = t - step_start;
    progress.seconds_left = clock.SecondsLeft(t);
    report(progress);
  };
  // step_start is set before the clock and the report use it. The timestep and energy are left
  // alone, so later steps still show the engine's last figures.
  const auto begin = [&](RunStep step) {
    step_start = now();
    progress.step = step;
    clock.StepStarts(step, step_start);
    progress.step_begun = true;
    progress.step_done = false;
    progress.elapsed_s = step_start;
    progress.step_elapsed_s = 0;
    progress.seconds_left = clock.SecondsLeft(step_start);
    report(progress);
  };
  const auto quiet = [&] { tell(false); };

  begin(RunStep::kModel);
  ZOLV_RETURN_IF_ERROR(
      write_file(env, dir + "/" + kModelFile, openems_xml(model, settings.end_energy_db)));
  const std::vector<double> freqs = far_field_frequencies(model.options);
  const FarFieldRequests requests = far_field_requests(model, settings.threads);
  const FarFieldRequest& cuts = requests.cuts;
  const FarFieldRequest& sphere = requests.sphere;
  for (const FarFieldRequest* r : {&cuts, &sphere}) {
    // Strips the three characters of ".h5": cuts.h5 gives cuts, and so the input file cuts.xml
    // that the nf2ff step names later.
    const std::string name = r->outfile.substr(0, r->outfile.size() - 3);
    std::string path = dir;
    path += '/';
    path += name;
    path += ".xml";
    ZOLV_RETURN_IF_ERROR(write_file(env, path, nf2ff_xml(model, *r)));
  }
  // The step is reported done before the stop is polled, so a stop taken here still leaves a
  // closed step behind it.
  tell(true);
  ZOLV_RETURN_IF_ERROR(go_on());

  begin(RunStep::kEngine);
  EngineSetup engine_setup;
  const std::string threads = "--numThreads=" + std::to_string(settings.threads);
  ZOLV_RETURN_IF_ERROR(run_program(
      env, processes, "openEMS", {kModelFile, "--engine=multithreaded", threads}, dir, kEngineLog,
      settings.folder_kept,
      [&](std::string_view line) {
        // A setup line only revises the planned step count and sends no report; lines that are
        // neither setup nor progress are passed over.
        if (parse_engine_setup(line, &engine_setup)) {
          clock.PlanSteps(planned_timesteps(model, settings.end_energy_db, engine_setup));
          return;
        }
        EngineProgress p;
        if (!parse_engine_progress(line, &p)) return;
        clock.EngineProgressSaid(p, now());
        progress.timestep = p.timestep;
        progress.energy_db = p.energy_db;
        tell(false);
      },
      quiet));
  tell(true);
  // The count comes from the last progress line and is 0 if the engine printed none.
  result->timesteps = progress.timestep;
  result->engine_seconds = now();
  // Both transformations work on the engine's near-field dumps, so they must follow it. The two
  // names also select the input and log files.
  for (const auto& [step, name] : {std::pair{RunStep::kCutsFarField, kCutsFile},
                                   std::pair{RunStep::kSphereFarField, kSphereFile}}) {
    begin(step);
    ZOLV_RETURN_IF_ERROR(run_program(
        env, processes, "nf2ff", {std::string(name) + ".xml"}, dir,
        "nf2ff_" + std::string(name) + ".log", settings.folder_kept, [](std::string_view) {},
        quiet));
    tell(true);
  }

  begin(RunStep::kResults);

  std::string cut_text, sphere_text;
  ZOLV_RETURN_IF_ERROR(read_result(env, dir, cuts.outfile, &cut_text));
  ZOLV_RETURN_IF_ERROR(read_result(env, dir, sphere.outfile, &sphere_text));
  ZOLV_RETURN_IF_ERROR(go_on());
  // Lets a caller reuse a result without the new frequencies piling up behind the old ones.
  result->band.clear();
  // k serves both as index into freqs and as the frequency's place in the files, which holds
  // because the requests were built from the same sorted list. The texts are loaded once and
  // parsed again for each frequency.
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    FarField cut_field, sphere_field;
    ZOLV_RETURN_IF_ERROR(read_far_field(cut_text, cuts.outfile, &cut_field, k));
    ZOLV_RETURN_IF_ERROR(read_far_field(sphere_text, sphere.outfile, &sphere_field, k));
    SimulatedFarField f;
    f.freq_hz = freqs[k];
    f.theta_deg = cut_field.theta_deg;
    f.h_db = cut_db(cut_field, kHColumn);  // phi 0: the x-z plane, across the width
    f.e_db = cut_db(cut_field, kEColumn);  // phi 90: the y-z plane
    f.h_phase = cut_phase(cut_field, kHColumn);
    f.e_phase = cut_phase(cut_field, kEColumn);
    const PolarCut diagonal = polar_cut(cut_field, kDiagonalColumn);
    f.diagonal_co = diagonal.co;
    f.diagonal_cross = diagonal.cross;
    // The finely sampled cuts supply the field, the sphere's grid the total power it is set
    // against.
    f.directivity_dbi = directivity_dbi(cut_field, sphere_power(sphere_field));
    result->band.push_back(std::move(f));
  }

  ZOLV_RETURN_IF_ERROR(go_on());
  std::string text;
  TimeSignal u, i;
  ZOLV_RETURN_IF_ERROR(read_result(env, dir, std::string(kPortVoltageFile), &text));
  ZOLV_RETURN_IF_ERROR(parse_time_signal(text, &u));
  ZOLV_RETURN_IF_ERROR(read_result(env, dir, std::string(kPortCurrentFile), &text));
  ZOLV_RETURN_IF_ERROR(parse_time_signal(text, &i));
  ZOLV_RETURN_IF_ERROR(go_on());
  const double f0 = model.options.freq_hz;
  std::vector<double> sweep;
  // k = 0, 40 and 80 give 0.8, 1.0 and 1.2 times f0; at 10 GHz that is 8 to 12 GHz in steps of 50
  // MHz.
  for (int k = 0; k <= 80; ++k) sweep.push_back(f0 * (0.8 + 0.4 * k / 80));
  // The guide's width goes in as metres: 22.86 mm becomes 0.02286.
  const auto s11 = port_reflection(u, i, model.a * 1e-3, sweep);
  bool any = false;
  for (size_t k = 0; k < s11.size(); ++k) {
    const double db = 20 * std::log10(std::abs(s11[k]));
    // The worst match is the largest dB value, so -18 replaces -22. NaN and the minus infinity of
    // a zero reflection are skipped, and `any` makes the first finite value overwrite whatever the
    // result held before.
    if (std::isfinite(db) && (!any || db > result->s11_worst_db)) {
      result->s11_worst_db = db;
      result->s11_worst_freq_hz = sweep[k];
      any = true;
    }
  }
  // Signals that are all zero (no excitation reached the port) give 0 / 0.
  if (!any) {
    return Status::Error("the port's signals give no S11 (" + signal_summary(kPortVoltageFile, u) +
                         "; " + signal_summary(kPortCurrentFile, i) + ")");
  }
  const double half = excitation_half_width(model.options);
  // A half-width of 0.2 F gives 40 steps a side, 81 points in all. Rounding absorbs a quotient
  // that falls just short of a whole number.
  const int steps = static_cast<int>(std::lround(half / (kS11Step * f0)));
  result->s11_freq_hz.clear();
  for (int k = -steps; k <= steps; ++k) result->s11_freq_hz.push_back(f0 * (1 + kS11Step * k));
  result->s11 = port_reflection(u, i, model.a * 1e-3, result->s11_freq_hz);
  const auto band_s11 = port_reflection(u, i, model.a * 1e-3, freqs);
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    // band holds one entry per frequency in the order of freqs, so the indices agree. Values that
    // are not finite are stored as they come.
    result->band[k].s11_db = 20 * std::log10(std::abs(band_s11[k]));
  }
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    // Exact comparison works because far_field_frequencies puts freq_hz in the list unchanged.
    if (freqs[k] != f0) continue;
    // This has to follow the loop that fills s11_db, since at_frequency copies that figure as
    // well.
    const SimulatedFarField at_f0 = result->band[k];
    *result = at_frequency(*result, at_f0);
    break;
  }
  result->total_seconds = now();
  tell(true);
  // A stop that arrived during the last step still makes the run an error, although the result is
  // filled.
  return go_on();
}

}  // namespace zolv
