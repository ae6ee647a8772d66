// Principal-plane cuts in the plain-text cut layout that reflector-antenna
// programs read. Each cut is a block:
//   a text line;
//   V_INI V_INC V_NUM C ICOMP ICUT NCOMP: start angle and step (degrees),
//     number of angles, the cut's phi (degrees), field-component code 3
//     (linear co- and cross-polar, Ludwig's third definition), 1 (a polar
//     cut: theta varies at fixed phi) and 2 components;
//   V_NUM lines "Re(co) Im(co) Re(cx) Im(cx)".
// The horn's field is written as a real co-polar amplitude (phase zero) with
// no cross-polar part; the text line says so.
#ifndef ZOLV_REPORT_CUT_FILE_H_
#define ZOLV_REPORT_CUT_FILE_H_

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
};

// The cut of one plane of a pattern: phi 0 for the H plane, 90 for the E
// plane; an angle whose level has no value has amplitude 0.
Cut principal_cut(const PlanePattern& plane, float step);

// `title` starts every block's text line.
std::string cut_file(std::string_view title, std::span<const Cut> cuts);

}  // namespace zolv

#endif  // ZOLV_REPORT_CUT_FILE_H_
