// The nine values kept for one designed horn, first plane first: one line of
// the horn list. The spillover level is not kept. Which plane is first (H or
// E) belongs to the run; plane_of turns the order into H and E.
#ifndef ZOLV_DESIGN_HORN_RECORD_H_
#define ZOLV_DESIGN_HORN_RECORD_H_

#include "base/plane.h"

namespace zolv {

struct HornRecord {
  float s1 = 0;      // phase-error parameter of the first plane, wavelengths
  float d1 = 0;      // aperture side of the first plane, cm
  float alpha1 = 0;  // flare half-angle of the first plane, degrees
  float r1 = 0;      // slant length of the first plane, cm
  float s2 = 0;
  float d2 = 0;
  float alpha2 = 0;
  float r2 = 0;
  float g = 0;  // gain, dB
};

// The four values of one plane of a horn.
struct PlaneValues {
  float s, side, alpha, slant;
};

// Plane `which` of `horn`, designed with `first` as its first plane.
inline PlaneValues plane_of(const HornRecord& horn, Plane first, Plane which) {
  if (which == first) return {horn.s1, horn.d1, horn.alpha1, horn.r1};
  return {horn.s2, horn.d2, horn.alpha2, horn.r2};
}

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_RECORD_H_
