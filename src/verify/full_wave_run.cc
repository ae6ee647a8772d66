#include "verify/full_wave_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

#include "verify/engine_process.h"
#include "verify/engine_progress.h"
#include "verify/far_field.h"
#include "verify/model_xml.h"
#include "verify/port_signal.h"

namespace zolv {
namespace {

Status write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) return Status::Error("cannot write " + path);
  return Status();
}

Status read_text(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Error("the engine left no " + path);
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return Status();
}

std::string fmt(const char* format, double a, double b = 0, double c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

// Runs one engine program; its output is kept in `log` beside the model.
Status run_program(const std::string& program, const std::vector<std::string>& args,
                   const std::string& dir, const std::string& log,
                   const std::function<void(std::string_view)>& on_line) {
  std::string path;
  ZOLV_RETURN_IF_ERROR(find_program(program, &path));
  std::ofstream out(dir + "/" + log, std::ios::binary);
  EngineRunResult run;
  ZOLV_RETURN_IF_ERROR(run_engine(
      path, args, dir,
      [&](std::string_view line) {
        out << line << '\n';
        on_line(line);
      },
      &run));
  if (run.interrupted) return Status::Error("interrupted; " + program + " was stopped");
  if (run.exit_code != 0) {
    return Status::Error(program + " failed (exit status " + std::to_string(run.exit_code) +
                         "); its output is in " + log);
  }
  return Status();
}

}  // namespace

Status run_full_wave(const HornModel& model, const RunSettings& settings, const std::string& dir,
                     const std::function<void(std::string_view)>& say, SimulatedHorn* result) {
  const auto start = std::chrono::steady_clock::now();
  ZOLV_RETURN_IF_ERROR(write_text(dir + "/horn.xml", openems_xml(model, settings.end_energy_db)));
  FarFieldRequest cuts;
  for (int k = 0; k <= 180; ++k) cuts.theta_deg.push_back(0.5 * k);
  cuts.phi_deg = {0, 90};
  cuts.outfile = "cuts.h5";
  cuts.threads = settings.threads;
  FarFieldRequest sphere;
  for (int k = 0; k <= 90; ++k) sphere.theta_deg.push_back(2.0 * k);
  for (int k = 0; k <= 30; ++k) sphere.phi_deg.push_back(3.0 * k);
  sphere.outfile = "sphere.h5";
  sphere.threads = settings.threads;
  ZOLV_RETURN_IF_ERROR(write_text(dir + "/cuts.xml", nf2ff_xml(model, cuts)));
  ZOLV_RETURN_IF_ERROR(write_text(dir + "/sphere.xml", nf2ff_xml(model, sphere)));

  // The decay rate over the last minute: a run's decay slows as it goes on.
  std::deque<EngineProgress> recent;
  EngineProgress last;
  const std::string threads = "--numThreads=" + std::to_string(settings.threads);
  ZOLV_RETURN_IF_ERROR(run_program(
      "openEMS", {"horn.xml", "--engine=multithreaded", threads}, dir, "openEMS.log",
      [&](std::string_view line) {
        EngineProgress p;
        if (!parse_engine_progress(line, &p)) return;
        last = p;
        if (p.energy_db < -3) recent.push_back(p);
        while (recent.size() > 1 && p.elapsed_s - recent.front().elapsed_s > 60) {
          recent.pop_front();
        }
        std::string text = fmt("  %6.0f s  time step %7.0f  energy %6.1f dB", p.elapsed_s,
                               static_cast<double>(p.timestep), p.energy_db) +
                           fmt(" (ends at %.0f dB)", settings.end_energy_db);
        const double left =
            recent.empty() ? -1 : remaining_seconds(recent.front(), p, settings.end_energy_db);
        if (left >= 0) text += fmt(", about %.0f s left", left);
        say(text);
      }));
  result->timesteps = last.timestep;
  result->engine_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  say("  far field ...");
  ZOLV_RETURN_IF_ERROR(
      run_program("nf2ff", {"cuts.xml"}, dir, "nf2ff_cuts.log", [](std::string_view) {}));
  ZOLV_RETURN_IF_ERROR(
      run_program("nf2ff", {"sphere.xml"}, dir, "nf2ff_sphere.log", [](std::string_view) {}));

  FarField cut_field, sphere_field;
  ZOLV_RETURN_IF_ERROR(read_far_field(dir + "/cuts.h5", &cut_field));
  ZOLV_RETURN_IF_ERROR(read_far_field(dir + "/sphere.h5", &sphere_field));
  result->theta_deg = cut_field.theta_deg;
  result->h_db = cut_db(cut_field, 0);  // phi 0: the x-z plane, across the width
  result->e_db = cut_db(cut_field, 1);  // phi 90: the y-z plane
  result->h_phase = cut_phase(cut_field, 0);
  result->e_phase = cut_phase(cut_field, 1);
  result->directivity_dbi = quarter_directivity_dbi(sphere_field);

  std::string text;
  TimeSignal u, i;
  ZOLV_RETURN_IF_ERROR(read_text(dir + "/" + std::string(kPortVoltageFile), &text));
  ZOLV_RETURN_IF_ERROR(parse_time_signal(text, &u));
  ZOLV_RETURN_IF_ERROR(read_text(dir + "/" + std::string(kPortCurrentFile), &text));
  ZOLV_RETURN_IF_ERROR(parse_time_signal(text, &i));
  const double f0 = model.options.freq_hz;
  std::vector<double> freqs;
  for (int k = 0; k <= 80; ++k) freqs.push_back(f0 * (0.8 + 0.4 * k / 80));
  const auto s11 = port_reflection(u, i, model.a * 1e-3, freqs);
  result->s11_db = 20 * std::log10(std::abs(s11[40]));
  result->s11_worst_db = -1e300;
  for (size_t k = 0; k < s11.size(); ++k) {
    const double db = 20 * std::log10(std::abs(s11[k]));
    if (db > result->s11_worst_db) {
      result->s11_worst_db = db;
      result->s11_worst_freq_hz = freqs[k];
    }
  }
  result->total_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return Status();
}

}  // namespace zolv
