/*
 * Turns sampled port voltage and current into a TE10 port's complex reflection. Text is parsed
 * into parallel arrays of times and values, and port_reflection then evaluates both spectra at
 * each frequency and separates the two travelling waves. Unusable text gives an error Status, a
 * frequency without propagation gives NaN.
 */
#include "verify/port_signal.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "tables/waveguides.h"

namespace zolv {
namespace {

constexpr double kFreeSpaceImpedance = 376.730313668;

}  // namespace

Status parse_time_signal(std::string_view text, TimeSignal* signal) {
  signal->t.clear();
  signal->v.clear();
  size_t pos = 0;
  int line_no = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_no;
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '%') continue;
    char* rest = nullptr;
    const double t = std::strtod(line.c_str(), &rest);
    char* after = nullptr;
    const double v = std::strtod(rest, &after);
    // strtod leaves its end pointer at the start when it finds no number, so a lone "5" fails on
    // `after == rest`. Further columns are ignored.
    if (rest == line.c_str() || after == rest || !std::isfinite(t) || !std::isfinite(v)) {
      return Status::Error("port signal line " + std::to_string(line_no) + " is not 'time value'");
    }
    signal->t.push_back(t);
    signal->v.push_back(v);
  }
  if (signal->t.size() < 2) return Status::Error("port signal holds no samples");
  return Status();
}

std::complex<double> spectrum_at(const TimeSignal& signal, double freq_hz) {
  std::complex<double> sum = 0;
  const double w = 2 * std::numbers::pi * freq_hz;
  for (size_t k = 0; k < signal.t.size(); ++k) {
    // Each sample uses its own time, so an offset between the voltage and current grids is
    // accounted for in the phase.
    sum += signal.v[k] * std::polar(1.0, -w * signal.t[k]);
  }
  return sum;
}

double te10_wave_impedance(double a_m, double freq_hz) {
  const double kc = std::numbers::pi / a_m;
  const double k = 2 * std::numbers::pi * freq_hz / kLightMetresPerSecond;
  if (k <= kc) return std::numeric_limits<double>::quiet_NaN();
  return k * kFreeSpaceImpedance / std::sqrt(k * k - kc * kc);
}

std::vector<std::complex<double>> port_reflection(const TimeSignal& voltage,
                                                  const TimeSignal& current, double a_m,
                                                  const std::vector<double>& freq_hz) {
  std::vector<std::complex<double>> s11;
  for (double f : freq_hz) {
    const double zl = te10_wave_impedance(a_m, f);
    if (std::isnan(zl)) {
      // The placeholder keeps s11 aligned index by index with freq_hz.
      s11.emplace_back(std::numeric_limits<double>::quiet_NaN(), 0);
      continue;
    }
    const std::complex<double> u = spectrum_at(voltage, f), i = spectrum_at(current, f);
    // u is incident plus reflected, zl * i their difference: 1.3 and 0.7 give 0.6 / 2.0 = 0.3.
    s11.push_back((u - zl * i) / (u + zl * i));
  }
  return s11;
}

}  // namespace zolv
