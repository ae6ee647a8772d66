// The nine values kept for one designed horn, first plane first: one line of
// the horn list. The spillover level is not kept.
#ifndef ZOLV_DESIGN_HORN_RECORD_H_
#define ZOLV_DESIGN_HORN_RECORD_H_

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

}  // namespace zolv

#endif  // ZOLV_DESIGN_HORN_RECORD_H_
