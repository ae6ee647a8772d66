/*
 * Writes a designed circular horn, its radiation pattern and its behaviour over a band as tables,
 * CSV, JSON, an SVG plot and a cut file. The design arrives finished and is only read: the flags
 * set on it are looked up as short codes and as warning sentences. The three JSON layouts share
 * inputs_of, and the design and pattern ones also share figures_json, so the same key means the
 * same figure in each. The pattern's CSV, JSON and SVG compute their samples here through row_at,
 * while the band layouts print points handed to them. A figure that does not exist becomes "-",
 * "none", an empty cell or null, as the layout allows.
 */
#include "report/circular_layouts.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/circular_profile.h"
#include "base/shortest_text.h"
#include "base/text.h"
#include "picture/pattern_plot.h"
#include "report/cut_file.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

constexpr double kPiL = std::numbers::pi;

std::string fx(double v, int decimals) { return decimals_text(v, decimals); }
// Narrowing to float first limits the text to the digits a float can hold, about seven, instead of
// a double's long tail.
std::string st(double v) { return shortest_text(static_cast<float>(v)); }
// Serves the half-widths, which are empty when the design holds none.
std::string opt_fx(const std::optional<double>& v, int decimals) {
  return v ? fx(*v, decimals) : "-";
}

struct FlagText {
  CircularFlag flag;
  const char* code;
};
// Each flag needs a row here and a case in warning_of. One without a row gets an empty code, which
// would go into the "flags" arrays unnoticed. The strings are output that readers of the JSON may
// match on, so renaming one changes the format.
constexpr FlagText kFlagCodes[] = {
    {CircularFlag::kSmallAperture, "small_aperture"},
    {CircularFlag::kLargePhaseError, "large_phase_error"},
    {CircularFlag::kGuideBelowCutoff, "guide_below_cutoff"},
    {CircularFlag::kGuideOvermoded, "guide_overmoded"},
    {CircularFlag::kTaperMissed, "taper_missed"},
    {CircularFlag::kGainMissed, "gain_missed"},
    {CircularFlag::kRatioUnreachable, "ratio_unreachable"},
    {CircularFlag::kPlanesUnequal, "planes_unequal"},
    {CircularFlag::kShortConverter, "short_converter"},
};

const char* code_of(CircularFlag f) {
  for (const FlagText& t : kFlagCodes) {
    if (t.flag == f) return t.code;
  }
  return "";
}

std::string horn_words(const CircularDesign& d) {
  return std::string("the ") + family_name(d.horn.family) + " horn";
}

// Words one flag with the figures behind it. It does not test the condition again: a flag in
// d.flags is taken as true.
std::string warning_of(const CircularDesign& d, CircularFlag f) {
  const CircularTargets& t = d.targets;
  // The level in the plane the taper was asked in; only the missed-taper sentence uses it.
  const double plane = t.plane == Plane::kH ? d.level_h_db : d.level_e_db;
  const CircularCutoffs& c = d.cutoffs;
  switch (f) {
    // The limit is held in wavelengths, so it is also multiplied by the wavelength to stand beside
    // the aperture in cm.
    case CircularFlag::kSmallAperture:
      return horn_words(d) + "'s aperture " + fx(d.horn.aperture_diameter_cm, 3) + " cm is under " +
             fx(kSmallCircularApertureWl, 1) + " wavelengths (" +
             fx(kSmallCircularApertureWl * d.wl_cm, 3) +
             " cm), where the aperture model is not to be trusted";
    case CircularFlag::kLargePhaseError:
      return horn_words(d) + "'s rim lags " + fx(d.s_wl, 3) + " wavelengths, above " +
             fx(kLargeCircularPhaseErrorWl, 1) + ": its pattern rests on a large phase error";
    case CircularFlag::kGuideBelowCutoff:
      return "the frequency " + shortest_text(static_cast<float>(t.freq_ghz)) +
             " GHz is below the TE11 cut-off " + fx(c.te11, 3) + " GHz of the guide (" +
             t.guide_label + "): no wave propagates in it";
    case CircularFlag::kGuideOvermoded:
      return "the frequency " + shortest_text(static_cast<float>(t.freq_ghz)) +
             " GHz is above the TM01 cut-off " + fx(c.tm01, 3) + " GHz of the guide (" +
             t.guide_label + "): the guide is beyond its single-mode band";
    // The taper is dB down and the level is negative, so their sum is the miss: -11.4 dB against a
    // taper of 12 is |-11.4 + 12| = 0.6 dB.
    case CircularFlag::kTaperMissed:
      return horn_words(d) + " gives " + fx(plane, 2) + " dB at " + fx(t.angle_deg, 2) + " deg, " +
             fx(std::fabs(plane + t.taper_db.value_or(0)), 2) +
             " dB from the taper asked (the aperture in phase sized it; --exact meets it)";
    case CircularFlag::kGainMissed:
      return horn_words(d) + " reaches " + fx(d.directivity_dbi, 2) + " dBi, not the " +
             shortest_text(static_cast<float>(t.gain_dbi.value_or(0))) + " dBi asked";
    case CircularFlag::kRatioUnreachable:
      return "no step between the TM11 and TE12 cut-offs launches the TM11/TE11 ratio wanted; the "
             "nearest gives " +
             fx(d.tm11_ratio, 3);
    case CircularFlag::kPlanesUnequal:
      return "no TM11/TE11 ratio evens the planes at " + fx(d.angle_deg, 2) + " deg: H " +
             fx(d.level_h_db, 2) + " dB, E " + fx(d.level_e_db, 2) + " dB";
    // converter_slots() is the count a full converter takes; the member d.converter_slots, printed
    // in the table, belongs to this design.
    case CircularFlag::kShortConverter:
      return horn_words(d) + " holds " + std::to_string(d.horn.slots.size()) +
             " slots, fewer than its mode converter's " + std::to_string(converter_slots()) +
             ": the converter is graded over what there is";
  }
  // Reached only by a flag that has no case above.
  return "";
}

// "-1.77 to -0.63 dB", or "+0.49 dB" for one run.
std::string range_words(double low, double high, int decimals, bool sign) {
  const auto v = [&](double x) {
    return sign ? signed_decimals_text(x, decimals) : fx(x, decimals);
  };
  // Equality is exact, as for a single run, whose low and high are one number. Ends that merely
  // round alike still print as a range: -0.631 and -0.629 at two decimals give "-0.63 to -0.63
  // dB".
  return (low == high ? v(low) : v(low) + " to " + v(high)) + " dB";
}

// Sets out how simulations of like horns differed from the aperture model. It expects at least one
// run; the design table leaves the sentence out when the count is zero.
std::string full_wave_words(const CircularDesign& d) {
  const RevolvedRunRange& r = d.full_wave;
  // Chooses singular or plural, both for the horns and for their design angles.
  const bool one = r.count == 1;
  return "openEMS runs of " + std::to_string(r.count) + " " + family_name(d.horn.family) +
         (one ? " horn " : " horns ") + (r.large ? "over " : "under ") +
         fx(kRevolvedRunSplitWl, 0) + " wavelengths across came out H " +
         range_words(r.h_low_db, r.h_high_db, 2, true) + ", E " +
         range_words(r.e_low_db, r.e_high_db, 2, true) + " from the aperture model at " +
         (one ? "its design angle" : "their design angles") +
         " (simulated minus predicted), 45-deg cross-polar " +
         range_words(r.cross_low_db, r.cross_high_db, 1, false) + " (doc/revolved_horns.md)";
}

Json figures_json(const CircularDesign& d) {
  Json j;
  j["aperture_diameter_cm"] = json_real(d.horn.aperture_diameter_cm);
  j["slant_length_cm"] = json_real(d.horn.slant_length_cm);
  j["flare_deg"] = json_real(d.flare_deg);
  j["axial_length_cm"] = json_real(d.axial_length_cm);
  j["phase_error_wl"] = json_real(d.s_wl);
  j["angle_deg"] = json_real(d.angle_deg);
  j["level_h_db"] = json_real(d.level_h_db);
  j["level_e_db"] = json_real(d.level_e_db);
  j["level_45_db"] = json_real(d.level_45_db);
  // The key is kept with null when there is no half-width, so a reader finds the same keys for
  // each horn.
  j["half_width_10_h_deg"] = d.half_width_10_h_deg ? json_real(*d.half_width_10_h_deg) : Json();
  j["half_width_10_e_deg"] = d.half_width_10_e_deg ? json_real(*d.half_width_10_e_deg) : Json();
  j["cross_peak_45_db"] = json_real(d.cross_peak_db);
  j["directivity_dbi"] = json_real(d.directivity_dbi);
  j["aperture_efficiency"] = json_real(d.aperture_efficiency);
  // Each plane's phase centre is given by two measures, kept apart under "fit" and "axis".
  j["phase_centre_h_cm"] = {{"fit", json_real(d.centre_h.fit_cm)},
                            {"axis", json_real(d.centre_h.axis_cm)}};
  j["phase_centre_e_cm"] = {{"fit", json_real(d.centre_e.fit_cm)},
                            {"axis", json_real(d.centre_e.axis_cm)}};
  return j;
}

// Echoes the targets the design was given, not what it reached; figures_json holds the results.
Json inputs_of(const CircularDesign& d) {
  const CircularTargets& t = d.targets;
  Json j;
  j["family"] = family_name(t.family);
  if (t.gain_dbi) {
    j["gain_dbi"] = json_real(*t.gain_dbi);
  } else {
    // Read without a test: a design with no gain target must have a taper, or this dereferences an
    // empty optional. target_caption relies on the same rule.
    j["taper_db"] = json_real(*t.taper_db);
    // The plane is carried by the key's name: 60 deg asked in H is written as "h_angle_deg": 60.
    j[t.plane == Plane::kH ? "h_angle_deg" : "e_angle_deg"] = json_real(t.angle_deg);
    j["s_wl"] = json_real(t.s_wl);
  }
  j["exact"] = t.exact;
  j["freq_ghz"] = json_real(t.freq_ghz);
  j["guide"] = t.guide_label;
  j["guide_diameter_cm"] = json_real(t.guide_diameter_cm);
  return j;
}

// What the horn was designed to, and at what frequency from what guide.
std::string target_caption(const CircularDesign& d) {
  const CircularTargets& t = d.targets;
  std::string s = std::string(family_name(t.family)) + " horn: ";
  if (t.gain_dbi) {
    s += "optimum gain " + shortest_text(static_cast<float>(*t.gain_dbi)) + " dBi";
  } else {
    s += "edge taper " + shortest_text(static_cast<float>(*t.taper_db)) + " dB at " +
         upper_letter(t.plane) + " " + shortest_text(static_cast<float>(t.angle_deg)) + " deg";
  }
  return s + (t.exact ? " (exact)" : "");
}

std::string guide_caption(const CircularDesign& d) {
  const CircularTargets& t = d.targets;
  // rfind from position 0 tests whether the label begins with "typed". Such a label, like "typed
  // 2.0 cm", already states the diameter; another label gets it added in brackets.
  return shortest_text(static_cast<float>(t.freq_ghz)) + " GHz; guide " + t.guide_label +
         (t.guide_label.rfind("typed", 0) == 0 ? "" : " (" + fx(t.guide_diameter_cm, 4) + " cm)");
}

std::string caption(const CircularDesign& d) { return target_caption(d) + "; " + guide_caption(d); }

}  // namespace

// Codes keep the order of d.flags, as the sentences of circular_warnings do, so entry i of one
// list belongs to entry i of the other.
std::vector<std::string> circular_flag_codes(const CircularDesign& d) {
  std::vector<std::string> out;
  for (CircularFlag f : d.flags) out.emplace_back(code_of(f));
  return out;
}

std::vector<std::string> circular_warnings(const CircularDesign& d) {
  std::vector<std::string> out;
  for (CircularFlag f : d.flags) out.push_back(warning_of(d, f));
  return out;
}

// Builds the text in blocks: targets and guide, the horn's sizes, what is special to its family,
// the pattern's figures, the runs if there are some, and last the wall's points.
std::string circular_design_table(const CircularDesign& d) {
  std::string o = caption(d) + "\n";
  const CircularCutoffs& c = d.cutoffs;
  o += "Guide cut-offs TE11 " + fx(c.te11, 3) + ", TM01 " + fx(c.tm01, 3) + ", TE21 " +
       fx(c.te21, 3) + ", TM11 " + fx(c.tm11, 3) + " GHz; wavelength " + fx(d.wl_cm, 4) + " cm\n\n";
  o += "Aperture " + fx(d.horn.aperture_diameter_cm, 3) + " cm (" +
       fx(d.horn.aperture_diameter_cm / d.wl_cm, 3) + " wl), slant " +
       fx(d.horn.slant_length_cm, 3) + " cm, flare " + fx(d.flare_deg, 2) +
       " deg, rim phase error " + fx(d.s_wl, 3) + " wl, axial length " + fx(d.axial_length_cm, 3) +
       " cm\n";
  if (d.horn.family == HornFamily::kDualMode) {
    // The design holds radii; they are doubled here because the line gives diameters, so a throat
    // radius of 1 cm prints as 2.000.
    o += "Step " + fx(2 * d.throat_radius_cm, 3) + " -> " + fx(2 * d.step_radius_cm, 3) +
         " cm (diameters), phasing section " + fx(d.phasing_length_cm, 3) + " cm; TM11/TE11 " +
         fx(d.tm11_ratio, 3) + " for equal planes at the design angle (least 45-deg cross-polar: " +
         fx(d.least_cross_ratio, 2) + ", " + fx(d.least_cross_db, 1) + " dB)\n";
  }
  if (d.horn.family == HornFamily::kCorrugated) {
    o += "Slots " + std::to_string(d.horn.slots.size()) + ": pitch " + fx(d.pitch_cm, 4) +
         " cm, tooth " + fx(d.tooth_cm, 4) + " cm, converter " + std::to_string(d.converter_slots) +
         " slots from " + fx(d.wl_cm / 2, 3) + " cm deep, " + "aperture slot " +
         fx(d.slot_depth_cm, 4) + " cm deep\n";
  }
  if (d.horn.family != HornFamily::kConical) {
    const bool dual = d.horn.family == HornFamily::kDualMode;
    // A dual-mode horn's band is judged by equal beams and a corrugated one's by cross-polar
    // level, so the wording follows the family.
    o += std::string(dual ? "Equal beams (within 1 dB at the design angle) "
                          : "Balanced hybrid (45-deg cross-polar below -30 dB) ") +
         (d.band_low_ghz
              ? "from " + fx(*d.band_low_ghz, 3) + " to " + fx(*d.band_high_ghz, 3) + " GHz"
              : std::string("nowhere near the design frequency")) +
         "\n";
  }
  o += "\nAt " + fx(d.angle_deg, 2) + " deg: H " + fx(d.level_h_db, 2) + " dB, E " +
       fx(d.level_e_db, 2) + " dB, 45-deg " + fx(d.level_45_db, 2) + " dB\n";
  // A level under -200 dB is a field ratio below 1e-10, since 20 log10(1e-10) = -200. That is zero
  // but for rounding, so it is reported as none.
  o += "-10 dB half-widths H " + opt_fx(d.half_width_10_h_deg, 2) + " deg, E " +
       opt_fx(d.half_width_10_e_deg, 2) + " deg; peak 45-deg cross-polar " +
       (d.cross_peak_db < -200 ? std::string("none") : fx(d.cross_peak_db, 1) + " dB") + "\n";
  o += "Directivity " + fx(d.directivity_dbi, 2) + " dBi, aperture efficiency " +
       fx(d.aperture_efficiency, 3) + "\n";
  o += "Phase centre behind the aperture: H " + fx(d.centre_h.fit_cm, 3) + " cm (axis " +
       fx(d.centre_h.axis_cm, 3) + "), E " + fx(d.centre_e.fit_cm, 3) + " cm (axis " +
       fx(d.centre_e.axis_cm, 3) + ")\n";
  if (d.full_wave.count > 0) o += full_wave_words(d) + "\n";
  o += "\nWall (z cm, r cm):";
  // The points are listed in the order the wall stores them, which is the order its outline is
  // drawn through.
  for (const WallPoint& p : d.horn.wall) o += " (" + fx(p.z_cm, 4) + ", " + fx(p.r_cm, 4) + ")";
  o += "\n";
  return o;
}

std::string circular_design_csv(const CircularDesign& d) {
  std::string o =
      "family,aperture_cm,slant_cm,flare_deg,axial_cm,s_wl,level_h_db,level_e_db,cross_db,"
      "directivity_dbi,efficiency\n";
  // The eleven values must stay in the order of the header above; nothing else ties a value to its
  // column.
  o += std::string(family_name(d.horn.family)) + "," + st(d.horn.aperture_diameter_cm) + "," +
       st(d.horn.slant_length_cm) + "," + st(d.flare_deg) + "," + st(d.axial_length_cm) + "," +
       st(d.s_wl) + "," + st(d.level_h_db) + "," + st(d.level_e_db) + "," + st(d.cross_peak_db) +
       "," + st(d.directivity_dbi) + "," + st(d.aperture_efficiency) + "\n";
  return o;
}

std::string circular_design_json(const CircularDesign& d) {
  Json j;
  j["inputs"] = inputs_of(d);
  j["horn"] = figures_json(d);
  Json wall = Json::array();
  // Each point becomes a pair, z first and then r; the pairs keep the wall's order.
  for (const WallPoint& p : d.horn.wall) wall.push_back({json_real(p.z_cm), json_real(p.r_cm)});
  j["wall_cm"] = wall;
  // The "dual_mode" and "corrugated" objects exist only for their own family, so a reader can tell
  // from the key which details apply.
  if (d.horn.family == HornFamily::kDualMode) {
    j["dual_mode"] = {{"throat_radius_cm", json_real(d.throat_radius_cm)},
                      {"step_radius_cm", json_real(d.step_radius_cm)},
                      {"phasing_length_cm", json_real(d.phasing_length_cm)},
                      {"tm11_ratio", json_real(d.tm11_ratio)},
                      {"least_cross_ratio", json_real(d.least_cross_ratio)},
                      {"least_cross_db", json_real(d.least_cross_db)}};
  }
  if (d.horn.family == HornFamily::kCorrugated) {
    Json slots = Json::array();
    for (const WallSlot& s : d.horn.slots) {
      slots.push_back({json_real(s.z_cm), json_real(s.width_cm), json_real(s.depth_cm)});
    }
    j["corrugated"] = {{"pitch_cm", json_real(d.pitch_cm)},
                       {"tooth_cm", json_real(d.tooth_cm)},
                       {"converter_slots", d.converter_slots},
                       {"slots_z_width_depth_cm", slots}};
  }
  // Two kinds of absence: a conical horn has no "band_ghz" key at all, while another family with
  // no band found has the key with null.
  if (d.horn.family != HornFamily::kConical) {
    j["band_ghz"] =
        d.band_low_ghz ? Json{json_real(*d.band_low_ghz), json_real(*d.band_high_ghz)} : Json();
  }
  const RevolvedRunRange& r = d.full_wave;
  // Null when no run stands behind the comparison, so that ranges without data are not taken for
  // results.
  j["full_wave_runs"] =
      r.count == 0 ? Json()
                   : Json{{"count", r.count},
                          {"h_off_db", {json_real(r.h_low_db), json_real(r.h_high_db)}},
                          {"e_off_db", {json_real(r.e_low_db), json_real(r.e_high_db)}},
                          {"cross_45_db", {json_real(r.cross_low_db), json_real(r.cross_high_db)}},
                          {"source", "doc/revolved_horns.md"}};
  Json flags = Json::array();
  for (const std::string& c : circular_flag_codes(d)) flags.push_back(c);
  j["flags"] = flags;
  Json warnings = Json::array();
  for (const std::string& w : circular_warnings(d)) warnings.push_back(w);
  j["warnings"] = warnings;
  return json_text(j);
}

namespace {

// One angle's fields: co-polar in the H plane, the E plane and the 45-deg plane, then cross-polar
// in the 45-deg plane. They stay complex because the CSV needs phase as well as level.
struct PlaneRow {
  std::complex<double> h, e, d, x;
};

// Takes the polar angle in degrees and converts it once. The cut's azimuth is 0 for H, a right
// angle for E and 45 deg for the diagonal, which is evaluated once because both its co-polar and
// cross-polar parts are wanted.
PlaneRow row_at(const AperturePattern& p, double deg) {
  const double t = deg * kPiL / 180;
  const HornField d = horn_field(p, t, kPiL / 4);
  return {horn_field(p, t, 0).co, horn_field(p, t, kPiL / 2).co, d.co, d.cross};
}

// The field is an amplitude, hence the factor 20: 0.1 gives -20 dB. A field of exactly zero has a
// logarithm of minus infinity, and its cell is left empty.
std::string db_text(std::complex<double> v) {
  const double db = 20 * std::log10(std::abs(v));
  return std::isfinite(db) ? shortest_text(static_cast<float>(db)) : "";
}

// The phase lies between -180 and 180 deg and is not unwrapped, so it can jump by 360 between
// neighbouring rows.
std::string deg_text(std::complex<double> v) {
  return shortest_text(static_cast<float>(std::arg(v) * 180 / kPiL));
}

int steps_to(double end, double step) { return static_cast<int>(std::floor(end / step + 1e-9)); }

}  // namespace

std::string circular_pattern_csv(const CircularPatternReport& r) {
  std::string o = "degrees,h_db,h_phase_deg,e_db,e_phase_deg,d45_db,d45_cross_db\n";
  for (int i = 0; i <= steps_to(180, r.step_deg); ++i) {
    // Multiplied from the index instead of summed step by step, so rounding errors do not build up
    // along the pattern.
    const double deg = i * r.step_deg;
    const PlaneRow w = row_at(r.pattern, deg);
    o += shortest_text(static_cast<float>(deg)) + "," + db_text(w.h) + "," + deg_text(w.h) + "," +
         db_text(w.e) + "," + deg_text(w.e) + "," + db_text(w.d) + "," + db_text(w.x) + "\n";
  }
  return o;
}

std::string circular_pattern_json(const CircularPatternReport& r) {
  Json j;
  j["inputs"] = inputs_of(r.design);
  j["horn"] = figures_json(r.design);
  j["step_deg"] = json_real(r.step_deg);
  // Parallel arrays: entry i of each belongs to the angle at entry i of "degrees", so each pass of
  // the loop must push to all five.
  Json deg = Json::array(), h = Json::array(), e = Json::array(), d = Json::array(),
       x = Json::array();
  const auto level = [](std::complex<double> v) { return json_real(20 * std::log10(std::abs(v))); };
  for (int i = 0; i <= steps_to(180, r.step_deg); ++i) {
    const PlaneRow w = row_at(r.pattern, i * r.step_deg);
    deg.push_back(json_real(i * r.step_deg));
    h.push_back(level(w.h));
    e.push_back(level(w.e));
    d.push_back(level(w.d));
    x.push_back(level(w.x));
  }
  j["degrees"] = deg;
  j["h_db"] = h;
  j["e_db"] = e;
  j["d45_db"] = d;
  j["d45_cross_db"] = x;
  Json flags = Json::array();
  for (const std::string& c : circular_flag_codes(r.design)) flags.push_back(c);
  j["flags"] = flags;
  return json_text(j);
}

std::string circular_pattern_svg(const CircularPatternReport& r) {
  PlotCurve h{"H plane", {}, "#1f5fbf", false};
  PlotCurve e{"E plane", {}, "#c0392b", true};
  PlotCurve d{"45\xC2\xB0 plane", {}, "#2e8b57", false};
  PlotCurve x{"45\xC2\xB0 cross-polar", {}, "#7f7f7f", true};
  // The plot stops at 90 deg, the forward half, while the CSV and JSON run on to 180.
  for (int i = 0; i <= steps_to(90, r.step_deg); ++i) {
    const float deg = static_cast<float>(i * r.step_deg);
    const PlaneRow w = row_at(r.pattern, deg);
    const auto db = [](std::complex<double> v) {
      return static_cast<float>(20 * std::log10(std::abs(v)));
    };
    h.points.emplace_back(deg, db(w.h));
    e.points.emplace_back(deg, db(w.e));
    d.points.emplace_back(deg, db(w.d));
    x.points.emplace_back(deg, db(w.x));
  }
  const PlotCurve curves[] = {h, e, d, x};
  std::vector<PlotMarker> markers;
  const CircularTargets& t = r.design.targets;
  // A taper target is marked as a point on the plot: 12 dB at 60 deg is set at (60, -12) and
  // labelled "-12 dB wanted". A gain target has no such point, so the marker list stays empty.
  if (t.taper_db) {
    markers.push_back({static_cast<float>(t.angle_deg), static_cast<float>(-*t.taper_db),
                       shortest_text(static_cast<float>(-*t.taper_db)) + " dB wanted"});
  }
  return pattern_plot_svg("Pattern of the " + target_caption(r.design) + "\n" +
                              guide_caption(r.design) +
                              "; aperture integral, true flare phase, Huygens element",
                          curves, markers);
}

std::string circular_pattern_cut(const CircularPatternReport& r) {
  // The samples come from integral_cuts, not from row_at, but over the same pattern and step as
  // the other layouts.
  return cut_file("zolv horn " + caption(r.design), integral_cuts(r.pattern, r.step_deg, true));
}

std::string circular_band_table(const CircularDesign& d, const std::vector<CircularBandPoint>& b) {
  std::string o = caption(d) + "\nLevels at " + fx(d.angle_deg, 2) +
                  " deg and the peak 45-deg cross-polar, the horn as built\n\n";
  // The size test keeps the unsigned subtraction from wrapping; a text that is too long pushes its
  // row out instead of being cut.
  const auto right = [](const std::string& v, std::size_t width) {
    return v.size() >= width ? v : std::string(width - v.size(), ' ') + v;
  };
  // These headings are spaced by hand to the widths used below, 9 for the first column and 10 for
  // the other three; change both together.
  o += "      GHz      H dB      E dB  Cross dB\n";
  for (const CircularBandPoint& p : b) {
    o += right(fx(p.freq_ghz, 3), 9) + right(fx(p.level_h_db, 2), 10) +
         right(fx(p.level_e_db, 2), 10) +
         right(p.cross_db < -200 ? std::string("none") : fx(p.cross_db, 1), 10) + "\n";
  }
  return o;
}

// Needs no design, as it writes the points alone; angle and inputs are to be found in the table or
// the JSON.
std::string circular_band_csv(const std::vector<CircularBandPoint>& b) {
  std::string o = "freq_ghz,level_h_db,level_e_db,cross_db\n";
  for (const CircularBandPoint& p : b) {
    // A cross-polar level under -200 dB leaves its cell empty, so the column holds numbers or
    // nothing, never the table's word "none".
    o += shortest_text(static_cast<float>(p.freq_ghz)) + "," + st(p.level_h_db) + "," +
         st(p.level_e_db) + "," + (p.cross_db < -200 ? std::string() : st(p.cross_db)) + "\n";
  }
  return o;
}

std::string circular_band_json(const CircularDesign& d, const std::vector<CircularBandPoint>& b) {
  Json j;
  j["inputs"] = inputs_of(d);
  Json points = Json::array();
  for (const CircularBandPoint& p : b) {
    points.push_back({{"freq_ghz", json_real(p.freq_ghz)},
                      {"level_h_db", json_real(p.level_h_db)},
                      {"level_e_db", json_real(p.level_e_db)},
                      {"cross_db", p.cross_db < -200 ? Json() : json_real(p.cross_db)}});
  }
  j["points"] = points;
  // This band is the one stored in the design; it is not worked out from the points above and need
  // not match their range.
  j["band_ghz"] =
      d.band_low_ghz ? Json{json_real(*d.band_low_ghz), json_real(*d.band_high_ghz)} : Json();
  return json_text(j);
}

}  // namespace zolv
