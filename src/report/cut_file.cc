/*
 * Turns pattern planes into cuts and writes cuts as text blocks. principal_cut converts levels in
 * dB to linear amplitudes, phased_cut adds a phase centre and a wavelength to that, and cut_file
 * works out the phase as it writes the complex field.
 */
#include "report/cut_file.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/shortest_text.h"
#include "base/to_float.h"

namespace zolv {
namespace {

// Eight significant digits: 0.5 becomes "5.0000000E-01". The longest double in this form fits well
// inside the buffer.
std::string e_format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7E", v);
  return buf;
}

}  // namespace

// The cut keeps a start and a step but no angles, so the points must be evenly spaced by step. A
// level of -20 dB gives amplitude 0.1.
Cut principal_cut(const PlanePattern& plane, float step) {
  Cut c;
  c.label = plane.plane == Plane::kH ? "H plane" : "E plane";
  c.phi = plane.plane == Plane::kH ? 0.0f : 90.0f;
  c.start = plane.points.empty() ? 0.0f : plane.points.front().degrees;
  c.step = step;
  for (const PatternPoint& p : plane.points) {
    c.amplitude.push_back(p.level ? to_float(std::pow(10.0, *p.level / 20.0)) : 0.0f);
  }
  return c;
}

// The phase itself is computed in cut_file, which divides by wl, so wl must not be zero.
Cut phased_cut(const PlanePattern& plane, float step, float centre_cm, float wl) {
  Cut c = principal_cut(plane, step);
  c.centre_cm = centre_cm;
  c.wl = wl;
  return c;
}

// A cut's own phase wins over a phase centre, and with neither the phase is zero. The text line
// and the field loop test in the same order, so the text matches the numbers. A phase that is not
// empty needs an entry for each amplitude.
std::string cut_file(std::string_view title, std::span<const Cut> cuts) {
  std::string out;
  for (const Cut& c : cuts) {
    if (!c.phase.empty()) {
      out += std::string(title) + ", " + c.label + " cut; " + c.phase_note + "\n";
    } else if (c.centre_cm) {
      out += std::string(title) + ", " + c.label +
             " cut; phase of a spherical wave about the phase centre " +
             shortest_text(*c.centre_cm) +
             " cm behind the aperture, referred to the aperture centre\n";
    } else {
      out += std::string(title) + ", " + c.label +
             " cut; phase taken as zero: the tables give amplitudes only\n";
    }
    out += e_format(c.start) + " " + e_format(c.step) + " " + std::to_string(c.amplitude.size()) +
           " " + e_format(c.phi) + " 3 1 2\n";
    for (std::size_t i = 0; i < c.amplitude.size(); ++i) {
      const double a = c.amplitude[i];
      double re = a;
      double im = 0;
      if (!c.phase.empty()) {
        re = a * std::cos(c.phase[i]);
        im = a * std::sin(c.phase[i]);
      } else if (c.centre_cm) {
        const double theta = (c.start + static_cast<double>(c.step) * static_cast<double>(i)) *
                             std::numbers::pi / 180;
        // With the centre 2 cm behind, wl 3 cm and theta 60 degrees this is 2 pi / 3 * 2 * 0.5 =
        // 2.094 rad, so an amplitude of 1 is written as about -0.5 and 0.866.
        const double phase = 2 * std::numbers::pi / c.wl * *c.centre_cm * (1 - std::cos(theta));
        re = a * std::cos(phase);
        im = a * std::sin(phase);
      }
      // A cross-polar list shorter than the amplitudes is filled up with zeros.
      const std::complex<double> cross = i < c.cross.size() ? c.cross[i] : 0.0;
      out += e_format(re) + " " + e_format(im) + " " + e_format(cross.real()) + " " +
             e_format(cross.imag()) + "\n";
    }
  }
  return out;
}

}  // namespace zolv
