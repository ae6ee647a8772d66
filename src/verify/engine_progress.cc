#include "verify/engine_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "tables/waveguides.h"
#include "verify/horn_model.h"

namespace zolv {
namespace {

// Measured on two cores: 95 to 135 M cell updates a second, the larger
// models the faster.
constexpr double kCellsPerSecond = 100e6;
// Transits of the model until the energy is 50 dB down: about 2 for the
// S = 0.2 horn of the WR90 example, 3.6 for its longer S = 0.5 horn.
constexpr double kTransits = 4;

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

}  // namespace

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
  return true;
}

double remaining_seconds(const EngineProgress& decay_start, const EngineProgress& now,
                         double end_db) {
  const double dt = now.elapsed_s - decay_start.elapsed_s;
  const double fall = decay_start.energy_db - now.energy_db;
  if (dt <= 0 || fall <= 0) return -1;
  return std::max(0.0, (now.energy_db - end_db) / (fall / dt));
}

double estimated_engine_seconds(const HornModel& model) {
  const double dx = min_step(model.lines[0]), dy = min_step(model.lines[1]),
               dz = min_step(model.lines[2]);
  const double dt =
      1e-3 / (kLightMetresPerSecond * std::sqrt(1 / (dx * dx) + 1 / (dy * dy) + 1 / (dz * dz)));
  const double fc = excitation_half_width(model.options);
  const double span = (model.lines[2].back() - model.lines[2].front()) * 1e-3;
  const double duration = 9 / (std::numbers::pi * fc) + kTransits * span / kLightMetresPerSecond;
  return duration / dt * cell_count(model) / kCellsPerSecond;
}

}  // namespace zolv
