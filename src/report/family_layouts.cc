/*
 * Writes the comparison of feed families in one dish, and the chosen horn's figures across a band,
 * each as a text table and as JSON. The comparison accepts families without a usable feed and a
 * run in which nothing was chosen, and says so in place of the figures. The band layouts start
 * from c.families[*c.chosen] and so may be called only when a family was chosen. Both tables open
 * with the same caption and pad their cells by hand to the widths of their heading lines.
 */
#include "report/family_layouts.h"

#include <cstdio>

#include "base/decimals_text.h"
#include "base/shortest_text.h"
#include "report/circular_layouts.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

// Text that fills its column still gets one space, so neighbours never run together: in a width of
// 7, "0.512" gets two spaces, while a guide name of 20 characters in a width of 17 takes 21 and
// pushes the rest of its line right.
std::string padded(const std::string& s, std::size_t width) {
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

std::string opt_text(const std::optional<float>& v, int decimals) {
  return v ? decimals_text(*v, decimals) : "-";
}

std::string dish_caption(const FamilyComparison& c) {
  return "Dish F/D " + shortest_text(c.reflector.f_over_d) + ", diameter " +
         shortest_text(c.reflector.diameter_cm) + " cm, edge angle " +
         decimals_text(c.geometry.edge_deg, 2) + " deg; " + shortest_text(c.inputs.freq_ghz) +
         " GHz; " +
         (c.inputs.taper_db ? "edge taper " + shortest_text(*c.inputs.taper_db) + " dB"
                            : "edge tapers 6 to 20 dB, each horn solved for its taper") +
         "\n";
}

}  // namespace

std::string family_table(const FamilyComparison& c) {
  std::string o = dish_caption(c) + "\n";
  // The gaps in this heading repeat the widths given to padded() below: 12, 17, 10, 18, five times
  // 7, then 9. Change both together.
  o += "Family      Guide            Taper dB  Aperture          e_ap   Spill  Illum  Phase  "
       "Pol    Feed cm  Dish dBi\n";
  for (const FamilyBest& f : c.families) {
    o += padded(family_name(f.family), 12) + padded(f.guide, 17);
    // A family counts as having a feed when it has a result and that result has an efficiency;
    // otherwise the reason takes the place of the figures. The result must be tested first, as the
    // second test reads through it.
    if (!f.result || !f.result->efficiency) {
      o += "no feed: " + f.why_none + "\n";
      continue;
    }
    const Efficiency& e = *f.result->efficiency;
    o += padded(opt_text(f.taper_db, 1), 10) + padded(f.aperture, 18) +
         padded(decimals_text(e.aperture, 3), 7) + padded(decimals_text(e.spillover, 3), 7) +
         padded(decimals_text(e.illumination, 3), 7) + padded(decimals_text(e.phase, 3), 7) +
         padded(decimals_text(e.polarisation, 3), 7) +
         padded(opt_text(f.result->feed_distance_cm, 3), 9) +
         opt_text(f.result->directivity_dbi, 2) + "\n";
  }
  for (const FamilyBest& f : c.families) {
    // best_row is an index into f.rows, and the flags come from that row's design, so a family
    // lacking either is passed over.
    if (!f.best_row || !f.rows[*f.best_row].design) continue;
    const std::vector<std::string> codes = circular_flag_codes(*f.rows[*f.best_row].design);
    if (codes.empty()) continue;
    // A flag line opens with a newline and does not end with one, so the text that follows must
    // begin with its own.
    o += "\n" + std::string(family_name(f.family)) + " best flagged:";
    for (const std::string& code : codes) o += " " + code;
  }
  if (c.chosen) {
    // Reads the efficiency unchecked: a chosen family must have a result with an efficiency.
    const FamilyBest& f = c.families[*c.chosen];
    o += "\n\nChosen: the " + std::string(family_name(f.family)) + " horn of " +
         opt_text(f.taper_db, 1) + " dB taper, aperture efficiency " +
         decimals_text(f.result->efficiency->aperture, 3) + "\n";
  } else {
    o += "\nNo feed chosen\n";
  }
  return o;
}

std::string family_json(const FamilyComparison& c) {
  Json j;
  j["dish"] = {{"f_over_d", json_real(c.reflector.f_over_d)},
               {"diameter_cm", json_real(c.reflector.diameter_cm)},
               {"edge_deg", json_real(c.geometry.edge_deg)},
               {"freq_ghz", json_real(c.inputs.freq_ghz)}};
  Json families = Json::array();
  for (const FamilyBest& f : c.families) {
    Json b;
    b["family"] = family_name(f.family);
    b["guide"] = f.guide;
    // The same test as in the table: a family has either its figures or "why_none", and a reader
    // can tell the two by which keys are present.
    if (f.result && f.result->efficiency) {
      const Efficiency& e = *f.result->efficiency;
      b["taper_db"] = json_real(f.taper_db);
      b["aperture"] = f.aperture;
      b["aperture_efficiency"] = json_real(e.aperture);
      b["spillover"] = json_real(e.spillover);
      b["illumination"] = json_real(e.illumination);
      b["phase"] = json_real(e.phase);
      b["polarisation"] = json_real(e.polarisation);
      b["feed_distance_cm"] = json_real(f.result->feed_distance_cm);
      b["dish_directivity_dbi"] = json_real(f.result->directivity_dbi);
    } else {
      b["why_none"] = f.why_none;
    }
    Json rows = Json::array();
    for (const FamilyRow& r : f.rows) {
      Json row;
      row["taper_db"] = json_real(r.taper_db);
      // A solved row carries its diameter, efficiency and flags, an unsolved one the text of why.
      // A solved horn may still lack an efficiency in the dish; its key then stays, with null.
      if (r.design) {
        row["aperture_diameter_cm"] = json_real(r.design->horn.aperture_diameter_cm);
        row["aperture_efficiency"] =
            r.result.efficiency ? json_real(r.result.efficiency->aperture) : Json();
        Json flags = Json::array();
        for (const std::string& code : circular_flag_codes(*r.design)) flags.push_back(code);
        row["flags"] = flags;
      } else {
        row["unsolved"] = r.unsolved;
      }
      rows.push_back(row);
    }
    // The key is left out when the family tried no rows, so an empty list is never written.
    if (!f.rows.empty()) b["designs"] = rows;
    families.push_back(b);
  }
  j["families"] = families;
  // Null says that no feed was chosen, so the key is there in both cases.
  j["chosen"] = c.chosen ? Json(family_name(c.families[*c.chosen].family)) : Json();
  Json warnings = Json::array();
  for (const std::string& w : c.warnings) warnings.push_back(w);
  j["warnings"] = warnings;
  return json_text(j);
}

// Needs a chosen family with a result, since both are read without a test. The caption's feed
// distance is the one of the comparison, while the figures below come from the band points.
std::string family_band_table(const FamilyComparison& c, const std::vector<FamilyBandPoint>& b) {
  const FamilyBest& f = c.families[*c.chosen];
  std::string o = dish_caption(c) + "The chosen " + family_name(f.family) + " horn (" +
                  opt_text(f.taper_db, 1) + " dB taper) as built, the feed held at " +
                  opt_text(f.result->feed_distance_cm, 3) + " cm\n\n";
  // Spaced for the widths used below: 9, then five times 7.
  o += "GHz      e_ap   Spill  Illum  Phase  Pol    Dish dBi\n";
  for (const FamilyBandPoint& p : b) {
    o += padded(decimals_text(p.freq_ghz, 3), 9);
    // A frequency without an efficiency keeps its line, with the reason in it, and the table goes
    // on to the next.
    if (!p.result.efficiency) {
      o += "no efficiency: " + p.result.why_none + "\n";
      continue;
    }
    const Efficiency& e = *p.result.efficiency;
    o += padded(decimals_text(e.aperture, 3), 7) + padded(decimals_text(e.spillover, 3), 7) +
         padded(decimals_text(e.illumination, 3), 7) + padded(decimals_text(e.phase, 3), 7) +
         padded(decimals_text(e.polarisation, 3), 7) + opt_text(p.result.directivity_dbi, 2) + "\n";
  }
  return o;
}

std::string family_band_json(const FamilyComparison& c, const std::vector<FamilyBandPoint>& b) {
  Json j;
  j["family"] = family_name(c.families[*c.chosen].family);
  Json points = Json::array();
  // One entry for each band point, in the order given; a point without an efficiency has null
  // there, so the frequencies show no gap.
  for (const FamilyBandPoint& p : b) {
    Json q;
    q["freq_ghz"] = json_real(p.freq_ghz);
    q["aperture_efficiency"] =
        p.result.efficiency ? json_real(p.result.efficiency->aperture) : Json();
    q["dish_directivity_dbi"] = json_real(p.result.directivity_dbi);
    points.push_back(q);
  }
  j["points"] = points;
  return json_text(j);
}

}  // namespace zolv
