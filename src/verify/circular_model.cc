#include "verify/circular_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/text.h"
#include "tables/circular_guides.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

std::string round_number(double v) { return significant_text(v, 10); }

// c0 + q (c1 + q (c2 + ...)) of q = x^2 + y^2.
std::string horner(const std::vector<double>& c) {
  std::string s;
  for (std::size_t m = 0; m < c.size(); ++m) {
    s += (m == 0 ? "(" : "+(x*x+y*y)*(") + round_number(c[m]);
  }
  return s + std::string(c.size(), ')');
}

// The axis values of a horn's wall and slots: a wall point within a
// quarter cell of a slot's wall gives way to it, so no sliver cell is left.
std::vector<double> horn_z_lines(const CircularHorn& horn, double cell) {
  std::vector<double> slot_walls, lines;
  for (const WallSlot& s : horn.slots) {
    slot_walls.push_back(10 * s.z_cm);
    slot_walls.push_back(10 * (s.z_cm + s.width_cm));
  }
  lines = slot_walls;
  for (const WallPoint& p : horn.wall) {
    const double z = 10 * p.z_cm;
    bool near = false;
    for (double w : slot_walls) near = near || std::fabs(w - z) < cell / 4;
    if (!near) lines.push_back(z);
  }
  return lines;
}

}  // namespace

RoundPortFunctions te11_functions(const HornModel& model) {
  // E along y: E_y = J0(u)/2 - kc^2 (x^2 - y^2) G / 2 and E_x = kc^2 x y G,
  // u = kc rho, G = J2(u) / u^2; both series converge to 1e-12 within the
  // guide (u up to 1.84) by their tenth terms.
  const double r = model.round_guide_radius, kc = kTe11Root / r, kc2 = kc * kc;
  std::vector<double> j0, g;
  double j0_term = 1, g_term = 1.0 / 8;
  for (int m = 0; m < 10; ++m) {
    j0.push_back(j0_term);
    g.push_back(g_term);
    j0_term *= -kc2 / (4.0 * (m + 1) * (m + 1));
    g_term *= -kc2 / (4.0 * (m + 1) * (m + 3));
  }
  const std::string j0_text = horner(j0), g_text = horner(g);
  const std::string ey =
      "(0.5*" + j0_text + "-" + round_number(kc2 / 2) + "*(x*x-y*y)*" + g_text + ")";
  const std::string ex = "(" + round_number(kc2) + "*x*y*" + g_text + ")";
  const std::string inside = "if(x*x+y*y<=" + round_number(r * r * (1 + 1e-9)) + ",";
  const std::string per_a = round_number(1 / model.a) + "*";
  return {inside + "-1*" + ex + ",0)", inside + "-1*" + ey + ",0)", inside + per_a + ey + ",0)",
          inside + "-" + per_a + ex + ",0)"};
}

HornModel build_circular_model(const CircularHorn& horn, const ModelOptions& options) {
  HornModel m;
  m.options = options;
  const double wl = kLightMetresPerSecond / options.freq_hz * 1e3;
  m.wavelength = wl;
  if (horn.wall.size() < 2 || !(options.cells_per_wavelength > 0)) return m;
  const double r0 = 10 * horn.wall.front().r_cm;
  const double k = 2 * std::numbers::pi / wl, kc = kTe11Root / r0;
  if (!(k > kc)) return m;
  // The port's TE10 of the width of TE11's cut-off.
  m.a = std::numbers::pi * r0 / kTe11Root;
  m.guide_wavelength = te11_guide_wavelength(wl, r0);
  const double res = wl / options.cells_per_wavelength;
  m.z_excite = -m.guide_wavelength;
  const double zmin = m.z_excite - 10 * res;
  m.z_measure = m.z_excite + 0.4 * m.guide_wavelength;

  RevolvedOptions metal;
  metal.wall_mm = kModelWall;
  metal.guide_length_cm = -zmin / 10;
  RevolvedShell shell;
  if (!make_revolved_shell(horn, metal, &shell).ok()) return m;
  m.round_metal = section_polygon(shell);
  double outside = 0;
  for (SectionPoint& p : m.round_metal) {
    p.z += zmin;
    outside = std::max(outside, p.r);
  }
  const double big_r = 10 * horn.wall.back().r_cm, length = 10 * horn.wall.back().z_cm;
  m.round_guide_radius = r0;
  m.b = 2 * r0;
  m.horn.a = m.horn.b = static_cast<float>(2 * r0 / 10);
  m.horn.aperture_h = m.horn.aperture_e = static_cast<float>(2 * big_r / 10);
  m.horn.flare_length = static_cast<float>(length / 10);

  const double air = kModelAir * wl;
  const double graded_air = options.graded ? air : 0;
  const double xo = outside + air - graded_air;
  const double zmax = length + air - graded_air;
  const bool quarter = options.symmetry == ModelSymmetry::kQuarter;
  const bool full = options.symmetry == ModelSymmetry::kFull;
  m.x_floor = quarter ? 0 : -r0;
  m.y_floor = full ? -r0 : 0;

  ModelAxis x, y, z;
  if (quarter) {
    // x = 0 mid-cell for the magnetic wall, as in the pyramidal model.
    const double c = r0 / (std::ceil(r0 / res - 0.5 - 1e-9) + 0.5);
    x.fixed = {-c / 2, c / 2, r0, big_r, xo};
  } else {
    x.fixed = {-xo, -big_r, -r0, 0, r0, big_r, xo};
    x.air_low = graded_air;
    x.pml_low = kPmlCells;
  }
  if (full) {
    y.fixed = {-xo, -big_r, -r0, 0, r0, big_r, xo};
    y.air_low = graded_air;
    y.pml_low = kPmlCells;
  } else {
    y.fixed = {0, r0, big_r, xo};
  }
  const double wall_cell = wall_band_cell(2 * (big_r - r0), length, res, wl);
  for (ModelAxis* a : {&x, &y}) {
    a->air_high = graded_air;
    if (wall_cell > 0) {
      a->bands.push_back({r0, big_r, wall_cell});
      if (a->pml_low > 0) a->bands.push_back({-big_r, -r0, wall_cell});
    }
  }
  z.fixed = horn_z_lines(horn, res);
  for (double v : {zmin, m.z_excite, m.z_measure, 0.0, length, zmax}) z.fixed.push_back(v);
  z.air_high = graded_air;
  const double coarse = std::max(res, kCoarsestCell * wl);
  m.lines = {model_axis_lines(x, res, coarse), model_axis_lines(y, res, coarse),
             model_axis_lines(z, res, coarse)};

  // Near-field box halfway between the horn and the absorber, as the
  // pyramidal model's.
  const double n = outside + air / 2;
  m.near_field = {{quarter ? m.lines[0].front() : -n, full ? -n : 0, m.lines[2][kPmlCells + 4]},
                  {n, n, length + air / 2}};
  return m;
}

}  // namespace zolv
