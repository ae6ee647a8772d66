/*
 * Derives what the designs of a run share: wavelength, edge amplitude, widened angles, plane order
 * and aperture curves. prepare_design comes first, since the curve builders read its edge
 * amplitude and ordered tables. Intermediate values are rounded to float at fixed steps, so
 * merging expressions can change results. Failure travels as an empty optional.
 */
#include "design/design_setup.h"

#include <cmath>

#include "base/to_float.h"
#include "tables/grids.h"
#include "tables/table_lookup.h"
#include "tables/waveguides.h"

namespace zolv {

ModifiedAngle modified_angle(float et, float degrees) {
  ModifiedAngle m;
  if (et == 0) return m;
  const auto radians = to_float(static_cast<double>(degrees) / kRad);
  // For et = 10 and 60 degrees, the loss is -20 log10(0.75) = 2.50 dB, and the angle grows by
  // sqrt(12.50 / 10) to about 67.1 degrees.
  m.loss = to_float(-20.0 * std::log10((1.0 + std::cos(static_cast<double>(radians))) / 2.0));
  const auto angle =
      to_float(static_cast<double>(radians) * std::sqrt((static_cast<double>(et) + m.loss) / et));
  // An infinite loss or the root of a negative number ends here and leaves the angle empty.
  if (std::isfinite(angle)) m.angle = angle;
  return m;
}

std::optional<DesignSetup> prepare_design(const DesignInputs& in) {
  DesignSetup s;
  s.in = in;
  s.wl = to_float(kDialogueLightCmPerNs / in.f);
  // A 20 dB taper gives an amplitude of 0.1.
  s.etamp = to_float(std::pow(10.0, -static_cast<double>(in.et) / 20.0));
  s.h = modified_angle(in.et, in.thd);
  s.e = modified_angle(in.et, in.ted);
  // Must precede thdm() and tedm(), which dereference these optionals unchecked.
  if (!s.h.angle || !s.e.angle) return std::nullopt;
  s.first = first_plane(s.thdm(), s.tedm());
  const bool h_first = s.first == Plane::kH;
  s.thm1 = h_first ? s.thdm() : s.tedm();
  s.thm2 = h_first ? s.tedm() : s.thdm();
  // Index 0 serves the first plane's series and index 1 the second plane's curve, whichever
  // letters they have.
  s.plane_tables = h_first ? std::array{&h_plane_pattern(), &e_plane_pattern()}
                           : std::array{&e_plane_pattern(), &h_plane_pattern()};
  return s;
}

DesignSetup setup_at_frequency(const DesignSetup& setup, float f) {
  // The copy keeps the edge amplitude, angles and table pointers, none of which depend on
  // frequency.
  DesignSetup s = setup;
  s.in.f = f;
  s.wl = to_float(kDialogueLightCmPerNs / f);
  return s;
}

bool widened_below_right_angle(float et, float degrees) {
  const ModifiedAngle m = modified_angle(et, degrees);
  return m.angle && to_degrees(*m.angle) < 90;
}

float to_degrees(float radians) { return to_float(static_cast<double>(kRad) * radians); }

std::optional<float> edge_u(const PatternTable& table, int row, float etamp) {
  const auto& amplitudes = table[static_cast<std::size_t>(row - 1)];
  // Amplitudes are the keys, searched as a falling sequence, and the u grid supplies the answer.
  // Rows are numbered from 1.
  return table_lookup(KeyOrder::kDescending, etamp, amplitudes, design_u_grid());
}

std::optional<SecondPlaneCurve> build_second_plane_curve(const DesignSetup& setup) {
  SecondPlaneCurve curve;
  curve.s = pattern_s_grid();
  for (int row = 1; row <= kPatternRows; ++row) {
    const std::optional<float> u = edge_u(*setup.plane_tables[1], row, setup.etamp);
    if (!u) return std::nullopt;
    curve.u[static_cast<std::size_t>(row - 1)] = *u;
  }
  return curve;
}

int first_series_row(int i) { return i == 1 ? 5 : i + 7; }

float first_series_s(int i) { return static_cast<float>(i / 10.0); }

std::optional<float> first_series_u(const DesignSetup& setup, int i) {
  return edge_u(*setup.plane_tables[0], first_series_row(i), setup.etamp);
}

std::optional<FirstPlaneCurve> build_first_plane_curve(const DesignSetup& setup) {
  FirstPlaneCurve curve;
  for (int i = 1; i <= kFirstSeriesPoints; ++i) {
    const std::optional<float> u = first_series_u(setup, i);
    // One point without a u discards the whole curve, so callers never see a partly filled one.
    if (!u) return std::nullopt;
    curve.s[static_cast<std::size_t>(i - 1)] = first_series_s(i);
    curve.u[static_cast<std::size_t>(i - 1)] = *u;
  }
  return curve;
}

}  // namespace zolv
