#include "analysis/circular_design.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "analysis/circular_modes.h"
#include "analysis/circular_profile.h"
#include "base/shortest_text.h"
#include "base/text.h"
#include "design/horn_verdict.h"
#include "tables/circular_guides.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// The widest aperture radius, in wavelengths, a taper's design seeks.
constexpr double kWidestSearchWl = 60;

constexpr double kPiQ = std::numbers::pi;

// The optimum-gain horns: the rim's phase error and the efficiency.
struct GainRule {
  double s_wl, efficiency;
};
GainRule gain_rule(HornFamily f) {
  switch (f) {
    case HornFamily::kDualMode:
      return {0.44, 0.44};
    case HornFamily::kCorrugated:
      return {0.48, 0.43};
    case HornFamily::kConical:
    case HornFamily::kPyramidal:
      break;
  }
  return {0.375, 0.52};  // d = sqrt(3 lambda L): a^2 / (2 lambda L) = 3 / 8
}

double radians(double deg) { return deg * kPiQ / 180; }

// The dual-mode step's wider radius as a part of the aperture's at most:
// the flare beyond the phasing section gives the aperture its spherical phase.
constexpr double kStepOfAperture = 0.97;

// The narrowest wider radius of a dual-mode step: TM11's cut-off at
// F / kTm11CutoffMargin.
double narrowest_tm11_step_cm(double wl) { return kTm11CutoffMargin * kTm11Root * wl / (2 * kPiQ); }

// The narrowest aperture radius of a dual-mode horn: its step's.
double narrowest_dual_mode_cm(double wl) { return narrowest_tm11_step_cm(wl) / kStepOfAperture; }

double plane_phi(Plane p) { return p == Plane::kH ? 0 : kPiQ / 2; }

double level_db(const CircularAperture& ap, double theta, double phi) {
  return 20 * std::log10(std::abs(circular_field_at(ap, theta, phi).co));
}

// The aperture of radius a at the targets' S, in phase when asked.
CircularAperture trial(HornFamily family, double a, double s_wl, double wl, bool in_phase,
                       double alpha) {
  CircularAperture ap;
  ap.family = family;
  ap.radius_cm = a;
  ap.wl_cm = wl;
  ap.tm11_ratio = alpha;
  if (!in_phase) {
    const double slant = slant_for_phase_error(a, s_wl, wl);
    ap.apex_cm = std::sqrt(slant * slant - a * a);
  }
  return ap;
}

// The root of f (decreasing through 0 somewhere above lo) by a scan of
// `step` and bisection; none when f stays above 0 up to hi.
std::optional<double> first_fall(const std::function<double(double)>& f, double lo, double hi,
                                 double step) {
  double x0 = lo;
  double f0 = f(x0);
  if (f0 <= 0) return std::nullopt;
  for (double x1 = lo + step; x1 <= hi; x1 += step) {
    const double f1 = f(x1);
    if (f1 <= 0) {
      for (int i = 0; i < 60; ++i) {
        const double m = (x0 + x1) / 2;
        (f(m) > 0 ? x0 : x1) = m;
      }
      return (x0 + x1) / 2;
    }
    x0 = x1;
  }
  return std::nullopt;
}

// The angle, radians, where a plane's level first falls `db` below the axis.
std::optional<double> fall_angle(const CircularAperture& ap, double phi, double db) {
  return first_fall([&](double t) { return level_db(ap, t, phi) + db; }, 0, radians(179.9),
                    radians(0.5));
}

// The root of f over [lo, hi] by a scan and bisection; the point of least
// |f| and false when f has no sign change there.
std::pair<double, bool> root_in(const std::function<double(double)>& f, double lo, double hi) {
  const int n = 100;
  double best = lo, least = std::fabs(f(lo));
  double x0 = lo, f0 = f(lo);
  for (int i = 1; i <= n && hi > lo; ++i) {
    double x1 = lo + (hi - lo) * i / n;
    const double f1 = f(x1);
    if (std::fabs(f1) < least) least = std::fabs(f1), best = x1;
    if ((f0 > 0) != (f1 > 0)) {
      for (int j = 0; j < 50; ++j) {
        const double m = (x0 + x1) / 2;
        ((f(m) > 0) == (f0 > 0) ? x0 : x1) = m;
      }
      return {(x0 + x1) / 2, true};
    }
    x0 = x1;
    f0 = f1;
  }
  return {best, false};
}

// The least ratio of equal E- and H-plane levels at theta for radius a:
// TM11 widens the E plane from TE11's narrower beam, so the first crossing
// up from 0; the ratio of least gap when the planes never cross.
double equal_ratio(HornFamily family, double a, double s_wl, double wl, bool in_phase,
                   double theta) {
  const auto gap = [&](double alpha) {
    const CircularAperture ap = trial(family, a, s_wl, wl, in_phase, alpha);
    return level_db(ap, theta, kPiQ / 2) - level_db(ap, theta, 0);
  };
  return root_in(gap, 0, 1.5).first;
}

// The throat of a dual-mode horn whose step launches TM11 at ratio alpha.
// The step's wider radius sits mid-way (in k r) between TM11's cut-off and
// TE12's, where TM11 travels well and nothing above it does, or at the
// aperture (kStepOfAperture of it) when that is narrower, but never within
// kTm11CutoffMargin of TM11's cut-off; the narrower radius is the one whose
// mode matching gives alpha, reached from the guide by the throat's taper.
// When that radius is below the guide's, the step starts at the guide and
// its wider radius is sought instead; the nearest radius when none gives it.
struct Throat {
  DualModeThroat radii;
  bool reached = true;
};

Throat throat_for_ratio(double guide_radius, double alpha, double aperture_radius, double wl) {
  const double k = 2 * kPiQ / wl;
  const double lo2 = narrowest_tm11_step_cm(wl);
  const double hi2 = std::min(kTe12Root / k * 0.999, kStepOfAperture * aperture_radius);
  const double r2 = std::clamp((kTm11Root + kTe12Root) / 2 / k, lo2, std::max(lo2, hi2));
  const auto by_r1 = [&](double r1) { return std::abs(step_tm11_ratio(r1, r2, wl)) - alpha; };
  const auto [r1, found] = root_in(by_r1, 0.3 * r2, 0.999 * r2);
  if (found && r1 >= guide_radius) return {{r1, r2}, true};
  const auto by_r2 = [&](double r) {
    return std::abs(step_tm11_ratio(guide_radius, r, wl)) - alpha;
  };
  const auto [r2g, found2] =
      root_in(by_r2, std::max(lo2, guide_radius * 1.001), std::max(lo2, hi2));
  return {{guide_radius, r2g}, found2};
}

inline constexpr double kMinPhasingWl = 0.5;

// The dual-mode horn of that throat: the phasing length that brings TM11
// in phase with TE11 at the aperture.
CircularHorn phased_dual_mode(const CircularTargets& t, const DualModeThroat& throat, double a,
                              double slant, double wl, double* phasing) {
  const CircularHorn bare = dual_mode_horn(t.freq_ghz, t.guide_diameter_cm, throat, 0, a, slant);
  double step_z = 0;
  for (std::size_t i = 1; i < bare.wall.size(); ++i) {
    if (bare.wall[i].z_cm == bare.wall[i - 1].z_cm) step_z = bare.wall[i].z_cm;
  }
  const double slip = tm11_phase_slip(bare, step_z, wl);
  const double start = std::arg(step_tm11_ratio(throat.radius_cm, throat.step_radius_cm, wl));
  const double r2 = throat.step_radius_cm;
  const double dbeta = mode_beta(kTe11Root, r2, wl) - mode_beta(kTm11Root, r2, wl);
  double turn = std::fmod(-(start + slip), 2 * kPiQ);
  if (turn < 0) turn += 2 * kPiQ;
  // Whole turns more until the section is long enough for the step's
  // evanescent modes (TE12 first) to die out before the flare.
  while (turn / dbeta < kMinPhasingWl * wl) turn += 2 * kPiQ;
  *phasing = turn / dbeta;
  return dual_mode_horn(t.freq_ghz, t.guide_diameter_cm, throat, *phasing, a, slant);
}

struct Solved {
  double a = 0, s_wl = 0, alpha = 0, theta = 0;
};

// The radius, S and ratio of a taper run.
Status solve_taper(const CircularTargets& t, double wl, Solved* out) {
  const bool in_phase = !t.exact;
  const double theta = radians(t.angle_deg);
  const double phi = plane_phi(t.plane);
  const double guide_r = t.guide_diameter_cm / 2;
  double lo = std::max(guide_r, t.s_wl * wl) * 1.0001;
  if (t.family == HornFamily::kDualMode) {
    lo = std::max(lo, narrowest_dual_mode_cm(wl) * 1.0001);
  }
  double alpha = t.family == HornFamily::kDualMode ? 0.45 : 0;
  const double widest = kWidestSearchWl * wl;
  std::optional<double> a;
  bool narrow_too_low = false;
  for (int pass = 0; pass < (t.family == HornFamily::kDualMode ? 12 : 1); ++pass) {
    const auto f = [&](double r) {
      return level_db(trial(t.family, r, t.s_wl, wl, in_phase, alpha), theta, phi) + *t.taper_db;
    };
    a = first_fall(f, lo, widest, 0.02 * wl);
    if (!a) {
      narrow_too_low = f(lo) < 0;
      break;
    }
    if (t.family != HornFamily::kDualMode) break;
    const double next = equal_ratio(t.family, *a, t.s_wl, wl, in_phase, theta);
    if (std::fabs(next - alpha) < 1e-6) break;
    alpha = next;
  }
  if (!a && !narrow_too_low) {
    return Status::Error("no " + std::string(family_name(t.family)) + " horn reaches " +
                         shortest_text(static_cast<float>(*t.taper_db)) + " dB at " +
                         shortest_text(static_cast<float>(t.angle_deg)) +
                         " deg within an aperture " + shortest_text(kWidestSearchWl * 2) +
                         " wavelengths (" + shortest_text(static_cast<float>(2 * widest)) +
                         " cm) across; ask a larger angle or a smaller taper");
  }
  if (!a) {
    // The beam asked is wider than the narrowest aperture's.
    const bool dual = t.family == HornFamily::kDualMode;
    const std::string lowest =
        dual ? "the narrowest aperture whose step carries TM11 clear of its cut-off (" +
                   decimals_text(2 * lo, 3) + " cm)"
             : "an aperture as wide as the guide";
    return Status::Error("no " + std::string(family_name(t.family)) + " horn reaches " +
                         shortest_text(static_cast<float>(*t.taper_db)) + " dB at " +
                         shortest_text(static_cast<float>(t.angle_deg)) + " deg: " + lowest +
                         " is already below it there; ask a larger taper or a smaller angle" +
                         (dual ? ", or another family" : ", or a narrower guide"));
  }
  *out = {*a, t.s_wl, alpha, theta};
  return Status();
}

// The rim's phase error of a gain run's horn of radius r: the conical
// horn's from its slant 4 r^2 / (3 wl), the others' fixed.
double gain_s(HornFamily family, double r, double wl) {
  if (family == HornFamily::kConical) return phase_error_wl(r, 4 * r * r / (3 * wl), wl);
  return gain_rule(family).s_wl;
}

// The radius, S and ratio of a gain run.
// A horn longer or wider than any horn is refused before its far field is
// worked out, which grows with its size.
Status check_size(HornFamily family, double a_cm, double slant_cm) {
  if (2 * a_cm <= kLargestHornCm && slant_cm <= kLargestHornCm) return Status();
  const bool wide = 2 * a_cm > kLargestHornCm;
  return Status::Error("the " + std::string(family_name(family)) + " horn would be " +
                       shortest_text(static_cast<float>((wide ? 2 * a_cm : slant_cm) / 1e5)) +
                       (wide ? " km across" : " km long from its apex") +
                       ": not a horn (above 1 km)");
}

Status solve_gain(const CircularTargets& t, double wl, Solved* out) {
  const GainRule rule = gain_rule(t.family);
  const double k = 2 * kPiQ / wl;
  const double gain = std::pow(10, *t.gain_dbi / 10);
  double a = std::sqrt(gain / rule.efficiency) / k;
  ZOLV_RETURN_IF_ERROR(
      check_size(t.family, a, slant_for_phase_error(a, gain_s(t.family, a, wl), wl)));
  const auto aperture = [&](double r, double alpha) {
    return trial(t.family, r, gain_s(t.family, r, wl), wl, false, alpha);
  };
  const auto ratio_for = [&](double r) {
    if (t.family != HornFamily::kDualMode) return 0.0;
    double al = 0.45;
    for (int i = 0; i < 3; ++i) {
      const std::optional<double> th = fall_angle(aperture(r, al), 0, 10);
      if (!th) break;
      al = equal_ratio(t.family, r, gain_s(t.family, r, wl), wl, false, *th);
    }
    return al;
  };
  double alpha = ratio_for(a);
  // The gain grows as the radius squared at a fixed S: a few steps of
  // that rule meet it.
  for (int i = 0; t.exact && i < 12; ++i) {
    const double miss =
        *t.gain_dbi - aperture_directivity_dbi(circular_pattern(aperture(a, alpha)));
    if (std::fabs(miss) < 0.002) break;
    a *= std::pow(10, miss / 20);
    alpha = ratio_for(a);
  }
  const double guide_r = t.guide_diameter_cm / 2;
  const double s_wl = gain_s(t.family, a, wl);
  if (a <= guide_r || a <= s_wl * wl) {
    return Status::Error("the optimum-gain " + std::string(family_name(t.family)) + " horn of " +
                         shortest_text(static_cast<float>(*t.gain_dbi)) +
                         " dBi would have an aperture no wider than the guide: ask for more gain");
  }
  if (t.family == HornFamily::kDualMode && a < narrowest_dual_mode_cm(wl)) {
    return Status::Error("the optimum-gain dual-mode horn of " +
                         shortest_text(static_cast<float>(*t.gain_dbi)) +
                         " dBi is too narrow for a step that carries TM11 clear of its " +
                         "cut-off: ask for more gain");
  }
  const std::optional<double> th = fall_angle(aperture(a, alpha), 0, 10);
  *out = {a, s_wl, alpha, th.value_or(0)};
  return Status();
}

void add_flag(CircularDesign* d, bool when, CircularFlag f) {
  if (when) d->flags.push_back(f);
}

// The band's edges by its criterion, to 0.5 % of F, out to half and twice F.
void band_edges(CircularDesign* d) {
  const double f0 = d->targets.freq_ghz;
  const double theta = radians(d->angle_deg);
  const auto inside = [&](double f) {
    const CircularAperture ap = circular_aperture(d->horn, kLightCmPerNs / f);
    if (d->horn.family == HornFamily::kDualMode) {
      return std::fabs(level_db(ap, theta, 0) - level_db(ap, theta, kPiQ / 2)) <= kEqualBeamsDb;
    }
    return circular_cross_peak_db(ap) <= kBalancedCrossDb;
  };
  if (d->horn.family == HornFamily::kConical || !inside(f0)) return;
  double lo = f0, hi = f0;
  while (lo > 0.5 * f0 && inside(lo * 0.995)) lo *= 0.995;
  while (hi < 2 * f0 && inside(hi * 1.005)) hi *= 1.005;
  d->band_low_ghz = lo;
  d->band_high_ghz = hi;
}

}  // namespace

std::vector<CircularBandPoint> circular_band(const CircularDesign& d,
                                             const std::vector<double>& freqs_ghz) {
  const double theta = radians(d.angle_deg);
  std::vector<CircularBandPoint> out;
  for (double f : freqs_ghz) {
    const CircularAperture ap = circular_aperture(d.horn, kLightCmPerNs / f);
    CircularBandPoint p;
    p.freq_ghz = f;
    p.level_h_db = level_db(ap, theta, 0);
    p.level_e_db = level_db(ap, theta, kPiQ / 2);
    p.cross_db = circular_cross_peak_db(ap);
    out.push_back(p);
  }
  return out;
}

bool CircularDesign::has(CircularFlag f) const {
  return std::find(flags.begin(), flags.end(), f) != flags.end();
}

const char* family_name(HornFamily family) {
  switch (family) {
    case HornFamily::kPyramidal:
      return "pyramidal";
    case HornFamily::kConical:
      return "conical";
    case HornFamily::kDualMode:
      return "dual-mode";
    case HornFamily::kCorrugated:
      return "corrugated";
  }
  return "";
}

Status design_circular(const CircularTargets& t, CircularDesign* out) {
  CircularDesign d;
  d.targets = t;
  d.wl_cm = kLightCmPerNs / t.freq_ghz;
  d.cutoffs = circular_cutoffs(t.guide_diameter_cm);
  const double wl = d.wl_cm;
  Solved s;
  ZOLV_RETURN_IF_ERROR(t.gain_dbi ? solve_gain(t, wl, &s) : solve_taper(t, wl, &s));
  const double slant = slant_for_phase_error(s.a, s.s_wl, wl);
  ZOLV_RETURN_IF_ERROR(check_size(t.family, s.a, slant));
  bool reached = true;
  switch (t.family) {
    case HornFamily::kDualMode: {
      const Throat throat = throat_for_ratio(t.guide_diameter_cm / 2, s.alpha, s.a, wl);
      reached = throat.reached;
      d.throat_radius_cm = throat.radii.radius_cm;
      d.step_radius_cm = throat.radii.step_radius_cm;
      d.horn = phased_dual_mode(t, throat.radii, s.a, slant, wl, &d.phasing_length_cm);
      d.tm11_ratio = std::abs(tm11_ratio(d.horn, wl));
      break;
    }
    case HornFamily::kCorrugated: {
      d.horn = corrugated_horn(t.freq_ghz, t.guide_diameter_cm, s.a, slant);
      d.pitch_cm = wl / kSlotsPerWavelength;
      d.tooth_cm = kToothOfPitch * d.pitch_cm;
      if (!d.horn.slots.empty()) d.slot_depth_cm = d.horn.slots.back().depth_cm;
      d.converter_slots = std::min(static_cast<int>(d.horn.slots.size()), converter_slots());
      break;
    }
    case HornFamily::kConical:
    case HornFamily::kPyramidal:
      d.horn = cone_horn(HornFamily::kConical, t.freq_ghz, t.guide_diameter_cm, s.a, slant);
      break;
  }
  d.s_wl = s.s_wl;
  d.flare_deg = flare_angle(s.a, slant) * 180 / kPiQ;
  d.axial_length_cm = horn_axial_length(d.horn);
  d.angle_deg = s.theta * 180 / kPiQ;
  const CircularAperture ap = circular_aperture(d.horn, wl);
  const AperturePattern pattern = circular_pattern(ap);
  d.level_h_db = level_db(ap, s.theta, 0);
  d.level_e_db = level_db(ap, s.theta, kPiQ / 2);
  d.level_45_db = level_db(ap, s.theta, kPiQ / 4);
  if (auto h = fall_angle(ap, 0, 10)) d.half_width_10_h_deg = *h * 180 / kPiQ;
  if (auto e = fall_angle(ap, kPiQ / 2, 10)) d.half_width_10_e_deg = *e * 180 / kPiQ;
  d.cross_peak_db = circular_cross_peak_db(ap);
  d.directivity_dbi = aperture_directivity_dbi(pattern);
  d.aperture_efficiency = circular_aperture_efficiency(ap);
  const double cone = std::max(s.theta, radians(1));
  d.centre_h = circular_phase_centre(ap, 0, cone);
  d.centre_e = circular_phase_centre(ap, kPiQ / 2, cone);
  if (t.family == HornFamily::kDualMode) {
    double least = 0;
    d.least_cross_db = 1e9;
    for (double alpha = 0; alpha <= 1.2 + 1e-9; alpha += 0.01) {
      CircularAperture trial_ap = ap;
      trial_ap.tm11_ratio = alpha;
      const double x = circular_cross_peak_db(trial_ap);
      if (x < d.least_cross_db) d.least_cross_db = x, least = alpha;
    }
    d.least_cross_ratio = least;
  }
  std::vector<double> freqs;
  for (int i = 0; i <= 8; ++i) freqs.push_back(t.freq_ghz * (0.8 + 0.05 * i));
  d.band = circular_band(d, freqs);
  band_edges(&d);
  d.full_wave = revolved_runs_like(d.horn.family, d.horn.aperture_diameter_cm / wl);
  const double plane_level = t.plane == Plane::kH ? d.level_h_db : d.level_e_db;
  add_flag(&d, 2 * s.a / wl < kSmallCircularApertureWl, CircularFlag::kSmallAperture);
  add_flag(&d, d.s_wl > kLargeCircularPhaseErrorWl, CircularFlag::kLargePhaseError);
  const CircularGuideState guide = circular_guide_state(t.guide_diameter_cm, t.freq_ghz);
  add_flag(&d, guide == CircularGuideState::kBelowCutoff, CircularFlag::kGuideBelowCutoff);
  add_flag(&d, guide == CircularGuideState::kOvermoded, CircularFlag::kGuideOvermoded);
  add_flag(&d, t.taper_db && std::fabs(plane_level + *t.taper_db) > kCircularTaperMissDb,
           CircularFlag::kTaperMissed);
  add_flag(&d,
           t.gain_dbi && t.exact && std::fabs(d.directivity_dbi - *t.gain_dbi) > kGainToleranceDb,
           CircularFlag::kGainMissed);
  add_flag(&d, !reached, CircularFlag::kRatioUnreachable);
  add_flag(
      &d,
      t.family == HornFamily::kDualMode && std::fabs(d.level_h_db - d.level_e_db) > kEqualBeamsDb,
      CircularFlag::kPlanesUnequal);
  add_flag(&d,
           t.family == HornFamily::kCorrugated &&
               d.horn.slots.size() < static_cast<std::size_t>(converter_slots()),
           CircularFlag::kShortConverter);
  *out = std::move(d);
  return Status();
}

}  // namespace zolv
