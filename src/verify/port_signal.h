// The port's time signals as the engine writes them (text: '%' comment lines,
// then time in s and value per line) and the reflection they give: the
// voltage and current of the TE10 mode split into incident and reflected
// waves with the mode's wave impedance.
#ifndef ZOLV_VERIFY_PORT_SIGNAL_H_
#define ZOLV_VERIFY_PORT_SIGNAL_H_

#include <complex>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace zolv {

struct TimeSignal {
  std::vector<double> t;  // s
  std::vector<double> v;
};

Status parse_time_signal(std::string_view text, TimeSignal* signal);

// Fourier transform of the signal at `freq_hz` (the common factor dropped).
std::complex<double> spectrum_at(const TimeSignal& signal, double freq_hz);

// The TE10 wave impedance, ohm, of a guide of inner width `a_m` at `freq_hz`:
// the ratio of the mode's transverse E and H, to which S11 is referred; NaN
// at or below cut-off.
double te10_wave_impedance(double a_m, double freq_hz);

// S11 at each frequency of a TE10 port in a guide of inner width `a_m`.
// Frequencies at or below cut-off give NaN.
std::vector<std::complex<double>> port_reflection(const TimeSignal& voltage,
                                                  const TimeSignal& current, double a_m,
                                                  const std::vector<double>& freq_hz);

}  // namespace zolv

#endif  // ZOLV_VERIFY_PORT_SIGNAL_H_
