#include "dish/dish_feed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/shortest_text.h"
#include "base/to_float.h"
#include "dish/dish_angles.h"

namespace zolv {
DishResult dish_result(const FeedProfile& p, const DishGeometry& g, const Reflector& r,
                       std::optional<float> wl, float limit_cm) {
  DishResult out;
  const double theta0 = g.edge_deg / kDegreesPerRadian;
  if (!(theta0 <= p.reach)) {
    out.why_none = "the pattern reaches " +
                   shortest_text(static_cast<float>(p.reach * kDegreesPerRadian)) +
                   " degrees, short of the edge angle";
    return out;
  }
  double kd = 0;
  if (wl) {
    const double k = 2 * kDishPi / *wl;
    if (std::optional<double> best = best_displacement(p, theta0, k * limit_cm)) {
      kd = *best;
      out.feed_distance_cm = to_float(kd / k);
    }
  }
  out.efficiency = dish_efficiency(p, theta0, kd);
  if (!out.efficiency) {
    out.why_none = "the pattern radiates no power";
    return out;
  }
  if (wl) {
    const double ratio = kDishPi * r.diameter_cm / *wl;
    out.directivity_dbi = to_float(10 * std::log10(out.efficiency->aperture * ratio * ratio));
  }
  const EdgeLevels levels = edge_levels(p, theta0);
  if (levels.h_db) out.edge_h_db = to_float(*levels.h_db - static_cast<double>(g.space_loss_db));
  if (levels.e_db) out.edge_e_db = to_float(*levels.e_db - static_cast<double>(g.space_loss_db));
  return out;
}

DishResult horn_dish_result(const HornFeed& feed, const DishGeometry& g, const Reflector& r) {
  std::string why;
  const std::optional<FeedProfile> p = horn_profile(feed, g.edge_deg / kDegreesPerRadian, &why);
  DishResult out;
  if (p) {
    const float far = std::max(*feed.centre_h_cm, *feed.centre_e_cm);
    out = dish_result(*p, g, r, feed.wl, std::max(10 * feed.wl, 2 * far));
  } else {
    out.why_none = why;
  }
  out.centre_h_cm = feed.centre_h_cm;
  out.centre_e_cm = feed.centre_e_cm;
  if (p && out.efficiency && out.feed_distance_cm) {
    const double k = 2 * kDishPi / feed.wl;
    const double mean = (static_cast<double>(*feed.centre_h_cm) + *feed.centre_e_cm) / 2;
    const std::optional<double> there =
        aperture_efficiency(*p, g.edge_deg / kDegreesPerRadian, k * mean);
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
  if (!d.design) {
    out.push_back(
        {d.exact_miss == ExactMiss::kBeyondTables ? SetAside::kBeyondTables : SetAside::kNoDesign,
         std::nullopt});
    return out;
  }
  if (!d.verdict.ok()) out.push_back({SetAside::kNotHorn, std::nullopt});
  if (!d.flags) return out;
  const DesignFlags& f = *d.flags;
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
      if (is_horn(d) && !(widest < r.diameter_cm)) {
        // Not weighed: the search for its place spans its length, which grows without bound.
        row.reasons.push_back({SetAside::kWiderThanDish, widest});
        row.result.why_none = "the horn is as wide as the dish";
      } else {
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
