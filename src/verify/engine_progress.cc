#include "verify/engine_progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "tables/waveguides.h"
#include "verify/horn_model.h"

namespace zolv {
namespace {

// A time step costs a fixed time, where the threads wait for each other, and
// a time for each cell; before the first step the engine builds its
// operator, a time for each cell. Fitted (tests/reference/engine_fit.py) on
// each thread count apart, on runs of 0.31 M, 0.91 M, 1.72 M and 6.17 M cells
// for a fixed number of steps on five free cores of a machine loaded 2 to 7
// (doc/convergence.md, "Threads"): within 7 % of every step time but the
// smallest model's on one thread, 14 and 17 % faster, and one of two runs of
// the largest on four, 26 % slower than the other; the set-up within 5 % of
// the largest model's, above that of the smaller. Beyond kMaxEngineThreads,
// as many as that: more were not faster.
struct EngineSpeed {
  double step_seconds, cells_per_second, setup_seconds_per_cell;
};
constexpr std::array<EngineSpeed, kMaxEngineThreads> kEngineSpeeds = {{
    {0.15e-3, 174e6, 2.7e-6},
    {1.0e-3, 319e6, 1.9e-6},
    {1.3e-3, 464e6, 1.6e-6},
    {1.55e-3, 600e6, 1.4e-6},
}};

// Until the energy is 50 dB down: a share of the pulse, whose length as the
// engine counts it holds its Gaussian's empty tails, then transits of the
// model and a long horn's ringing. Fitted on five map horns run to just past
// -50 dB (doc/convergence.md, "End criterion"), within 10 % of each. Once
// the pulse has gone the energy falls by about as many dB each step: the
// transits and the ringing in proportion to the decay asked put the same
// horns' steps to just past -40 and -30 dB within 9 % of their runs (a power
// of 1.00 fits them best).
constexpr double kPulseShare = 0.75;
constexpr double kRunTransits = 2.25;
constexpr double kPlannedEndDb = -50;
// How far the time of a run's planned steps is known, either way.
constexpr double kStepsKnownTo = 0.2;
// A long horn rings beyond those transits: its energy stays until the pulse
// has crossed it, and its reflections die slowly. In the thirteen runs of the
// map (WR90, lambda/30) the steps beyond the transits' plan grew as the
// horn's length to the power 1.5: 0.48 periods times (L / lambda)^1.5, from
// 1.6 to 5.3 steps a millimetre of horn for L from 15 to 98 cm; short horns
// have none to speak of.
constexpr double kRingingPeriods = 0.48;
constexpr double kRingingPower = 1.5;
// The near-field transformation sums over every face cell for every
// direction and frequency, once for each mirror image. nf2ff of
// openEMS 0.0.35 on two cores: the lambda/12 model of the S = 0.2 WR90
// example (8110 face cells, one frequency) ran at about 10.5 M terms a
// second, but the models a check runs, 0.5 M to 12 M cells (eleven runs of
// three horns at lambda/28 to lambda/40, alone on the machine), took from
// 0.35 to 0.59 of the time that rate gives, a median of 0.42: 25 M terms a
// second. With the sphere sampled as the pattern needs, six runs of 0.9 M to
// 11.85 M cells on two threads of a shared machine (doc/convergence.md,
// "Estimates") summed at 31 to 45 M terms a second. It keeps every thread
// busy: the 6.17 M-cell model's sphere took 31, 15.8 and 8.3 s on one, two
// and four threads, its cuts 9.2, 4.7 and 2.5 s.
constexpr double kFarFieldTermsPerThreadSecond = 17.5e6;
constexpr double kFarFieldStartSeconds = 0.1;

// The number after `key` in `line`, skipping blanks; false when absent.
bool number_after(std::string_view line, std::string_view key, double* value) {
  const size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  const std::string rest(line.substr(at + key.size()));
  const char* begin = rest.c_str();
  while (*begin == ' ' || *begin == '~' || *begin == '(') ++begin;
  // The engine writes "(- 0.00dB)" with a blank after the sign.
  std::string digits;
  if (*begin == '-' || *begin == '+') {
    digits += *begin++;
    while (*begin == ' ') ++begin;
  }
  digits += begin;
  char* end = nullptr;
  *value = std::strtod(digits.c_str(), &end);
  return end != digits.c_str() && std::isfinite(*value);
}

double min_step(const std::vector<double>& lines) {
  double m = 1e300;
  for (size_t k = 0; k + 1 < lines.size(); ++k) m = std::min(m, lines[k + 1] - lines[k]);
  return m;
}

// The engine's clock: "12s", "1m02s", "2h03m04s".
bool parse_clock(std::string_view text, double* seconds) {
  const size_t end = text.find(']');
  if (end == std::string_view::npos) return false;
  const std::string clock(text.substr(0, end));
  const char* p = clock.c_str();
  while (*p == ' ') ++p;
  double total = 0;
  bool any = false;
  while (*p != '\0') {
    char* unit = nullptr;
    const double v = std::strtod(p, &unit);
    if (unit == p) return false;
    const double scale = *unit == 'h' ? 3600 : *unit == 'm' ? 60 : *unit == 's' ? 1 : 0;
    if (scale == 0) return false;
    total += v * scale;
    any = true;
    p = unit + 1;
  }
  *seconds = total;
  return any;
}

// Mesh cells of `lines` within [lo, hi].
double cells_within(const std::vector<double>& lines, double lo, double hi) {
  constexpr double kSlack = 1e-6;  // mm
  double n = 0;
  for (double v : lines) n += v >= lo - kSlack && v <= hi + kSlack ? 1 : 0;
  return std::max(0.0, n - 1);
}

const EngineSpeed& engine_speed(int threads) {
  return kEngineSpeeds[static_cast<std::size_t>(std::clamp(threads, 1, kMaxEngineThreads) - 1)];
}

double timesteps_for(const HornModel& model, const EngineSetup& setup, double transits,
                     double end_db) {
  const double dx = min_step(model.lines[0]), dy = min_step(model.lines[1]),
               dz = min_step(model.lines[2]);
  const double dt = setup.timestep_s > 0
                        ? setup.timestep_s
                        : 1e-3 / (kLightMetresPerSecond *
                                  std::sqrt(1 / (dx * dx) + 1 / (dy * dy) + 1 / (dz * dz)));
  const double pulse = setup.excitation_steps > 0
                           ? static_cast<double>(setup.excitation_steps)
                           : 9 / (std::numbers::pi * excitation_half_width(model.options)) / dt;
  const double span = (model.lines[2].back() - model.lines[2].front()) * 1e-3;
  const double length_wl = model.horn.flare_length * 10 / model.wavelength;
  const double ringing =
      kRingingPeriods * std::pow(length_wl, kRingingPower) / model.options.freq_hz;
  const double decay = std::max(end_db / kPlannedEndDb, 0.0);
  return kPulseShare * pulse +
         decay * (transits * span / kLightMetresPerSecond / dt + ringing / dt);
}

}  // namespace

bool parse_engine_setup(std::string_view line, EngineSetup* setup) {
  double v = 0;
  if (line.starts_with("FDTD timestep is:") && number_after(line, "is:", &v) && v > 0) {
    setup->timestep_s = v;
    return true;
  }
  if (line.starts_with("Excitation signal length is:") && number_after(line, "is:", &v) && v > 0) {
    setup->excitation_steps = static_cast<long>(v);
    return true;
  }
  return false;
}

bool parse_engine_progress(std::string_view line, EngineProgress* progress) {
  double elapsed = 0, step = 0, energy = 0;
  if (!line.starts_with("[@") || !parse_clock(line.substr(2), &elapsed) ||
      !number_after(line, "Timestep:", &step)) {
    return false;
  }
  const size_t e = line.find("Energy:");
  if (e == std::string_view::npos) return false;
  if (!number_after(line.substr(e), "(", &energy)) return false;
  progress->elapsed_s = elapsed;
  progress->timestep = static_cast<long>(step);
  progress->energy_db = energy;
  // "(1.358e-02 s/TS)"
  double per_step = 0;
  const size_t speed = line.find("Speed:");
  progress->seconds_per_step = speed != std::string_view::npos &&
                                       number_after(line.substr(speed), "(", &per_step) &&
                                       per_step > 0
                                   ? per_step
                                   : 0;
  return true;
}

int engine_threads(int cpus) { return std::clamp(cpus, 1, kMaxEngineThreads); }

double planned_timesteps(const HornModel& model, double end_db, const EngineSetup& setup) {
  return timesteps_for(model, setup, kRunTransits, end_db);
}

double estimated_engine_seconds(const HornModel& model, int threads, double end_db) {
  const double cells = cell_count(model);
  const EngineSpeed& speed = engine_speed(threads);
  const double stepping =
      planned_timesteps(model, end_db) * (speed.step_seconds + cells / speed.cells_per_second);
  // The engine stops at its first test past the time of its steps, and never
  // before its first test. That time is known to kStepsKnownTo either way, so
  // the stop is the mean over that spread: a long run's comes to half a test
  // past it, as the estimate took before, which said 37 % too much of a run
  // that stopped at its first test (doc/convergence.md, "Threads").
  constexpr int kSpread = 64;
  double stop = 0;
  for (int k = 0; k < kSpread; ++k) {
    const double t = stepping * (kStepsKnownTo * (2 * (k + 0.5) / kSpread - 1) + 1);
    stop += kEngineTestSeconds * std::max(std::ceil(t / kEngineTestSeconds), 1.0);
  }
  return speed.setup_seconds_per_cell * cells + stop / kSpread;
}

double near_field_face_cells(const HornModel& model) {
  const MetalBox& box = model.near_field;
  std::array<double, 3> n{};
  for (size_t k = 0; k < 3; ++k) n[k] = cells_within(model.lines[k], box.lo[k], box.hi[k]);
  const std::array<double, 3> face = {n[1] * n[2], n[0] * n[2], n[0] * n[1]};
  double cells = 0;
  for (const auto& [axis, upper] : recorded_faces(model)) cells += face[static_cast<size_t>(axis)];
  return cells;
}

double estimated_far_field_seconds(const HornModel& model, std::size_t directions, int threads) {
  const double mirrored = mirror_images(model.options.symmetry);
  const double terms = near_field_face_cells(model) * mirrored * static_cast<double>(directions) *
                       static_cast<double>(far_field_frequencies(model.options).size());
  return kFarFieldStartSeconds + terms / (kFarFieldTermsPerThreadSecond * std::max(threads, 1));
}

}  // namespace zolv
