// A second, deliberately plain computation of the design and the analysis,
// written straight from the formulas, so that tests can compare the program
// against numbers it did not produce. It shares only the pattern tables with
// the program; the interpolation, the grids, the small tables, the formulas,
// the fixed-point fields and the record layouts are its own.
#ifndef ZOLV_TESTS_REFERENCE_MODEL_H_
#define ZOLV_TESTS_REFERENCE_MODEL_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tables/pattern_tables.h"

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

// ---- Interpolation -------------------------------------------------------

inline float lagrange3(float x, const float* k, const float* v) {
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    double w = 1;
    for (int j = 0; j < 3; ++j) {
      if (j == i) {
        continue;
      }
      w = w * (static_cast<double>(x) - k[j]) /
          ((static_cast<double>(k[i]) - k[j]) + static_cast<double>(0.0001f));
    }
    sum = f32(static_cast<double>(sum) + static_cast<double>(v[i]) * f32(w));
  }
  return sum;
}

inline float lookup(bool descending, float t, const float* k, const float* v, int n) {
  auto before = [descending](float a, float b) { return descending ? a > b : a < b; };
  if (before(t, k[1])) {
    return lagrange3(t, k, v);
  }
  if (before(k[n - 2], t)) {
    return lagrange3(t, k + n - 3, v + n - 3);
  }
  for (int b = 1; b + 2 < n; ++b) {
    if (!before(t, k[b]) && !before(k[b + 1], t)) {
      const float p1 = lagrange3(t, k + b - 1, v + b - 1);
      const float p2 = lagrange3(t, k + b, v + b);
      return f32((static_cast<double>(p1) + p2) / 2);
    }
  }
  return std::numeric_limits<float>::quiet_NaN();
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

// The analysis's u grid: a float sum rounded after every addition.
inline std::array<float, 39> analysis_u() {
  std::array<float, 39> u{};
  float sum = 0;
  for (float& x : u) {
    x = sum;
    sum = f32(static_cast<double>(sum) + 0.1f);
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

inline const SmallTable& phase_centre_table(bool h) {
  static const SmallTable kH{{0.00f, 0.04f, 0.08f, 0.12f, 0.16f, 0.20f, 0.24f, 0.28f, 0.32f, 0.36f,
                              0.40f, 0.44f, 0.48f, 0.52f},
                             {0.000f, 0.005f, 0.022f, 0.048f, 0.086f, 0.134f, 0.191f, 0.258f,
                              0.334f, 0.418f, 0.508f, 0.605f, 0.705f, 0.808f}};
  static const SmallTable kE{
      {0.00f, 0.04f, 0.08f, 0.12f, 0.16f, 0.20f, 0.24f, 0.28f, 0.32f},
      {0.000f, 0.011f, 0.045f, 0.102f, 0.182f, 0.286f, 0.416f, 0.572f, 0.755f}};
  return h ? kH : kE;
}

inline float small_lookup(const SmallTable& t, float s) {
  return lookup(false, s, t.s.data(), t.v.data(), static_cast<int>(t.s.size()));
}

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
  return lookup(true, etamp, t[static_cast<std::size_t>(row - 1)].data(), u.data(), 39);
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
  return lookup(false, typed, s.curve1_s.data(), s.curve1_u.data(), 10);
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
    u = lookup(false, s_prev, s.curve2_s.data(), s.curve2_u.data(), 17);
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

// ---- Analysis -------------------------------------------------------------

struct PhaseCentre {
  bool known;
  float ratio, length;
};

inline PhaseCentre phase_centre(bool h, float s, float slant) {
  const float ratio = small_lookup(phase_centre_table(h), s);
  return {!(s > (h ? 0.55f : 0.35f)), ratio, f32(static_cast<double>(ratio) * slant)};
}

inline int window(float s) {
  if (s < 0.025f) {
    return 1;
  }
  if (s < 0.2f) {
    return static_cast<int>(static_cast<double>(s) / 0.025f);
  }
  if (s < 0.9f) {
    return static_cast<int>(static_cast<double>(s) * 10.0f) + 6;
  }
  return 14;
}

struct Angle {
  float u;
  int k0;
  std::array<float, 4> rows;
  float amp;
  std::optional<float> er, spill;
};

inline Angle further_angle(const PatternTable& t, float s, float d, float wl, float g, float deg) {
  static const std::array<float, 39> grid = analysis_u();
  Angle a{};
  const double theta = static_cast<double>(deg) / kRad;
  a.u = f32(static_cast<double>(d) / wl * std::sin(theta));
  a.k0 = window(s);
  std::array<float, 4> ks{};
  for (int i = 0; i < 4; ++i) {
    const auto& row = t[static_cast<std::size_t>(a.k0 - 1) + static_cast<std::size_t>(i)];
    ks[static_cast<std::size_t>(i)] = row_s(a.k0 + i);
    a.rows[static_cast<std::size_t>(i)] = lookup(false, a.u, grid.data(), row.data(), 39);
  }
  a.amp = lookup(false, s, ks.data(), a.rows.data(), 4);
  const double arg = (1 + std::cos(theta)) * a.amp / 2;
  if (arg > 0) {
    const float er = f32(20 * std::log10(arg));
    const float spill = f32(static_cast<double>(er) + g);
    if (std::isfinite(er) && std::isfinite(spill)) {
      a.er = er, a.spill = spill;
    }
  }
  return a;
}

// ---- Text -----------------------------------------------------------------

// Fw.d for the few decimals and moderate values of these records: rounded
// once, halves away from zero, at the coarser of the d-th decimal and the
// seventh significant digit (the scaled float is exact in a double).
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

inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The lines of one record; `prompt` when it ends with the prompt end.
struct Lines {
  std::vector<std::string> lines;
  bool prompt = false;
};

inline Lines design_block(bool h_first, const Horn& h) {
  auto group = [](bool h_plane, float s, float d, float alpha, float r) {
    return std::vector<std::string>{sp(10) + (h_plane ? "Sh=" : "Se=") + fw(s, 7, 4),
                                    sp(10) + (h_plane ? "A=" : "B=") + fw(d, 7, 3) + "cm" + sp(7) +
                                        (h_plane ? "AlphaH=" : "AlphaE=") + fw(alpha, 5, 2) +
                                        "deg" + sp(7) + (h_plane ? "Rh=" : "Re=") + fw(r, 7, 3) +
                                        "cm"};
  };
  const auto g1 = group(h_first, h.s1, h.d1, h.alpha1, h.r1);
  const auto g2 = group(!h_first, h.s2, h.d2, h.alpha2, h.r2);
  return {{"", sp(25) + std::string(30, '*'), g1[0], g1[1], "", g2[0], g2[1], "",
           sp(11) + "G= " + fw(h.g, 6, 2) + "dB" + sp(10) + "Spillover level=" + fw(h.spill, 6, 2) +
               "dBi"}};
}

inline Lines failure_line(float s1) {
  return {{"", sp(4) + "CANNOT FIND A SOLUTION FOR THE S=" + fw(s1, 4, 1) + " HORN"}};
}

// The report file of a sequence of records: every character, CR LF ends.
inline std::string file_text(const std::vector<Lines>& records) {
  std::string out;
  for (const Lines& r : records) {
    for (const std::string& l : r.lines) {
      out += l + "\r\n";
    }
  }
  return out;
}

// The console: each line shown without its first character, on a new screen
// line unless the cursor stands at the start of one (program start, or just
// after an answer); an answer ends an open line that is not a prompt.
class Screen {
 public:
  // Each returns the characters that the step adds to the screen.
  std::string show(const Lines& r) {
    std::string out;
    for (const std::string& l : r.lines) {
      if (open_) {
        out += '\n';
      }
      if (!l.empty()) {
        out += l.substr(1);
      }
      open_ = true;
    }
    prompt_ = r.prompt;
    return out;
  }
  std::string answer() {
    const bool end_line = open_ && !prompt_;
    open_ = prompt_ = false;
    return end_line ? "\n" : "";
  }
  std::string own_line(const std::string& text) {
    std::string out = (open_ ? "\n" : "") + text + "\n";
    open_ = prompt_ = false;
    return out;
  }

 private:
  bool open_ = false;
  bool prompt_ = false;
};

}  // namespace zolv::reference

#endif  // ZOLV_TESTS_REFERENCE_MODEL_H_
