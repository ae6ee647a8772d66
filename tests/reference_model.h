// A second, deliberately plain computation of the design, written straight
// from the formulas, so that tests can compare the program against numbers
// it did not produce. It shares the pattern tables and the interpolation
// routine with the program (both tested on their own against published
// figures); the grids, the gain-loss table and every formula are its own.
// Whole runs, the analysis and the layouts are checked by the golden
// transcripts instead.
#ifndef ZOLV_TESTS_REFERENCE_MODEL_H_
#define ZOLV_TESTS_REFERENCE_MODEL_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tables/pattern_tables.h"
#include "tables/table_lookup.h"

namespace zolv::reference {

inline constexpr float kPi = 3.1415925f;
inline constexpr float kRad = 57.295784f;

// A named value stored as a float; beyond the float range it is infinite.
inline float f32(double v) {
  if (std::isnan(v)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);
}

// ---- Interpolation ---------------------------------------------------------

inline float lookup(bool descending, float t, std::span<const float> k, std::span<const float> v) {
  const std::optional<float> r =
      table_lookup(descending ? KeyOrder::kDescending : KeyOrder::kAscending, t, k, v);
  return r ? *r : std::numeric_limits<float>::quiet_NaN();
}

// ---- Grids and small tables ----------------------------------------------

inline float row_s(int row) {
  if (row == 1) {
    return 0.001f;
  }
  if (row <= 8) {
    return f32((row - 1) * static_cast<double>(0.025f));
  }
  return f32((row - 7) * static_cast<double>(0.1f));
}

// The design's u grid: a running sum carried wide, rounded on use.
inline std::array<float, 39> design_u() {
  std::array<float, 39> u{};
  double sum = 0;
  for (float& x : u) {
    x = f32(sum);
    sum += static_cast<double>(0.1f);
  }
  return u;
}

struct SmallTable {
  std::vector<float> s;
  std::vector<float> v;
};

inline const SmallTable& gain_loss(bool h) {
  static const SmallTable kH{
      {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f,
       0.55f, 0.60f, 0.65f, 0.70f, 0.75f, 0.80f, 0.85f, 0.90f, 0.95f, 1.00f},
      {0.02f, 0.07f, 0.16f, 0.29f, 0.45f, 0.65f, 0.88f, 1.14f, 1.43f, 1.75f,
       2.09f, 2.44f, 2.82f, 3.20f, 3.58f, 3.95f, 4.31f, 4.65f, 4.97f, 5.25f}};
  static const SmallTable kE{
      kH.s, {0.04f, 0.15f, 0.34f, 0.62f, 0.97f, 1.40f, 1.92f,  2.54f,  3.24f,  4.04f,
             4.93f, 5.91f, 6.96f, 8.04f, 9.08f, 9.98f, 10.60f, 10.87f, 10.80f, 10.50f}};
  return h ? kH : kE;
}

inline float small_lookup(const SmallTable& t, float s) { return lookup(false, s, t.s, t.v); }

// ---- Design ---------------------------------------------------------------

struct Setup {
  float et, thd, ted, f, a, b;
  float wl, etamp, lh, thdm, le, tedm;
  bool h_first;
  float thm1, thm2;
  const PatternTable* first_table;
  const PatternTable* second_table;
  std::array<float, 17> curve2_s, curve2_u;  // SecondPlaneCurve
  std::array<float, 10> curve1_s, curve1_u;  // FirstPlaneCurve
};

// u at which a pattern row falls to the edge amplitude.
inline float edge_u(const PatternTable& t, int row, float etamp) {
  static const std::array<float, 39> u = design_u();
  return lookup(true, etamp, t[static_cast<std::size_t>(row - 1)], u);
}

inline Setup make_setup(float et, float thd, float ted, float f, float a, float b) {
  Setup s{};
  s.et = et, s.thd = thd, s.ted = ted, s.f = f, s.a = a, s.b = b;
  s.wl = f32(30.0 / f);
  s.etamp = f32(std::pow(10.0, -static_cast<double>(et) / 20));
  const float h = f32(static_cast<double>(thd) / kRad);
  s.lh = f32(-20 * std::log10((1 + std::cos(static_cast<double>(h))) / 2));
  s.thdm = f32(h * std::sqrt((static_cast<double>(et) + s.lh) / et));
  const float e = f32(static_cast<double>(ted) / kRad);
  s.le = f32(-20 * std::log10((1 + std::cos(static_cast<double>(e))) / 2));
  s.tedm = f32(e * std::sqrt((static_cast<double>(et) + s.le) / et));
  s.h_first = s.thdm < s.tedm;
  s.thm1 = s.h_first ? s.thdm : s.tedm;
  s.thm2 = s.h_first ? s.tedm : s.thdm;
  s.first_table = s.h_first ? &h_plane_pattern() : &e_plane_pattern();
  s.second_table = s.h_first ? &e_plane_pattern() : &h_plane_pattern();
  for (int i = 1; i <= 17; ++i) {
    s.curve2_s[static_cast<std::size_t>(i - 1)] = row_s(i);
    s.curve2_u[static_cast<std::size_t>(i - 1)] = edge_u(*s.second_table, i, s.etamp);
  }
  for (int i = 1; i <= 10; ++i) {
    s.curve1_s[static_cast<std::size_t>(i - 1)] = f32(i / 10.0);
    s.curve1_u[static_cast<std::size_t>(i - 1)] =
        edge_u(*s.first_table, i == 1 ? 5 : i + 7, s.etamp);
  }
  return s;
}

inline float typed_u(const Setup& s, float typed) {
  return lookup(false, typed, s.curve1_s, s.curve1_u);
}

struct Horn {
  float s1, d1, alpha1, r1, s2, d2, alpha2, r2, g, spill;
  int passes;     // of the second-plane iteration
  int scan_stop;  // 1-based entry at which the scan stopped
};

// Variants of the decided points, so a test can show that its case tells
// them apart.
struct Variant {
  bool round_d2 = true;
  int max_passes = 1000;
};

// Quotient, or NaN where the divisor is zero (no trap in sanitizer builds).
inline double div(double n, double d) {
  return d == 0 ? std::numeric_limits<double>::quiet_NaN() : n / d;
}

struct FirstPlane {
  float d1, alpha, r1, kappa;  // alpha in radians
};

inline FirstPlane first_plane(const Setup& s, float u1, float s1) {
  const double wl = s.wl;
  FirstPlane f{};
  f.d1 = f32(div(u1 * wl, std::sin(static_cast<double>(s.thm1))));
  f.alpha = f32(2 * std::atan(div(2 * s1 * wl, f.d1)));
  f.r1 = f32(div(f.d1 / 2.0, std::sin(static_cast<double>(f.alpha))));
  f.kappa = f32(div(std::tan(static_cast<double>(f.alpha)),
                    f.d1 - static_cast<double>(s.h_first ? s.a : s.b)));
  return f;
}

inline double second_side(const Setup& s, float u, bool round) {
  const double d = div(u * static_cast<double>(s.wl), std::sin(static_cast<double>(s.thm2)));
  return round ? f32(d) : d;
}

// S2(u): the second plane's phase error for a trial aperture u.
inline float second_phase_error(const Setup& s, float kappa, float u, bool round_d2 = true) {
  const double d2 = second_side(s, u, round_d2);
  const double x = d2 - (s.h_first ? s.b : s.a);
  const double k = kappa;
  return f32(div(div(div(d2 * 0.5f, s.wl), k), x) * (std::sqrt(1 + x * x * (k * k)) - 1));
}

// Why a design has no solution.
enum class Why { kSolved, kNoValue, kNoScanEntry, kUnsettled, kGainLog };

inline std::optional<Horn> design(const Setup& s, float u1, float s1, Variant var = {},
                                  Why* why = nullptr) {
  Why ignored{};
  Why& reason = why != nullptr ? *why : ignored;
  auto fail = [&reason](Why w) {
    reason = w;
    return std::nullopt;
  };
  reason = Why::kSolved;
  const double wl = s.wl;
  const FirstPlane f = first_plane(s, u1, s1);
  Horn h{};
  h.s1 = s1;
  h.d1 = f.d1;
  h.r1 = f.r1;
  h.alpha1 = f32(static_cast<double>(kRad) * f.alpha);
  if (!std::isfinite(h.d1) || !std::isfinite(h.r1) || !std::isfinite(f.kappa)) {
    return fail(Why::kNoValue);
  }
  auto s2_of = [&](float u) { return second_phase_error(s, f.kappa, u, var.round_d2); };

  int stop = 0;
  for (int i = 1; i <= 17 && stop == 0; ++i) {
    const float need = s2_of(s.curve2_u[static_cast<std::size_t>(i - 1)]);
    if (!std::isfinite(need)) {
      return fail(Why::kNoValue);
    }
    if (s.curve2_s[static_cast<std::size_t>(i - 1)] >= need) {
      stop = i;
    }
  }
  if (stop == 0) {
    return fail(Why::kNoScanEntry);
  }
  h.scan_stop = stop;

  float u = s.curve2_u[static_cast<std::size_t>(stop == 1 ? 0 : stop - 2)];
  bool settled = false;
  float s_cur = 0;
  for (h.passes = 1; h.passes <= var.max_passes; ++h.passes) {
    const float u_prev = u;
    const float s_prev = s2_of(u_prev);
    if (!std::isfinite(s_prev)) {
      return fail(Why::kNoValue);
    }
    u = lookup(false, s_prev, s.curve2_s, s.curve2_u);
    s_cur = s2_of(u);
    if (!std::isfinite(s_cur)) {
      return fail(Why::kNoValue);
    }
    if (std::fabs(static_cast<double>(u) - u_prev) < 0.0001f &&
        std::fabs(static_cast<double>(s_cur) - s_prev) < 0.0001f) {
      settled = true;
      break;
    }
  }
  if (!settled) {
    return fail(Why::kUnsettled);
  }

  h.s2 = s_cur;
  h.d2 = f32(second_side(s, u, var.round_d2));
  const float a2 = f32(2 * std::atan(div(2 * wl * h.s2, h.d2)));
  h.r2 = f32(div(h.d2 / 2.0, std::sin(static_cast<double>(a2))));
  h.alpha2 = f32(static_cast<double>(kRad) * a2);

  const float sh = s.h_first ? h.s1 : h.s2;
  const float se = s.h_first ? h.s2 : h.s1;
  const float lh = small_lookup(gain_loss(true), sh);
  const float le = small_lookup(gain_loss(false), se);
  const double area = div(static_cast<double>(kPi) * h.d1 * h.d2 * 4, wl * wl);
  if (!(area > 0)) {
    return fail(Why::kGainLog);
  }
  h.g = f32(10 * std::log10(area) - lh - le - 0.91f);
  h.spill = f32(static_cast<double>(h.g) - s.et);
  for (float v : {h.d2, h.r2, h.alpha2, h.g, h.spill}) {
    if (!std::isfinite(v)) {
      return fail(Why::kNoValue);
    }
  }
  return h;
}

// ---- Text ------------------------------------------------------------------

// Fw.d for the few decimals and moderate values of the design: rounded once,
// halves away from zero, at the coarser of the d-th decimal and the seventh
// significant digit (the scaled float is exact in a double).
inline std::string fw(float v, int w, int d) {
  std::string stars(static_cast<std::size_t>(w), '*');
  const double mag = std::fabs(static_cast<double>(v));
  if (!std::isfinite(v) || mag >= 1e7) {
    return stars;
  }
  int before = 0;  // digits before the point
  for (double p = 1; p <= mag; p *= 10) {
    ++before;
  }
  const int kept = std::min(d, 7 - before);
  const double scale = std::pow(10.0, kept);
  const auto r = static_cast<std::int64_t>(std::round(mag * scale));
  const bool minus = v < 0 && mag * std::pow(10.0, d) >= 0.1;
  const auto unit = static_cast<std::int64_t>(scale);
  std::string frac = kept > 0 ? std::to_string(r % unit) : "";
  frac.insert(0, static_cast<std::size_t>(kept) - frac.size(), '0');
  frac.append(static_cast<std::size_t>(d - kept), '0');
  // Appended piece by piece: GCC 12 warns falsely on operator+ with a literal.
  std::string text;
  if (minus) text += '-';
  if (r >= unit) text += std::to_string(r / unit);
  text += '.';
  text += frac;
  if (text.size() > static_cast<std::size_t>(w)) {
    return stars;
  }
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

}  // namespace zolv::reference

#endif  // ZOLV_TESTS_REFERENCE_MODEL_H_
