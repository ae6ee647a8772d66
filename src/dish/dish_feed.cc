/*
 * Works out how a feed performs in a given dish, and ranks horns by it. A horn becomes a pattern
 * profile, the profile is placed along its axis by a search or at a fixed distance, and
 * efficiency, edge levels, blockage and directivity are computed at that place. Offset dishes take
 * their own integrals, while the other kinds share those of the symmetric paraboloid. Where no
 * figure can be given, the result carries why_none and an empty efficiency, which the later steps
 * test before going on. Rows gather reasons for being set aside, and only a row without reasons
 * can be chosen.
 */
#include "dish/dish_feed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/shortest_text.h"
#include "base/to_float.h"
#include "dish/dish_angles.h"
#include "dish/offset_dish.h"

namespace zolv {

namespace {

// No efficiency of a dish exceeds 1; a figure that does comes of a feed grid
// too coarse, and is no number.
bool within_one(const Efficiency& e) {
  // Leaves 0.0005 for rounding in the integrals. The negated comparison below also turns away NaN.
  constexpr float kRoom = 1.0005f;
  for (float v : {e.aperture, e.spillover, e.illumination, e.phase, e.polarisation}) {
    if (!(v <= kRoom)) return false;
  }
  return true;
}

}  // namespace

namespace {

// The displacement kd is settled first, because the efficiency and the blockage depend on it.
// Without a wavelength it stays 0, fixed_cm is not used, and neither a feed distance nor a
// directivity is given.
DishResult dish_result_of(const FeedProfile& p, const DishGeometry& g, const Reflector& r,
                          std::optional<float> wl, float limit_cm, std::optional<double> block_cm,
                          std::optional<float> fixed_cm) {
  DishResult out;
  if (!p.power.empty() && p.total > 0) {
    // Power on the first sample against the mean over the sphere: a value of 6 with a total of 4
    // pi gives 10 log10(6) = 7.8 dBi.
    const double d = 10 * std::log10(4 * kDishPi * p.power.front() / p.total);
    if (std::isfinite(d)) out.feed_directivity_dbi = to_float(d);
  }
  const double theta0 = g.edge_deg / kDegreesPerRadian;
  const bool offset = g.kind == ReflectorKind::kOffset && r.offset_height_cm;
  // An offset dish needs the pattern from the tilt direction out to the upper rim: with the rim at
  // 70 degrees and a tilt of 40, it must reach 30. The small margin below admits a pattern that
  // ends right at the edge despite rounding.
  const double reach_needed = offset ? (g.upper_deg - g.tilt_deg) / kDegreesPerRadian : theta0;
  if (!(reach_needed <= p.reach * (1 + 1e-6))) {
    out.why_none = "the pattern reaches " +
                   shortest_text(static_cast<float>(p.reach * kDegreesPerRadian)) +
                   " degrees, short of the edge angle";
    return out;
  }
  const std::optional<double> k =
      wl ? std::optional<double>(2 * kDishPi / *wl) : std::optional<double>();
  double kd = 0;
  if (offset) {
    const OffsetDish dish{static_cast<double>(g.focal_cm), r.diameter_cm, *r.offset_height_cm};
    if (k && fixed_cm) {
      kd = *k * *fixed_cm;
      out.feed_distance_cm = fixed_cm;
    } else if (k) {
      // If the search finds no place, kd stays 0 and the distance stays empty, so no place is
      // reported.
      if (std::optional<double> best = offset_displacement(p, dish, *k * limit_cm)) {
        kd = *best;
        out.feed_distance_cm = to_float(kd / *k);
      }
    }
    const std::optional<OffsetFigures> f =
        offset_figures(p, dish, kd, wl ? std::optional<double>(*wl) : std::nullopt);
    if (f) {
      out.efficiency = f->efficiency;
      out.upper_rim_db = to_float(f->upper_rim_db);
      out.lower_rim_db = to_float(f->lower_rim_db);
      if (f->cross_peak_db) out.cross_peak_db = to_float(*f->cross_peak_db);
    }
  } else {
    if (k && fixed_cm) {
      kd = *k * *fixed_cm;
      out.feed_distance_cm = fixed_cm;
    } else if (k) {
      if (std::optional<double> best = best_displacement(p, theta0, *k * limit_cm)) {
        kd = *best;
        out.feed_distance_cm = to_float(kd / *k);
      }
    }
    out.efficiency = dish_efficiency(p, theta0, kd);
    if (out.efficiency && block_cm) {
      // The aperture of the paraboloid the feed sees: radius 2 f' tan(t/2).
      const double f_seen = static_cast<double>(g.equivalent_f_over_d) * r.diameter_cm;
      // Inverts radius = 2 f' tan(t/2) for the blocking circle. A 6 cm circle before a 60 cm dish
      // of F/D 0.5 gives f' = 30 and 2 atan(3 / 60) = 5.7 degrees.
      const double theta_b = 2 * std::atan(*block_cm / 2 / (2 * f_seen));
      if (const std::optional<double> b = blockage_efficiency(p, theta0, theta_b, kd)) {
        out.blockage = to_float(*b);
      }
    }
    const EdgeLevels levels = edge_levels(p, theta0);
    // The pattern's level is lowered by the geometry's space loss: -10 dB with a loss of 2 dB
    // becomes -12 dB at the edge.
    if (levels.h_db) out.edge_h_db = to_float(*levels.h_db - static_cast<double>(g.space_loss_db));
    if (levels.e_db) out.edge_e_db = to_float(*levels.e_db - static_cast<double>(g.space_loss_db));
  }
  if (!out.efficiency) {
    out.why_none = "the pattern radiates no power";
    return out;
  }
  if (!within_one(*out.efficiency)) {
    // Clears everything gathered so far, since the levels and the feed distance come from the same
    // coarse pattern. With the distance gone, dish_result adds no place either.
    out = DishResult();
    out.why_none = "an efficiency above 1: the pattern's angles are too far apart";
    return out;
  }
  if (wl) {
    const double ratio = kDishPi * r.diameter_cm / *wl;
    // The blockage is left out of the aperture efficiency and enters only here. For 60 cm at 3 cm
    // the ratio is 62.8; an efficiency of 0.6 without blockage gives 2369, or 33.7 dBi.
    const double gain = out.efficiency->aperture * out.blockage.value_or(1.0f) * ratio * ratio;
    out.directivity_dbi = to_float(10 * std::log10(gain));
  }
  return out;
}

}  // namespace

DishResult dish_result(const FeedProfile& p, const DishGeometry& g, const Reflector& r,
                       std::optional<float> wl, float limit_cm, std::optional<double> block_cm,
                       std::optional<float> fixed_cm) {
  DishResult out = dish_result_of(p, g, r, wl, limit_cm, block_cm, fixed_cm);
  if (out.feed_distance_cm) out.place = feed_place(g, r, *out.feed_distance_cm);
  return out;
}

// Diameter of the circle with the area of the a by b aperture, since the blockage integral takes a
// circle: 8 by 6 cm gives 7.8 cm.
double horn_shadow_cm(double a_cm, double b_cm) { return 2 * std::sqrt(a_cm * b_cm / kDishPi); }

void add_noise(const NoiseInputs& noise, DishResult* r) {
  if (!r->efficiency) return;
  const double spill = (1 - static_cast<double>(r->efficiency->spillover)) * noise.t_ground_k;
  // The spillover may pass 1 by the room within_one leaves, which would make the noise slightly
  // negative. A spillover of 0.9 over ground at 290 K gives 29 K.
  r->spill_noise_k = to_float(std::max(spill, 0.0));
  if (noise.t_receiver_k && r->directivity_dbi) {
    const double t = *r->spill_noise_k + static_cast<double>(*noise.t_receiver_k);
    // The logarithm needs a temperature above 0; with neither spill nor receiver noise, G/T stays
    // empty.
    if (t > 0) r->g_over_t_db = to_float(*r->directivity_dbi - 10 * std::log10(t));
  }
}

// A horn whose profile fails still reports its phase centres, with the failure as why_none.
DishResult horn_dish_result(const HornFeed& feed, const DishGeometry& g, const Reflector& r,
                            std::optional<float> fixed_cm) {
  FeedProfile p;
  const Status s = horn_profile(feed, &p);
  if (!s.ok()) {
    DishResult out;
    out.why_none = s.message();
    out.centre_h_cm = feed.centre_h_cm;
    out.centre_e_cm = feed.centre_e_cm;
    return out;
  }
  return horn_pattern_dish_result(feed, p, g, r, fixed_cm);
}

DishResult horn_pattern_dish_result(const HornFeed& feed, const FeedProfile& p,
                                    const DishGeometry& g, const Reflector& r,
                                    std::optional<float> fixed_cm) {
  // The phase centre lies between the aperture and the farther apex.
  const double apex = std::max(feed.aperture.apex_h_cm, feed.aperture.apex_e_cm);
  // What stands in front of the dish: the subreflector of a Cassegrain, the horn itself at a prime
  // focus, and nothing for the other kinds.
  const std::optional<double> block =
      g.kind == ReflectorKind::kCassegrain ? std::optional<double>(g.sub_diameter_cm)
      : g.kind == ReflectorKind::kPrimeFocus
          ? std::optional<double>(horn_shadow_cm(feed.aperture.a_cm, feed.aperture.b_cm))
          : std::nullopt;
  // The search range is the larger of ten wavelengths and 1.5 times the longer apex distance: at 3
  // cm, an apex of 40 cm gives 60 cm and one of 10 cm gives 30 cm.
  DishResult out = dish_result(p, g, r, feed.wl, to_float(std::max(10.0 * feed.wl, 1.5 * apex)),
                               block, fixed_cm);
  out.centre_h_cm = feed.centre_h_cm;
  out.centre_e_cm = feed.centre_e_cm;
  // Compares the place used with the midpoint of the two planes' phase centres: 0.70 against 0.68
  // is 0.13 dB. Offset dishes are left out because aperture_efficiency integrates over a symmetric
  // dish.
  if (out.efficiency && out.feed_distance_cm && feed.centre_h_cm && feed.centre_e_cm &&
      g.kind != ReflectorKind::kOffset) {
    const double k = 2 * kDishPi / feed.wl;
    const double mean = (static_cast<double>(*feed.centre_h_cm) + *feed.centre_e_cm) / 2;
    const std::optional<double> there =
        aperture_efficiency(p, g.edge_deg / kDegreesPerRadian, k * mean);
    if (there && *there > 0) {
      out.mean_centre_loss_db = to_float(10 * std::log10(out.efficiency->aperture / *there));
    }
  }
  return out;
}

namespace {

// The reasons a design rules itself out, before it is put in the dish.
std::vector<SetAsideReason> design_reasons(const DesignRow& d) {
  std::vector<SetAsideReason> out;
  // Without a design there are no flags or verdict worth adding, so this reason stands alone.
  if (!d.design) {
    out.push_back(
        {d.exact_miss == ExactMiss::kBeyondTables ? SetAside::kBeyondTables : SetAside::kNoDesign,
         std::nullopt});
    return out;
  }
  if (!d.verdict.ok()) out.push_back({SetAside::kNotHorn, std::nullopt});
  if (!d.flags) return out;
  const DesignFlags& f = *d.flags;
  // Gathered over both planes first, so that a fault in both is listed once.
  bool beyond = false;
  bool split = false;
  for (Plane p : {Plane::kH, Plane::kE}) {
    const PlaneFlags& pf = f.plane(p);
    beyond = beyond || pf.beyond_tables || pf.s_beyond_tables;
    split = split || pf.split_beam;
  }
  if (beyond) out.push_back({SetAside::kBeyondTables, std::nullopt});
  if (f.taper_missed) out.push_back({SetAside::kTaperMissed, f.taper_miss_db});
  if (split) out.push_back({SetAside::kSplitBeam, std::nullopt});
  return out;
}

}  // namespace

std::vector<DishRow> horn_rows(const HornRun& run, std::optional<float> taper_db,
                               const std::vector<float>& s_values, DesignPlan plan,
                               const DishGeometry& g, const Reflector& r) {
  // A gain fixes the horn by itself, so no angles are passed; otherwise the edge angle is asked in
  // both planes.
  const std::vector<AnglePair> pairs =
      run.gain_dbi ? std::vector<AnglePair>{} : std::vector<AnglePair>{{g.edge_deg, g.edge_deg}};
  const DesignReport report = compute_designs(run, s_values, pairs, plan);
  std::vector<DishRow> rows;
  for (const DesignRow& d : report.rows) {
    DishRow row;
    row.taper_db = taper_db;
    row.s = d.s;
    row.design = d.design;
    row.unsolved = d.unsolved.empty() ? "no design" : d.unsolved;
    row.verdict = d.verdict;
    row.flags = d.flags;
    row.axial_length = d.axial_length;
    row.stored = d.stored;
    row.reasons = design_reasons(d);
    if (d.design) {
      row.h = plane_values(run.setup, d.design->horn, Plane::kH);
      row.e = plane_values(run.setup, d.design->horn, Plane::kE);
      const float widest = std::max(row.h->side, row.e->side);
      // A horn exactly as wide as the dish is set aside too. The width stored with the reason is
      // what dish_horn_feeds reads to name the narrowest horn.
      if (is_horn(d) && !(widest < r.diameter_cm)) {
        // Not weighed: the search for its place spans its length, which grows without bound.
        row.reasons.push_back({SetAside::kWiderThanDish, widest});
        row.result.why_none = "the horn is as wide as the dish";
      } else {
        // Done even when the design already has reasons against it, so the row still shows its
        // figures.
        row.result = horn_dish_result(horn_feed(run.setup, d.stored), g, r);
        if (!row.result.efficiency) row.reasons.push_back({SetAside::kNoNumber, std::nullopt});
      }
    } else {
      row.result.why_none = row.unsolved;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Two passes: the best must be known before the others can be given their shortfall. Efficiencies
// of 0.71, 0.74 and 0.74 choose the second row, as a tie keeps the earlier one; the first is then
// marked lower by 0.03 and the third by 0. The rows are changed, but a second call makes the same
// choice, since the chosen row gains no reason.
std::optional<std::size_t> choose_feed(std::vector<DishRow>& rows) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DishRow& row = rows[i];
    if (!row.reasons.empty() || !row.result.efficiency) continue;
    if (!best || row.result.efficiency->aperture > rows[*best].result.efficiency->aperture) {
      best = i;
    }
  }
  if (!best) return best;
  const float top = rows[*best].result.efficiency->aperture;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    DishRow& row = rows[i];
    if (i == *best || !row.reasons.empty() || !row.result.efficiency) continue;
    row.reasons.push_back({SetAside::kLower, top - row.result.efficiency->aperture});
  }
  return best;
}

}  // namespace zolv
