/*
 * Refuses a reflector that is too small, too flat or seen under no usable angle, then designs
 * horns for it and picks the best. The options are resolved into one run for each taper; the run's
 * horns are put in the dish as rows, and both are appended to the report, each row holding the
 * index of its run. The report must already hold the reflector and its geometry, since the checks
 * and the designs read them. A usage error returns at once and leaves in the report what was
 * gathered so far.
 */
#include "dish/dish_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/shortest_text.h"
#include "base/text.h"
#include "base/to_float.h"
#include "design/design_setup.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// Three significant digits, for figures that may be tiny or huge.
std::string figure(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", v);
  return buf;
}

// The options that fix the angle under which the feed sees the dish, as
// given.
std::string angle_options(const Reflector& r) {
  // An offset height is named alone; otherwise a magnification goes before the F/D, as in
  // "--magnification 3 with --f-over-d 0.4".
  if (r.offset_height_cm) return "--offset-height " + shortest_text(*r.offset_height_cm);
  std::string out = "--f-over-d " + shortest_text(r.f_over_d);
  if (r.magnification) out = "--magnification " + shortest_text(*r.magnification) + " with " + out;
  return out;
}

}  // namespace

// The edge angle is tested twice: first for being above 0 with a finite F/D, which the depth
// formula divides by, and at the end against kSmallestEdgeDeg. A dish that is both small and flat
// is thus reported by its size or depth when the wavelength is known.
Status check_dish(const Reflector& r, const DishGeometry& g, std::optional<double> wl) {
  const double edge = g.edge_deg;
  const double fd = g.equivalent_f_over_d;
  const auto no_edge = [&] {
    return Status::Usage(angle_options(r) + ": the feed sees the dish under an edge angle of " +
                         figure(edge) + " deg: no feed can fill it");
  };
  // Written as a negation so that a NaN angle is refused too.
  if (!(edge > 0) || !std::isfinite(fd)) return no_edge();
  // Without a wavelength only the angle can tell a plate.
  if (!wl) return edge >= kSmallestEdgeDeg ? Status() : no_edge();
  const double d = r.diameter_cm;
  // At a wavelength of 3 cm the least diameter is 6 cm; one of 5 cm is refused as 1.67 wavelengths
  // across.
  if (d < kSmallestDishWl * *wl) {
    return Status::Usage("--diameter " + shortest_text(r.diameter_cm) + ": the dish is " +
                         figure(d / *wl) + " wavelengths across; a dish is " +
                         shortest_text(static_cast<float>(kSmallestDishWl)) + " wavelengths (" +
                         decimals_text(kSmallestDishWl * *wl, 2) +
                         " cm) across at least (the diameter is in cm)");
  }
  // The depth of the paraboloid the feed sees: D / (16 F/D).
  if (d / (16 * fd) < *wl / 16) {
    // The depth test reduces to F/D > D / wavelength, which is why that ratio is given as the
    // largest F/D: 60 cm at 3 cm allows 20.
    return Status::Usage(angle_options(r) + ": the paraboloid the feed sees (F/D " + figure(fd) +
                         ", " + shortest_text(r.diameter_cm) + " cm across) is " +
                         figure(d / (16 * fd)) + " cm deep, under a sixteenth of the wavelength (" +
                         decimals_text(*wl, 2) +
                         " cm): it focuses no better than a flat plate; its F/D is at most " +
                         decimals_text(d / *wl, 1) + " for a dish");
  }
  return edge >= kSmallestEdgeDeg ? Status() : no_edge();
}

Status dish_horn_feeds(const HornOptions& horn, const std::vector<float>& s_values, DesignPlan plan,
                       DishReport* report) {
  const float edge = report->geometry.edge_deg;
  // The frequency is known before any horn is designed: a dish that is none
  // is said before the designs fail on it.
  const std::optional<double> wl = horn.freq && *horn.freq > 0
                                       ? std::optional<double>(kDialogueLightCmPerNs / *horn.freq)
                                       : std::nullopt;
  ZOLV_RETURN_IF_ERROR(check_dish(report->reflector, report->geometry, wl));
  // Only taper designs use the edge angle, so a gain horn is let through at 90 degrees or more.
  if (!horn.gain && !(edge < 90)) {
    return Status::Usage("the edge angle is " + shortest_text(edge) +
                         " degrees: a horn is designed for an edge below 90 degrees");
  }
  // One entry for each run; a gain puts in a single empty taper so that the loop still runs once.
  std::vector<std::optional<double>> tapers;
  if (horn.gain) {
    tapers.emplace_back();
  } else if (horn.taper) {
    tapers.push_back(horn.taper);
  } else {
    report->taper_scan = true;
    for (int t = kScanFirstDb; t <= kScanLastDb; ++t) tapers.emplace_back(t);
  }
  report->plan = horn.gain ? DesignPlan::kOptimumGain : plan;
  bool size_checked = false;
  for (const std::optional<double>& taper : tapers) {
    HornOptions o = horn;
    o.taper = taper;
    if (!horn.gain) {
      o.h_angle = o.e_angle = edge;
      const float t = static_cast<float>(*taper);
      // Tapers outside this range are not judged here but go on to resolve_horn.
      if (t > 0 && t <= kMaxTaperDb && !widened_below_right_angle(t, edge)) {
        if (report->taper_scan) {
          report->skipped_tapers.push_back(t);
          continue;
        }
        return Status::Usage("--taper " + shortest_text(t) + ": at the dish's edge angle of " +
                             decimals_text(edge, 2) +
                             " deg no horn from the tables gives so small a " +
                             "taper (the angle widened for the obliquity factor passes 90 " +
                             "deg); ask a larger taper (dB)");
      }
    }
    HornRun run;
    ZOLV_RETURN_IF_ERROR(resolve_horn(o, &run));
    // Repeats the check with the wavelength the run settled on, which also covers options that
    // gave no frequency. Once is enough, as only the taper changes between passes.
    if (!size_checked) {
      ZOLV_RETURN_IF_ERROR(check_dish(report->reflector, report->geometry, run.setup.wl));
      size_checked = true;
    }
    for (const std::string& w : run.warnings) {
      // Runs of a scan can raise the same warning; it is kept once.
      if (std::find(report->warnings.begin(), report->warnings.end(), w) ==
          report->warnings.end()) {
        report->warnings.push_back(w);
      }
    }
    report->freq_ghz = run.in.f;
    std::optional<float> taper_db;
    if (!run.gain_dbi) taper_db = run.in.et;
    std::vector<DishRow> rows =
        horn_rows(run, taper_db, s_values, report->plan, report->geometry, report->reflector);
    for (DishRow& row : rows) {
      // The run is pushed after its rows, so the present size is the index it will get. Pushing it
      // earlier would make each row point one too far.
      row.run = report->runs.size();
      report->rows.push_back(std::move(row));
    }
    report->runs.push_back(std::move(run));
  }
  // Horns as wide as the dish in every row: the dish is too small for its angle.
  std::optional<float> narrowest;
  bool any_fits = false;
  for (const DishRow& row : report->rows) {
    const auto wide =
        std::find_if(row.reasons.begin(), row.reasons.end(),
                     [](const SetAsideReason& x) { return x.why == SetAside::kWiderThanDish; });
    if (wide == row.reasons.end()) {
      // A horn that fits the dish counts even if it was set aside for another reason, so the error
      // below is kept for dishes where width rules out every real horn. With horns of 70 and 64 cm
      // for a 60 cm dish and none that fits, the error quotes 64.
      any_fits = any_fits || (row.design && row.verdict.ok());
    } else if (!narrowest || *wide->figure < *narrowest) {
      narrowest = wide->figure;
    }
  }
  if (narrowest && !any_fits) {
    return Status::Usage("--diameter " + shortest_text(report->reflector.diameter_cm) +
                         ": the dish is narrower than every horn that fills its edge angle of " +
                         decimals_text(edge, 2) + " deg (the narrowest " +
                         decimals_text(*narrowest, 1) + " cm across; the diameter is in cm)");
  }
  // A scan may skip every taper and leave no run to describe.
  if (!report->runs.empty()) {
    const HornRun& run = report->runs.back();
    report->feed =
        "horns designed for the dish at " + shortest_text(run.in.f) + " GHz, " + run.guide_label +
        (run.gain_dbi ? ", the optimum-gain horn of " + shortest_text(*run.gain_dbi) + " dBi"
         : report->taper_scan
             ? ", edge taper " + std::to_string(kScanFirstDb) + " to " +
                   std::to_string(kScanLastDb) + " dB at the edge angle in both planes"
             : ", edge taper " + shortest_text(run.in.et) +
                   " dB at the edge angle in both planes") +
        (report->plan == DesignPlan::kExact           ? ", each solved for the taper"
         : report->plan == DesignPlan::kModifiedAngle ? ", the series designs"
                                                      : "");
  }
  // No choice is not an error: the status is still OK, so callers must test chosen.
  report->chosen = choose_feed(report->rows);
  return Status();
}

}  // namespace zolv
