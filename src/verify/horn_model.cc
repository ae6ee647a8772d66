#include "verify/horn_model.h"

#include <algorithm>
#include <cmath>

#include "tables/waveguides.h"

namespace zolv {
namespace {

// Adds `count` lines spaced `step` beyond `from`, outward in the sign of step.
void add_outward(std::vector<double>* lines, double from, double step, int count) {
  for (int i = 1; i <= count; ++i) lines->push_back(from + step * i);
  std::sort(lines->begin(), lines->end());
}

double mm(float cm) { return cm * 10.0; }

// A gap between two fixed values and the number of cells it is split into:
// the one rule behind both the lines and their count.
struct Gap {
  double lo = 0, hi = 0;
  double cells = 0;  // a whole number, possibly beyond any integer type
};

std::vector<Gap> mesh_gaps(std::vector<double> fixed, double max_cell, double fine_lo,
                           double fine_hi, double fine_cell) {
  if (fine_cell > 0) {
    fixed.push_back(fine_lo);
    fixed.push_back(fine_hi);
  }
  std::sort(fixed.begin(), fixed.end());
  std::vector<double> lines;
  for (double v : fixed) {
    if (lines.empty() || v - lines.back() > 1e-9) lines.push_back(v);
  }
  std::vector<Gap> gaps;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const double lo = lines[i], hi = lines[i + 1];
    const bool fine = fine_cell > 0 && lo >= fine_lo - 1e-9 && hi <= fine_hi + 1e-9;
    const double cell = fine ? fine_cell : max_cell;
    gaps.push_back({lo, hi, std::max(1.0, std::ceil((hi - lo) / cell - 1e-9))});
  }
  if (gaps.empty() && !lines.empty()) gaps.push_back({lines[0], lines[0], 0});
  return gaps;
}

// One axis before its lines are made: the values it holds, its finer band
// (none when fine_cell is 0) and the absorbing cells beyond each end.
struct AxisPlan {
  std::vector<double> fixed;
  double fine_lo = 0, fine_hi = 0, fine_cell = 0;
  int pml_low = 0, pml_high = kPmlCells;
};

struct MeshPlan {
  double res = 0;   // the coarse cell
  double zmin = 0;  // the first z line, where the guide starts
  std::array<AxisPlan, 3> axes;
};

// Sets the model's shape, options and planes; false for a shape that cannot
// be modelled.
bool plan_mesh(const HornGeometry& horn, const ModelOptions& options, HornModel* m,
               MeshPlan* plan) {
  m->horn = horn;
  m->options = options;
  const double wl = kLightMetresPerSecond / options.freq_hz * 1e3;
  m->wavelength = wl;
  const double a = mm(horn.a), b = mm(horn.b), A = mm(horn.aperture_h), B = mm(horn.aperture_e);
  const double L = mm(horn.flare_length);
  const double t = kModelWall;
  m->a = a;
  m->b = b;
  if (!(A > a && B > b && L > 0 && wl < 2 * a && options.cells_per_wavelength > 0)) return false;
  m->guide_wavelength = guide_wavelength(wl, a);
  const double res = wl / options.cells_per_wavelength;
  const double margin = 0.75 * wl;
  // The guide height holds few coarse cells, and the first step of the E-plane
  // staircase reflects strongly unless the throat is finer; b/2 stays a whole
  // number of fine cells so no sliver cell is left at the wall.
  double fine = std::min(res, b / 8);
  fine = (b / 2) / std::ceil((b / 2) / fine - 1e-9);
  const double fine_y = b / 2 + wl / 3;

  const double xo = A / 2 + t + margin, yo = B / 2 + t + margin;
  m->z_excite = -m->guide_wavelength;
  const double zmin = m->z_excite - 10 * res;
  m->z_measure = m->z_excite + 0.4 * m->guide_wavelength;
  const double zmax = L + margin;
  const bool half = !options.full;
  m->y_floor = half ? 0 : -b / 2;

  plan->res = res;
  plan->zmin = zmin;
  // Absorbing cells outside the air box, of the coarse size; on -z the guide
  // runs through them from the first line.
  plan->axes[0] = {{-xo, -A / 2, -a / 2, 0, a / 2, A / 2, xo}, 0, 0, 0, kPmlCells, kPmlCells};
  if (half) {
    plan->axes[1] = {{0, b / 2, B / 2, yo}, 0, fine_y, fine, 0, kPmlCells};
  } else {
    plan->axes[1] = {
        {-yo, -B / 2, -b / 2, 0, b / 2, B / 2, yo}, -fine_y, fine_y, fine, kPmlCells, kPmlCells};
  }
  plan->axes[2] = {{zmin, m->z_excite, m->z_measure, 0, L, zmax}, -wl, wl, fine, 0, kPmlCells};
  return true;
}

}  // namespace

std::vector<double> mesh_axis(std::vector<double> fixed, double max_cell, double fine_lo,
                              double fine_hi, double fine_cell) {
  std::vector<double> out;
  const std::vector<Gap> gaps = mesh_gaps(std::move(fixed), max_cell, fine_lo, fine_hi, fine_cell);
  for (const Gap& g : gaps) {
    const int n = static_cast<int>(g.cells);
    for (int k = 0; k < n; ++k) out.push_back(g.lo + (g.hi - g.lo) * k / n);
  }
  if (!gaps.empty()) out.push_back(gaps.back().hi);
  return out;
}

double nearest_line(const std::vector<double>& lines, double v) {
  double best = lines.front();
  for (double l : lines) {
    if (std::abs(l - v) < std::abs(best - v)) best = l;
  }
  return best;
}

HornModel build_horn_model(const HornGeometry& horn, const ModelOptions& options) {
  HornModel m;
  MeshPlan plan;
  if (!plan_mesh(horn, options, &m, &plan)) return m;
  for (size_t k = 0; k < 3; ++k) {
    const AxisPlan& p = plan.axes[k];
    std::vector<double>& lines = m.lines[k];
    lines = mesh_axis(p.fixed, plan.res, p.fine_lo, p.fine_hi, p.fine_cell);
    if (p.pml_high > 0) add_outward(&lines, lines.back(), plan.res, p.pml_high);
    if (p.pml_low > 0) add_outward(&lines, lines.front(), -plan.res, p.pml_low);
  }
  const double a = m.a, b = m.b, A = mm(horn.aperture_h), B = mm(horn.aperture_e);
  const double L = mm(horn.flare_length);
  const double t = kModelWall, wl = m.wavelength, zmin = plan.zmin;
  const double margin = 0.75 * wl;
  const bool half = !options.full;
  const auto& x = m.lines[0];
  const auto& y = m.lines[1];
  const auto& z = m.lines[2];

  // Guide walls, from the first line to the mouth.
  const double gy = half ? 0 : -b / 2 - t;
  m.metal.push_back({{a / 2, gy, zmin}, {a / 2 + t, b / 2 + t, 0}});
  m.metal.push_back({{-a / 2 - t, gy, zmin}, {-a / 2, b / 2 + t, 0}});
  m.metal.push_back({{-a / 2 - t, b / 2, zmin}, {a / 2 + t, b / 2 + t, 0}});
  if (!half) m.metal.push_back({{-a / 2 - t, -b / 2 - t, zmin}, {a / 2 + t, -b / 2, 0}});

  // Flare walls as a staircase, one step a z cell, the inner face on the node
  // nearest the straight wall: the engine then treats exactly that face as
  // metal, where a sloped solid would also catch edges in the air beside it.
  const double sx = (A - a) / 2 / L, sy = (B - b) / 2 / L;
  for (size_t k = 0; k + 1 < z.size(); ++k) {
    const double z0 = z[k], z1 = z[k + 1];
    if (z0 < -1e-9 || z1 > L + 1e-9) continue;
    const double zm = 0.5 * (z0 + z1);
    const double xn = nearest_line(x, a / 2 + sx * zm);
    const double yn = nearest_line(y, b / 2 + sy * zm);
    const double fy = half ? 0 : -yn - t;
    m.metal.push_back({{-xn - t, yn, z0}, {xn + t, yn + t, z1}});
    m.metal.push_back({{xn, fy, z0}, {xn + t, yn + t, z1}});
    m.metal.push_back({{-xn - t, fy, z0}, {-xn, yn + t, z1}});
    if (!half) m.metal.push_back({{-xn - t, -yn - t, z0}, {xn + t, -yn, z1}});
  }

  // Near-field box halfway between the horn and the absorber.
  const double nx = A / 2 + t + margin / 2, ny = B / 2 + t + margin / 2;
  m.near_field = {{-nx, half ? 0 : -ny, z[kPmlCells + 4]}, {nx, ny, L + margin / 2}};
  return m;
}

double planned_cell_count(const HornGeometry& horn, const ModelOptions& options) {
  HornModel m;
  MeshPlan plan;
  if (!plan_mesh(horn, options, &m, &plan)) return 0;
  double cells = 1;
  for (const AxisPlan& p : plan.axes) {
    double lines = p.pml_low + p.pml_high + 1;
    for (const Gap& g : mesh_gaps(p.fixed, plan.res, p.fine_lo, p.fine_hi, p.fine_cell)) {
      lines += g.cells;
    }
    cells *= lines;
  }
  return cells;
}

double cell_count(const HornModel& model) {
  return static_cast<double>(model.lines[0].size()) * static_cast<double>(model.lines[1].size()) *
         static_cast<double>(model.lines[2].size());
}

std::vector<double> far_field_frequencies(const ModelOptions& options) {
  std::vector<double> f = options.band_hz;
  f.push_back(options.freq_hz);
  std::sort(f.begin(), f.end());
  f.erase(std::unique(f.begin(), f.end()), f.end());
  return f;
}

double excitation_half_width(const ModelOptions& options) {
  double half = 0.2 * options.freq_hz;
  for (double f : options.band_hz) half = std::max(half, std::fabs(f - options.freq_hz));
  return half;
}

}  // namespace zolv
