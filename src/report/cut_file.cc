/*
 * Turns pattern cuts into plain cut text and builds such cuts from an aperture integral.
 * integral_cuts splits each complex co-polar value into amplitude and phase, and cut_file joins
 * them again into real and imaginary parts when it writes the rows. An empty phase or cross list
 * stands for zeros.
 */
#include "report/cut_file.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/shortest_text.h"

namespace zolv {
namespace {

std::string e_format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7E", v);
  return buf;
}

}  // namespace

std::string cut_file(std::string_view title, std::span<const Cut> cuts) {
  std::string out;
  for (const Cut& c : cuts) {
    if (!c.phase.empty()) {
      out += std::string(title) + ", " + c.label + " cut; " + c.phase_note + "\n";
    } else {
      out += std::string(title) + ", " + c.label +
             " cut; phase taken as zero: the tables give amplitudes only\n";
    }
    out += e_format(c.start) + " " + e_format(c.step) + " " + std::to_string(c.amplitude.size()) +
           " " + e_format(c.phi) + " 3 1 2\n";
    // The amplitude list sets the number of rows. A phase that is not empty is read at the same
    // index, so it needs at least as many entries; a cross list may be shorter, and rows past its
    // end get 0.
    for (std::size_t i = 0; i < c.amplitude.size(); ++i) {
      const double a = c.amplitude[i];
      double re = a;
      double im = 0;
      if (!c.phase.empty()) {
        re = a * std::cos(c.phase[i]);
        im = a * std::sin(c.phase[i]);
      }
      const std::complex<double> cross = i < c.cross.size() ? c.cross[i] : 0.0;
      out += e_format(re) + " " + e_format(im) + " " + e_format(cross.real()) + " " +
             e_format(cross.imag()) + "\n";
    }
  }
  return out;
}

std::vector<Cut> integral_cuts(const AperturePattern& pattern, double step, bool with_cross) {
  std::vector<Cut> cuts;
  for (const PatternCut& p : feed_cuts(pattern, step)) {
    Cut c;
    c.phi = static_cast<float>(p.phi_deg);
    // The plane names rest on exact angles: a cut at phi 45 is labelled just "phi 45".
    c.label = "phi " + shortest_text(c.phi) +
              (p.phi_deg == 0    ? " (H plane)"
               : p.phi_deg == 90 ? " (E plane)"
                                 : "");
    c.start = 0;
    c.step = static_cast<float>(step);
    for (const std::complex<double>& v : p.co) {
      c.amplitude.push_back(static_cast<float>(std::abs(v)));
      c.phase.push_back(std::arg(v));
    }
    // The cross-polar field on the co-polar's reference (1 on the axis).
    if (with_cross) c.cross = p.cross;
    c.phase_note =
        "the radiation integral of the aperture field (true flare phase, Huygens element), "
        "phase referred to the aperture centre";
    cuts.push_back(std::move(c));
  }
  return cuts;
}

}  // namespace zolv
