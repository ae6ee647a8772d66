// Principal-plane cuts in the plain-text cut layout that reflector-antenna
// programs read. Each cut is a block:
//   a text line;
//   V_INI V_INC V_NUM C ICOMP ICUT NCOMP: start angle and step (degrees),
//     number of angles, the cut's phi (degrees), field-component code 3
//     (linear co- and cross-polar, Ludwig's third definition), 1 (a polar
//     cut: theta varies at fixed phi) and 2 components;
//   V_NUM lines "Re(co) Im(co) Re(cx) Im(cx)".
// The horn's field is written as a co-polar amplitude, with no cross-polar
// part unless the cut carries one: of phase zero (the tables give amplitudes only), or with the
// phase of a spherical wave about the plane's phase centre; the text line says which.
#ifndef ZOLV_REPORT_CUT_FILE_H_
#define ZOLV_REPORT_CUT_FILE_H_

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/radiation_pattern.h"

namespace zolv {

struct Cut {
  std::string label;             // e.g. "H plane"
  float phi = 0;                 // degrees
  float start = 0;               // degrees
  float step = 0;                // degrees
  std::vector<float> amplitude;  // linear field, relative to the pattern's reference
  // Phase about this phase centre, cm behind the aperture, at wavelength wl
  // (cm); none: phase zero.
  std::optional<float> centre_cm;
  float wl = 0;
  // A phase of its own, radians, one an angle (a simulated far field), and
  // what the text line says of it; used when not empty.
  std::vector<double> phase;
  std::string phase_note;
  // The cross-polar field, one an angle, on the amplitude's reference; empty:
  // none.
  std::vector<std::complex<double>> cross;
};

// The cut of one plane of a pattern: phi 0 for the H plane, 90 for the E
// plane; an angle whose level has no value has amplitude 0.
Cut principal_cut(const PlanePattern& plane, float step);

// principal_cut with the phase of a spherical wave about a phase centre
// centre_cm behind the aperture, referred to the aperture centre and zero on
// the axis: k centre_cm (1 - cos theta), k = 2 pi / wl. Moving the feed
// centre_cm towards the dish (the field times exp(j k d cos theta)) makes it
// flat.
Cut phased_cut(const PlanePattern& plane, float step, float centre_cm, float wl);

// `title` starts every block's text line.
std::string cut_file(std::string_view title, std::span<const Cut> cuts);

}  // namespace zolv

#endif  // ZOLV_REPORT_CUT_FILE_H_
