// The design of one horn that meets the wanted edge taper exactly, as the
// program's own analysis sees it: for the first plane's S, the aperture of
// each plane is solved so that the level further_angle gives at that plane's
// design angle (the table pattern with the obliquity factor) is the taper, on
// the main lobe. The modified angle of the ordinary design stands in for this
// and misses by up to two decibels at wide angles.
//
// The first plane keeps S and solves its side; its flare fixes the axial
// length. The second plane's S then follows from its side and that length
// (second_plane_s), and its side is solved with S moving along. Only the
// tabulated range counts: u up to the last column at the design angle, each
// plane's S up to the last row.
#ifndef ZOLV_ANALYSIS_EXACT_DESIGN_H_
#define ZOLV_ANALYSIS_EXACT_DESIGN_H_

#include <optional>
#include <string>

#include "design/design_setup.h"
#include "design/horn_design.h"

namespace zolv {

// Why a plane has no exact aperture.
enum class ExactMiss {
  kNone,
  kBelowOnAxis,      // already below the taper at the smallest aperture
  kBeyondTables,     // above the taper wherever u and S stay on the tables
  kUnderGuide,       // the aperture that meets it is smaller than the guide
  kNoFiniteFormula,  // the geometry has no finite value
};

struct ExactDesign {
  std::optional<HornDesign> design;  // none: see miss
  ExactMiss miss = ExactMiss::kNone;
  Plane miss_plane = Plane::kE;  // the plane that has no aperture
  float side = 0;                // cm, with kUnderGuide: the aperture that meets the taper
};

// Largest difference between the level at a design angle and the wanted
// taper that the solution leaves, dB (the tables' parabolas jump by less).
inline constexpr double kExactToleranceDb = 0.001;

// The exact design for first-plane phase error s1 in the run of `setup`.
ExactDesign exact_design(const DesignSetup& setup, float s1);

// What a miss means for the user, e.g. "no E-plane aperture reaches -10 dB at
// 64 deg within the pattern tables (u up to 3.8, S up to 1)".
std::string exact_miss_text(const DesignSetup& setup, const ExactDesign& d);

// The level, dB, that a plane of phase error s and side `side` (cm) has at
// `degrees` in the analysis; none where it has no value.
std::optional<float> level_at(const DesignSetup& setup, Plane plane, float s, float side,
                              float degrees);

// The design angle of a plane, degrees: the H- or E-plane angle of the run.
float design_angle(const DesignSetup& setup, Plane plane);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_EXACT_DESIGN_H_
