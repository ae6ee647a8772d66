// What every design of a run rests on: the wavelength, the edge amplitude,
// the modified angles (widened by the obliquity factor of the radiated
// field), the plane order, the pattern tables in plane order, and the two
// aperture curves. Computed once after the start-up dialogue.
#ifndef ZOLV_DESIGN_DESIGN_SETUP_H_
#define ZOLV_DESIGN_DESIGN_SETUP_H_

#include <array>
#include <cstddef>
#include <optional>

#include "base/plane.h"
#include "tables/pattern_tables.h"

namespace zolv {

// The answers of the start-up dialogue.
struct DesignInputs {
  float et = 0;   // wanted edge taper, dB
  float thd = 0;  // H-plane angle of that taper, degrees
  float ted = 0;  // E-plane angle, degrees
  float f = 0;    // frequency, GHz
  float a = 0;    // waveguide width, cm
  float b = 0;    // waveguide height, cm
};

// The plane with the smaller modified angle designs first; E on equality.
inline Plane first_plane(float thdm, float tedm) { return thdm < tedm ? Plane::kH : Plane::kE; }

// A modified angle and the obliquity loss behind it.
struct ModifiedAngle {
  float loss = 0;              // -20 log10((1 + cos angle) / 2), dB
  std::optional<float> angle;  // radians
};

// `degrees` widened for the edge taper `et`; no angle when the formula has no
// finite value (et = 0, 1 + cos = 0, et + loss < 0).
ModifiedAngle modified_angle(float et, float degrees);

// Whether a horn from the tables can give the taper et (dB) at `degrees`:
// the angle widened for the obliquity factor stays below 90 degrees.
bool widened_below_right_angle(float et, float degrees);

struct DesignSetup {
  DesignInputs in;
  float wl = 0;     // wavelength, cm, with the dialogue's c = 30 cm/ns
  float etamp = 0;  // linear edge amplitude 10^(-ET/20)
  ModifiedAngle h;  // THDM in h.angle, which has a value
  ModifiedAngle e;  // TEDM in e.angle, which has a value
  Plane first = Plane::kE;
  float thm1 = 0;                                     // modified angle of the first plane, rad
  float thm2 = 0;                                     // modified angle of the second plane, rad
  std::array<const PatternTable*, 2> plane_tables{};  // first plane, second plane

  float thdm() const { return *h.angle; }
  float tedm() const { return *e.angle; }
  Plane second() const { return other(first); }
  // Waveguide side from which a plane flares: a for H, b for E.
  float guide_side(Plane p) const { return p == Plane::kH ? in.a : in.b; }
};

// None when either angle has no modified angle (see modified_angle).
std::optional<DesignSetup> prepare_design(const DesignInputs& in);

// `setup` at frequency `f` (GHz): the same taper, angles and planes, its
// wavelength that of `f`. A built horn keeps its sides and flares at every
// frequency; only its phase errors and its sides in wavelengths move.
DesignSetup setup_at_frequency(const DesignSetup& setup, float f);

// RAD * angle as a float: the modified angles as the reports show them.
float to_degrees(float radians);

// (phase-error value, normalised aperture u) pairs of one plane.
template <std::size_t N>
struct ApertureCurve {
  std::array<float, N> s{};
  std::array<float, N> u{};
};
// One pair per pattern row of the second plane.
using SecondPlaneCurve = ApertureCurve<kPatternRows>;
// One pair per S = 0.1, 0.2, ..., 1.0 of the first series.
inline constexpr int kFirstSeriesPoints = 10;
using FirstPlaneCurve = ApertureCurve<kFirstSeriesPoints>;

// u at which `row` of a pattern table falls to the edge amplitude; none when
// the edge amplitude lies so far beyond the row that the lookup overflows.
std::optional<float> edge_u(const PatternTable& table, int row, float etamp);

// None when a row gives no u (see edge_u): no design can use such a curve.
std::optional<SecondPlaneCurve> build_second_plane_curve(const DesignSetup& setup);

// The pattern row that serves S = I / 10 of the first series: 5, then 9 to 17.
int first_series_row(int i);

// S = I / 10 of the first series, I = 1 to 10, and its aperture u.
float first_series_s(int i);
std::optional<float> first_series_u(const DesignSetup& setup, int i);

// The ten points of the first series; none when one of them has no u.
std::optional<FirstPlaneCurve> build_first_plane_curve(const DesignSetup& setup);

}  // namespace zolv

#endif  // ZOLV_DESIGN_DESIGN_SETUP_H_
