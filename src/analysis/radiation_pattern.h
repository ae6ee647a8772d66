// The predicted H- and E-plane patterns of one designed horn: the edge taper
// Er that the analysis reports for an angle, at every angle of a grid. Each
// level comes from further_angle itself, so a level read off the pattern is
// the very value the analysis prints for that angle.
#ifndef ZOLV_ANALYSIS_RADIATION_PATTERN_H_
#define ZOLV_ANALYSIS_RADIATION_PATTERN_H_

#include <optional>
#include <vector>

#include "base/plane.h"
#include "design/horn_design.h"
#include "tables/pattern_tables.h"

namespace zolv {

struct PatternPoint {
  float degrees = 0;
  std::optional<float> level;  // Er, dB; none where the logarithm has no value
};

struct PlanePattern {
  Plane plane = Plane::kH;
  float s = 0;       // phase error of the plane
  float side = 0;    // aperture side, cm
  float widest = 0;  // last angle on the tables, degrees
  std::vector<PatternPoint> points;
};

struct RadiationPattern {
  PlanePattern h;
  PlanePattern e;
};

// The widest angle, degrees, at which u = side / wl * sin(angle) stays within
// the last column of the pattern tables (u = 3.8); 90 when no angle leaves it.
float widest_tabulated_angle(float side, float wl);

// Levels at 0, step, 2 step, ... (each angle i * step rounded to float) up to
// the widest tabulated angle. Precondition: step > 0.
PlanePattern plane_pattern(const PatternTable& table, Plane plane, float s, float side, float wl,
                           float step);

// Both planes of `horn`, a horn of the run of `setup` as the analysis takes it
// (see stored_horn).
RadiationPattern radiation_pattern(const DesignSetup& setup, const HornRecord& horn, float step);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_RADIATION_PATTERN_H_
