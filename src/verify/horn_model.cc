#include "verify/horn_model.h"

#include <algorithm>
#include <cmath>

#include "tables/waveguides.h"

namespace zolv {
namespace {

double mm(float cm) { return cm * 10.0; }

// A gap between two fixed values and the number of cells it is split into:
// the one rule behind both the lines and their count.
struct Gap {
  double lo = 0, hi = 0;
  double cells = 0;  // a whole number, possibly beyond any integer type
};

std::vector<Gap> mesh_gaps(std::vector<double> fixed, double max_cell,
                           std::vector<MeshBand> bands) {
  // A band's ends are no part of the horn: an end within a cell of a value of
  // the horn moves onto it, or the sliver cell between them would shorten the
  // engine's time step (a 0.002 mm cell made one horn's run 15 times as many
  // steps).
  const std::vector<double> horn = fixed;
  for (MeshBand& band : bands) {
    for (double* end : {&band.lo, &band.hi}) {
      for (double v : horn) {
        if (std::fabs(v - *end) < band.cell) *end = v;
      }
      fixed.push_back(*end);
    }
  }
  std::sort(fixed.begin(), fixed.end());
  std::vector<double> lines;
  for (double v : fixed) {
    if (lines.empty() || v - lines.back() > 1e-9) lines.push_back(v);
  }
  std::vector<Gap> gaps;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const double lo = lines[i], hi = lines[i + 1];
    double cell = max_cell;
    for (const MeshBand& band : bands) {
      if (lo >= band.lo - 1e-9 && hi <= band.hi + 1e-9) cell = std::min(cell, band.cell);
    }
    gaps.push_back({lo, hi, std::max(1.0, std::ceil((hi - lo) / cell - 1e-9))});
  }
  if (gaps.empty() && !lines.empty()) gaps.push_back({lines[0], lines[0], 0});
  return gaps;
}

// The lines that split each gap into its cells.
std::vector<double> gap_lines(const std::vector<Gap>& gaps) {
  std::vector<double> out;
  for (const Gap& g : gaps) {
    const int n = static_cast<int>(g.cells);
    for (int k = 0; k < n; ++k) out.push_back(g.lo + (g.hi - g.lo) * k / n);
  }
  if (!gaps.empty()) out.push_back(gaps.back().hi);
  return out;
}

// One axis before its lines are made: the values it holds, its finer bands,
// the graded air beyond each end (none when 0) and the absorbing cells beyond
// that.
struct AxisPlan {
  std::vector<double> fixed;
  std::vector<MeshBand> bands;
  double air_low = 0, air_high = 0;
  int pml_low = 0, pml_high = kPmlCells;
};

struct MeshPlan {
  double res = 0;     // the horn's cell
  double zmin = 0;    // the first z line, where the guide starts
  double coarse = 0;  // the graded air's largest cell
  double air = 0;     // between the horn's outside and the absorber
  bool quarter = false, full = false;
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
  // The guide height holds few coarse cells, and the first step of the E-plane
  // staircase reflects strongly unless the throat is finer; b/2 stays a whole
  // number of fine cells so no sliver cell is left at the wall.
  double fine = std::min(res, b / 8);
  fine = (b / 2) / std::ceil((b / 2) / fine - 1e-9);
  const double fine_y = b / 2 + wl / 3;

  // The horn's outside; the air beyond it is either part of the uniform mesh
  // or graded.
  const double xw = A / 2 + t, yw = B / 2 + t;
  const double air = kModelAir * wl;
  const double graded_air = options.graded ? air : 0;
  const double xo = xw + air - graded_air, yo = yw + air - graded_air;
  m->z_excite = -m->guide_wavelength;
  const double zmin = m->z_excite - 10 * res;
  m->z_measure = m->z_excite + 0.4 * m->guide_wavelength;
  const double zmax = L + air - graded_air;
  const bool quarter = options.symmetry == ModelSymmetry::kQuarter;
  const bool full = options.symmetry == ModelSymmetry::kFull;
  m->x_floor = quarter ? 0 : -a / 2;
  m->y_floor = full ? -b / 2 : 0;

  plan->res = res;
  plan->zmin = zmin;
  plan->air = air;
  plan->quarter = quarter;
  plan->full = full;
  plan->coarse = std::max(res, kCoarsestCell * wl);
  // Absorbing cells outside the air, of the size of the last air cell; on -z
  // the guide runs through them from the first line.
  AxisPlan& x = plan->axes[0];
  AxisPlan& y = plan->axes[1];
  AxisPlan& z = plan->axes[2];
  if (quarter) {
    // The engine puts a magnetic wall halfway between the first two lines
    // (where the tangential H lives), so x = 0 lies mid-cell: lines at
    // +-c/2, the guide's wall a/2 a whole number of cells c beyond.
    const double c = (a / 2) / (std::ceil((a / 2) / res - 0.5 - 1e-9) + 0.5);
    x.fixed = {-c / 2, c / 2, a / 2, A / 2, xo};
    x.pml_low = 0;
  } else {
    x.fixed = {-xo, -A / 2, -a / 2, 0, a / 2, A / 2, xo};
    x.air_low = graded_air;
    x.pml_low = kPmlCells;
  }
  x.air_high = graded_air;
  if (full) {
    y.fixed = {-yo, -B / 2, -b / 2, 0, b / 2, B / 2, yo};
    y.air_low = graded_air;
    y.pml_low = kPmlCells;
  } else {
    y.fixed = {0, b / 2, B / 2, yo};
    y.pml_low = 0;
  }
  y.bands.push_back({full ? -fine_y : 0, fine_y, fine});
  y.air_high = graded_air;
  z.fixed = {zmin, m->z_excite, m->z_measure, 0, L, zmax};
  z.bands.push_back({-wl, wl, fine});
  // A wall that would step out rarely on the horn's cells steps often across
  // a band of finer ones.
  const double wall_x = wall_band_cell(A - a, L, res, wl),
               wall_y = wall_band_cell(B - b, L, res, wl);
  if (wall_x > 0) {
    x.bands.push_back({a / 2, A / 2, wall_x});
    if (!quarter) x.bands.push_back({-A / 2, -a / 2, wall_x});
  }
  if (wall_y > 0) {
    y.bands.push_back({b / 2, B / 2, wall_y});
    if (full) y.bands.push_back({-B / 2, -b / 2, wall_y});
  }
  z.air_high = graded_air;
  z.pml_low = 0;
  return true;
}

// The cells beyond one end of an axis, outward: the graded air, grown from
// the end cell of the uniform part, then the absorber's, each as wide as the
// last air cell.
std::vector<double> outer_cells(const AxisPlan& p, const MeshPlan& plan,
                                const std::vector<Gap>& gaps, bool high) {
  const double air = high ? p.air_high : p.air_low;
  const int pml = high ? p.pml_high : p.pml_low;
  double last = plan.res;
  std::vector<double> cells;
  if (air > 0 && !gaps.empty()) {
    const Gap& end = high ? gaps.back() : gaps.front();
    cells = graded_cells((end.hi - end.lo) / end.cells, air, kGradeRatio, plan.coarse);
  }
  if (!cells.empty()) last = cells.back();
  cells.insert(cells.end(), static_cast<size_t>(pml), last);
  return cells;
}

// The lines of one planned axis: the uniform part, the graded air and the
// absorbing cells.
std::vector<double> axis_lines(const AxisPlan& p, const MeshPlan& plan) {
  const std::vector<Gap> gaps = mesh_gaps(p.fixed, plan.res, p.bands);
  std::vector<double> lines = gap_lines(gaps);
  std::vector<double> below;
  for (const bool high : {true, false}) {
    double at = high ? lines.back() : lines.front();
    const std::vector<double> cells = outer_cells(p, plan, gaps, high);
    for (const double c : cells) {
      at += high ? c : -c;
      (high ? lines : below).push_back(at);
    }
  }
  std::reverse(below.begin(), below.end());
  below.insert(below.end(), lines.begin(), lines.end());
  return below;
}

}  // namespace

std::vector<double> graded_cells(double first, double distance, double ratio, double largest) {
  std::vector<double> cells;
  double covered = 0, cell = first;
  while (covered < distance - 1e-9) {
    cell = std::min(cell * ratio, largest);
    cells.push_back(cell);
    covered += cell;
  }
  return cells;
}

const char* symmetry_name(ModelSymmetry symmetry) {
  switch (symmetry) {
    case ModelSymmetry::kQuarter:
      return "quarter";
    case ModelSymmetry::kHalf:
      return "half";
    case ModelSymmetry::kFull:
      break;
  }
  return "full";
}

std::vector<double> model_axis_lines(const ModelAxis& axis, double cell, double coarsest) {
  MeshPlan plan;
  plan.res = cell;
  plan.coarse = coarsest;
  return axis_lines(
      {axis.fixed, axis.bands, axis.air_low, axis.air_high, axis.pml_low, axis.pml_high}, plan);
}

std::vector<double> mesh_axis(std::vector<double> fixed, double max_cell,
                              std::vector<MeshBand> bands) {
  return gap_lines(mesh_gaps(std::move(fixed), max_cell, std::move(bands)));
}

double wall_band_cell(double spread, double length, double cell, double wavelength) {
  const double rise = spread / 2;
  if (!(rise > 0) || length / (rise / cell) <= kLongWallStepWavelengths * wavelength) return 0;
  return std::min(cell, kWallBandStepWavelengths * wavelength * rise / length);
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
  for (size_t k = 0; k < 3; ++k) m.lines[k] = axis_lines(plan.axes[k], plan);
  const double a = m.a, b = m.b, A = mm(horn.aperture_h), B = mm(horn.aperture_e);
  const double L = mm(horn.flare_length);
  const double t = kModelWall, zmin = plan.zmin, air = plan.air;
  const bool quarter = plan.quarter, full = plan.full;
  const auto& x = m.lines[0];
  const auto& y = m.lines[1];
  const auto& z = m.lines[2];

  // Guide walls, from the first line to the mouth; in the quarter the top
  // and bottom walls reach the first line, across the magnetic wall.
  const double gy = full ? -b / 2 - t : 0;
  const double gx = quarter ? x.front() : -a / 2 - t;
  m.metal.push_back({{a / 2, gy, zmin}, {a / 2 + t, b / 2 + t, 0}});
  if (!quarter) m.metal.push_back({{-a / 2 - t, gy, zmin}, {-a / 2, b / 2 + t, 0}});
  m.metal.push_back({{gx, b / 2, zmin}, {a / 2 + t, b / 2 + t, 0}});
  if (full) m.metal.push_back({{-a / 2 - t, -b / 2 - t, zmin}, {a / 2 + t, -b / 2, 0}});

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
    const double fy = full ? -yn - t : 0;
    m.metal.push_back({{quarter ? x.front() : -xn - t, yn, z0}, {xn + t, yn + t, z1}});
    m.metal.push_back({{xn, fy, z0}, {xn + t, yn + t, z1}});
    if (!quarter) m.metal.push_back({{-xn - t, fy, z0}, {-xn, yn + t, z1}});
    if (full) m.metal.push_back({{-xn - t, -yn - t, z0}, {xn + t, -yn, z1}});
  }

  // Near-field box halfway between the horn and the absorber. The quarter's
  // starts on the first line, where the engine leaves every field zero: the
  // samples beyond then weigh whole cells when mirrored about x = 0.
  const double nx = A / 2 + t + air / 2, ny = B / 2 + t + air / 2;
  m.near_field = {{quarter ? x.front() : -nx, full ? -ny : 0, z[kPmlCells + 4]},
                  {nx, ny, L + air / 2}};
  return m;
}

double planned_cell_count(const HornGeometry& horn, const ModelOptions& options) {
  HornModel m;
  MeshPlan plan;
  if (!plan_mesh(horn, options, &m, &plan)) return 0;
  double cells = 1;
  for (const AxisPlan& p : plan.axes) {
    const std::vector<Gap> gaps = mesh_gaps(p.fixed, plan.res, p.bands);
    double lines = 1;
    for (const Gap& g : gaps) lines += g.cells;
    for (const bool high : {true, false}) {
      lines += static_cast<double>(outer_cells(p, plan, gaps, high).size());
    }
    cells *= lines;
  }
  return cells;
}

std::vector<std::pair<int, bool>> recorded_faces(const HornModel& model) {
  const ModelSymmetry symmetry = model.options.symmetry;
  std::vector<std::pair<int, bool>> faces;
  if (symmetry != ModelSymmetry::kQuarter) faces.emplace_back(0, false);
  faces.emplace_back(0, true);
  if (symmetry == ModelSymmetry::kFull) faces.emplace_back(1, false);
  faces.emplace_back(1, true);
  faces.emplace_back(2, true);
  return faces;
}

int mirror_images(ModelSymmetry symmetry) {
  switch (symmetry) {
    case ModelSymmetry::kQuarter:
      return 4;
    case ModelSymmetry::kHalf:
      return 2;
    case ModelSymmetry::kFull:
      break;
  }
  return 1;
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
