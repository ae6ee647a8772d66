// Principal-plane cuts in the plain-text cut layout that reflector-antenna
// programs read. Each cut is a block:
//   a text line;
//   V_INI V_INC V_NUM C ICOMP ICUT NCOMP: start angle and step (degrees),
//     number of angles, the cut's phi (degrees), field-component code 3
//     (linear co- and cross-polar, Ludwig's third definition), 1 (a polar
//     cut: theta varies at fixed phi) and 2 components;
//   V_NUM lines "Re(co) Im(co) Re(cx) Im(cx)".
// The field is written as a co-polar amplitude with its phase (zero when the
// cut has none; the text line says which), with no cross-polar part unless
// the cut carries one.
#ifndef ZOLV_REPORT_CUT_FILE_H_
#define ZOLV_REPORT_CUT_FILE_H_

#include <complex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/aperture_pattern.h"

namespace zolv {

struct Cut {
  std::string label;             // e.g. "H plane"
  float phi = 0;                 // degrees
  float start = 0;               // degrees
  float step = 0;                // degrees
  std::vector<float> amplitude;  // linear field, relative to the pattern's reference
  // A phase of its own, radians, one an angle (a simulated far field), and
  // what the text line says of it; used when not empty.
  std::vector<double> phase;
  std::string phase_note;
  // The cross-polar field, one an angle, on the amplitude's reference; empty:
  // none.
  std::vector<std::complex<double>> cross;
};

// The cuts of a horn's aperture integral that a dish reads (feed_cuts), at
// `step` degrees, amplitude and phase, and the cross-polar field when
// `with_cross`.
std::vector<Cut> integral_cuts(const AperturePattern& pattern, double step, bool with_cross);

// `title` starts every block's text line.
std::string cut_file(std::string_view title, std::span<const Cut> cuts);

}  // namespace zolv

#endif  // ZOLV_REPORT_CUT_FILE_H_
