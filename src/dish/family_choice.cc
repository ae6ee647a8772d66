/*
 * Puts horns of several families into one dish and picks the family whose best horn has the
 * highest aperture efficiency. A horn of revolution is designed for each edge taper, turned into
 * pattern cuts and a feed profile, and scored in the dish; the pyramidal family goes through the
 * dish's own horn search instead. The comparison holds the shared dish, and its chosen index and
 * each family's best row are what the band calculation later reads, so the comparison must run
 * before it.
 */
#include "dish/family_choice.h"

#include <algorithm>

#include "analysis/circular_pattern.h"
#include "base/decimals_text.h"
#include "base/to_float.h"
#include "dish/dish_choice.h"
#include "dish/horn_feed.h"
#include "tables/waveguides.h"

namespace zolv {

DishResult circular_dish_result(const CircularDesign& d, double wl_cm, const DishGeometry& g,
                                const Reflector& r, std::optional<float> fixed_cm) {
  const CircularAperture ap = circular_aperture(d.horn, wl_cm);
  const AperturePattern pattern = circular_pattern(ap);
  FeedProfile p;
  DishResult out;
  // A pattern that can't be reduced to a profile returns a result with only why_none filled;
  // having no efficiency, it is passed over when the best row is sought.
  const Status s = cuts_profile(horn_cuts(pattern, feed_cut_step(pattern)), &p);
  if (!s.ok()) {
    out.why_none = s.message();
    return out;
  }
  // What shadows the aperture depends on the dish: the subreflector in a Cassegrain, the horn's
  // own mouth at a prime focus, nothing otherwise.
  const std::optional<double> block =
      g.kind == ReflectorKind::kCassegrain   ? std::optional<double>(g.sub_diameter_cm)
      : g.kind == ReflectorKind::kPrimeFocus ? std::optional<double>(d.horn.aperture_diameter_cm)
                                             : std::nullopt;
  // An infinite apex distance would make the search range infinite, so it counts as 0 and ten
  // wavelengths remain. At wl 3 cm, an apex of 40 cm gives max(30, 60) = 60 cm.
  const double apex = std::isfinite(ap.apex_cm) ? ap.apex_cm : 0;
  return dish_result(p, g, r, to_float(wl_cm), to_float(std::max(10 * wl_cm, 1.5 * apex)), block,
                     fixed_cm);
}

namespace {

// The -1 for a missing efficiency lies below any real one, so the first usable row wins even at 0.
double aperture_of(const std::optional<DishResult>& r) {
  return r && r->efficiency ? r->efficiency->aperture : -1;
}

FamilyBest circular_family(HornFamily family, const FamilyInputs& in, const FamilyComparison& c) {
  FamilyBest b;
  b.family = family;
  b.guide = in.circular_label;
  std::vector<float> tapers;
  if (in.taper_db) {
    tapers.push_back(*in.taper_db);
  } else {
    for (int t = kScanFirstDb; t <= kScanLastDb; ++t) tapers.push_back(static_cast<float>(t));
  }
  for (float taper : tapers) {
    FamilyRow row;
    row.taper_db = taper;
    CircularTargets t;
    t.family = family;
    t.freq_ghz = in.freq_ghz;
    t.guide_diameter_cm = in.circular_diameter_cm;
    t.guide_label = in.circular_label;
    t.taper_db = taper;
    t.angle_deg = c.geometry.edge_deg;
    t.exact = true;
    CircularDesign d;
    const Status s = design_circular(t, &d);
    if (s.ok()) {
      row.result = circular_dish_result(d, d.wl_cm, c.geometry, c.reflector);
      row.design = std::move(d);
    } else {
      row.unsolved = s.message();
    }
    // Tapers without a design keep their row too, with the reason in unsolved.
    b.rows.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < b.rows.size(); ++i) {
    const FamilyRow& row = b.rows[i];
    if (!row.design || !row.result.efficiency) continue;
    // Equal efficiencies keep the earlier row, hence the lower taper in a scan: 0.70, 0.74, 0.74
    // leaves best_row at 1.
    if (aperture_of(b.result) >= row.result.efficiency->aperture) continue;
    b.best_row = i;
    b.taper_db = row.taper_db;
    b.result = row.result;
    b.aperture = decimals_text(row.design->horn.aperture_diameter_cm, 3) + " cm";
  }
  if (!b.result) {
    b.why_none = b.rows.empty() || b.rows.front().unsolved.empty()
                     ? "no design of the family has an efficiency in this dish"
                     : b.rows.front().unsolved;
  }
  return b;
}

// Works on a local report holding copies of the dish. It leaves rows and best_row empty, which is
// how family_band recognises a pyramidal choice.
FamilyBest pyramidal_family(const FamilyInputs& in, const FamilyComparison& c) {
  FamilyBest b;
  b.family = HornFamily::kPyramidal;
  b.guide = in.rectangular_guide;
  DishReport report;
  report.reflector = c.reflector;
  report.geometry = c.geometry;
  HornOptions horn;
  horn.freq = in.freq_ghz;
  horn.guide = in.rectangular_guide;
  if (in.taper_db) horn.taper = *in.taper_db;
  const Status s = dish_horn_feeds(horn, {}, DesignPlan::kExact, &report);
  if (!s.ok()) {
    b.why_none = s.message();
    return b;
  }
  if (!report.chosen) {
    b.why_none = "no pyramidal horn is a feed to choose in this dish";
    return b;
  }
  const DishRow& row = report.rows[*report.chosen];
  b.taper_db = row.taper_db;
  b.result = row.result;
  if (row.h && row.e) {
    b.aperture = decimals_text(row.h->side, 3) + " x " + decimals_text(row.e->side, 3) + " cm";
  }
  return b;
}

}  // namespace

Status compare_families(const std::vector<HornFamily>& families, const FamilyInputs& in,
                        FamilyComparison* c) {
  c->inputs = in;
  // The dish is checked at the design wavelength before any horn is designed, so a bad one returns
  // with no family added.
  ZOLV_RETURN_IF_ERROR(check_dish(c->reflector, c->geometry, kLightCmPerNs / in.freq_ghz));
  for (HornFamily f : families) {
    c->families.push_back(f == HornFamily::kPyramidal ? pyramidal_family(in, *c)
                                                      : circular_family(f, in, *c));
  }
  for (std::size_t i = 0; i < c->families.size(); ++i) {
    const double e = aperture_of(c->families[i].result);
    // An efficiency must be above 0 to be chosen, which also drops the -1 of a family without a
    // result; on a tie the family asked for first stays.
    if (e > 0 && (!c->chosen || e > aperture_of(c->families[*c->chosen].result))) c->chosen = i;
  }
  if (!c->chosen) c->warnings.push_back("no feed chosen: no family has a feed for this dish");
  return Status();
}

Status family_band(const FamilyComparison& c, const std::vector<float>& freqs_ghz,
                   std::vector<FamilyBandPoint>* points) {
  if (!c.chosen) return Status::Error("no feed chosen: there is no horn to take across the band");
  const FamilyBest& b = c.families[*c.chosen];
  if (!b.best_row) {
    return Status::Usage(
        "--band with --family: the pyramidal horn chosen goes across the band "
        "in zolv dish --band without --family");
  }
  // best_row is only ever set to a row holding a design and an efficiency, so the design can be
  // dereferenced below.
  const FamilyRow& row = b.rows[*b.best_row];
  points->clear();
  for (float f : freqs_ghz) {
    // Only the wavelength changes from point to point: the horn keeps its dimensions and the feed
    // its distance found at the design frequency.
    points->push_back({f, circular_dish_result(*row.design, kLightCmPerNs / f, c.geometry,
                                               c.reflector, row.result.feed_distance_cm)});
  }
  return Status();
}

}  // namespace zolv
