/*
 * Puts the judgements on a design into short codes and into sentences. A verdict's faults become
 * codes and text through one table of value names. Warnings are grouped: Findings gathers the
 * designs that share a finding under one key, each adding its label, figure and limit to a
 * Finding, and one line is then written per key. flag_lines does this for flags, by S or by
 * frequency; design_warnings does it for a whole report, where designs that are no horns and extra
 * angles past the tables are grouped too.
 */
#include "report/design_notes.h"

#include <cstdio>
#include <map>

#include "analysis/pick_design.h"
#include "base/shortest_text.h"
#include "base/text.h"
#include "report/horn_caption.h"

namespace zolv {
namespace {

std::string plane_name(Plane p) { return std::string(1, upper_letter(p)) + "-plane"; }
std::string plane_noun(Plane p) { return std::string(1, upper_letter(p)) + " plane"; }
std::string suffix(Plane p) { return std::string("_") + lower_letter(p); }

struct ValueWords {
  const char* key;   // the JSON and CSV name, before the plane
  const char* name;  // words, after the plane
  const char* unit;
  int decimals;
};

// The one place where a value gets its code stem, wording, unit and decimals, so that fault_key
// and fault_text name it alike. The return after the switch serves a value outside the enum.
ValueWords words(HornValue v) {
  switch (v) {
    case HornValue::kS:
      return {"s", "S", "", 4};
    case HornValue::kAperture:
      return {"aperture", "aperture", " cm", 3};
    case HornValue::kFlare:
      return {"flare", "flare half-angle", " deg", 2};
    case HornValue::kSlant:
      return {"slant", "slant length", " cm", 3};
    case HornValue::kAxialLength:
      return {"axial_length", "axial length", " cm", 3};
    case HornValue::kGain:
      return {"gain", "gain", " dBi", 2};
  }
  return {"", "", "", 0};
}

// Joins stem, plane and defect: an E-plane aperture smaller than the guide gives
// "aperture_e_below_guide", and a negative gain with no plane set gives "gain_negative". A code
// must hold no space or comma, as the CSV puts several into one unquoted field with spaces
// between.
std::string fault_key(const HornFault& f) {
  std::string key = words(f.value_of).key;
  if (f.plane) key += suffix(*f.plane);
  switch (f.defect) {
    case HornDefect::kNotFinite:
      return key + "_not_finite";
    case HornDefect::kNegativeS:
    case HornDefect::kNegativeGain:
      return key + "_negative";
    case HornDefect::kAperture:
    case HornDefect::kSlantLength:
    case HornDefect::kAxialLength:
      return key + "_not_positive";
    case HornDefect::kApertureBelowGuide:
      return key + "_below_guide";
    case HornDefect::kFlareAngle:
      return key + "_outside_0_90";
    case HornDefect::kTooLarge:
      return key + "_above_1_km";
  }
  return key;
}

// "the E-plane aperture 0.234 cm is smaller than the guide's 1.016 cm", or
// without the numbers.
std::string fault_text(const HornFault& f, bool numbers) {
  const ValueWords w = words(f.value_of);
  std::string text = "the ";
  if (f.plane) text += plane_name(*f.plane) + " ";
  text += w.name;
  if (numbers && f.defect != HornDefect::kNotFinite) {
    text += " " + decimals_text(f.value, w.decimals) + w.unit;
  }
  switch (f.defect) {
    case HornDefect::kNotFinite:
      return text + " has no finite value";
    case HornDefect::kNegativeS:
    case HornDefect::kNegativeGain:
      return text + " is negative";
    case HornDefect::kAperture:
    case HornDefect::kSlantLength:
    case HornDefect::kAxialLength:
      return text + " is not above 0";
    case HornDefect::kApertureBelowGuide:
      // Without numbers the guide's size goes too, which keeps the text equal for designs that
      // differ in figures alone.
      return text + " is smaller than the guide" +
             (numbers ? "'s " + decimals_text(f.limit, 3) + " cm" : std::string()) +
             " it flares from";
    case HornDefect::kFlareAngle:
      return text + " is not between 0 and 90 deg";
    case HornDefect::kTooLarge:
      return text + " is above 1 km";
  }
  return text;
}

// What a flag warning says.
enum class FlagFinding {
  // The enumerators' numbers go into the keys of flag_lines, so each finding needs a number of its
  // own.
  kMiss,
  kNoLevel,
  kBeyond,
  kSplit,
  kSBeyond,
  kOutsideSeries,
  kSmall,
  kSmallAlone,  // without what the map says of small horns
  kGain,
  kMapOff
};

// The items, or the one item when all are the same.
std::string listed(const std::vector<std::string>& items) {
  // One differing item brings back the full list, repeats included, so that each figure keeps the
  // place of its design: 0.51, 0.62, 0.51 stays three items, while 0.51 twice becomes one.
  for (const std::string& item : items) {
    if (item != items.front()) return joined_text(items, ", ");
  }
  return items.empty() ? "" : items.front();
}

// Whom a finding holds for: designs by their S ("S = 0.7, 0.8"), or one horn
// at several frequencies ("at 11.5, 12 GHz").
struct Subjects {
  const char* prefix;
  const char* suffix;
};
constexpr Subjects kByS = {"S = ", ""};
constexpr Subjects kByFrequency = {"at ", " GHz"};

// One finding over several designs: whom it holds for and, in the same order,
// each one's figure and the limit it is held against.
struct Finding {
  FlagFinding what = FlagFinding::kMiss;
  Plane plane = Plane::kH;
  Subjects subjects = kByS;
  std::vector<std::string> s;
  std::vector<std::string> figures;
  std::vector<std::string> limits;
  // Adds to all three lists even when there is no figure or limit; the empty strings keep the
  // lists equally long.
  void add(const std::string& at, std::string figure = "", std::string limit = "") {
    s.push_back(at);
    figures.push_back(std::move(figure));
    limits.push_back(std::move(limit));
  }
  void add(float at, std::string figure = "") { add(shortest_text(at), std::move(figure)); }
  std::string s_list() const { return subjects.prefix + joined_text(s, ", ") + subjects.suffix; }
  std::string figure_list() const { return listed(figures); }
  std::string limit_list() const { return listed(limits); }
};

// Findings in the order first seen.
class Findings {
 public:
  // Finds the key's finding or appends a fresh one. try_emplace is offered order_.size(), which is
  // the place the new entry takes when it is appended next. The returned reference holds only
  // until another new key is added, as the vector may then move its entries.
  Finding& operator[](const std::string& key) {
    const auto [it, added] = index_.try_emplace(key, order_.size());
    if (added) order_.emplace_back(key, Finding());
    return order_[it->second].second;
  }
  const std::vector<std::pair<std::string, Finding>>& all() const { return order_; }

 private:
  std::map<std::string, std::size_t> index_;
  std::vector<std::pair<std::string, Finding>> order_;
};

std::string plane_key(const char* what, Plane p) { return what + suffix(p); }

std::string signed_db(float v) { return signed_decimals_text(v, 2); }

// "-0.51 to +0.73 dB", or one value.
std::string off_range(const MapOffsets& o) {
  if (o.low_db == o.high_db) return signed_db(o.low_db) + " dB";
  return signed_db(o.low_db) + " to " + signed_db(o.high_db) + " dB";
}

// What the map's small horns said of the tables in plane `p`; empty when it
// has none.
std::string small_horns_words(Plane p) {
  // The text opens with a semicolon because flag_line hangs it on the end of the small-aperture
  // sentence; an empty result leaves that sentence whole.
  const MapOffsets o = map_small_horns(p, kSmallApertureWl);
  if (o.count == 0) return "";
  return "; the full-wave map's " + std::to_string(o.count) + " horns with an " + plane_name(p) +
         " aperture under " + shortest_text(kSmallApertureWl) + " wavelengths came out " +
         off_range(o) +
         " from the tables' level at that plane's design angle (simulated minus predicted)";
}

// "S = 0.7, 0.8: split beam in the E plane: ...": what the finding means
// for the user, with each design's figure.
std::string flag_line(const HornRun& run, const Finding& g) {
  const DesignInputs& in = run.in;
  const Plane p = g.plane;
  const std::string figures = g.figure_list();
  std::string text = g.s_list() + ": ";
  switch (g.what) {
    case FlagFinding::kMiss:
      return text + "the levels at the design angles miss the wanted " + shortest_text(-in.et) +
             " dB by " + figures +
             " dB (the analysis of --at): the horn does not give the edge taper asked for";
    case FlagFinding::kNoLevel:
      return text + "a design angle has no level in the tables: the edge taper asked for is " +
             "not known to be reached";
    case FlagFinding::kBeyond:
      // The angle shown is the one in the run's inputs, not the modified angle that design_json
      // also reports.
      return text + "at the " + plane_name(p) + " design angle " +
             shortest_text(p == Plane::kH ? in.thd : in.ted) + " deg, u = " + figures +
             " lies beyond the pattern tables (u up to " + shortest_text(kLastTabulatedU) +
             "): the level reached there is an " + "extrapolation, not to be trusted";
    case FlagFinding::kSplit:
      return text + "split beam in the " + plane_noun(p) + ": the level on the axis is " + figures +
             " below the pattern's peak, off the axis; a reflector fed by it is lit " +
             "least at its centre";
    case FlagFinding::kSBeyond:
      return text + "the " + plane_name(p) + " S " + figures +
             " lies beyond the tables' last row, S = " + shortest_text(kLastTabulatedS) +
             ": its pattern, gain and levels are " + "extrapolated, not to be trusted";
    case FlagFinding::kOutsideSeries:
      return text + "S lies outside the first series' 0.1 to 1.0, so the aperture is read off " +
             "the series' curve extended beyond its ends; check the levels reached";
    case FlagFinding::kSmall:
    case FlagFinding::kSmallAlone:
      return text + "the " + plane_name(p) + " aperture " + figures + " cm is under " +
             shortest_text(kSmallApertureWl) + " wavelengths (" + g.limit_list() +
             " cm), where the aperture tables are not to be trusted" +
             (g.what == FlagFinding::kSmall ? small_horns_words(p) : "");
    case FlagFinding::kGain:
      return text + "the gain " + figures + " dBi is under " + shortest_text(kLowGainDbi) +
             " dBi, where the aperture tables are not to be trusted";
    // Here limit_list holds the names of the map's horns, not a limit. They are part of the
    // finding's key, so all its entries agree and the names appear once.
    case FlagFinding::kMapOff:
      return text + "the tables were off in the " + plane_noun(p) +
             " for horns like it: the full-wave map's " + g.limit_list() + " came out " + figures +
             " from the tables' level at the design angle (simulated minus " +
             "predicted); check it with zolv verify";
  }
  return text;
}

// "S = 0.9: not a horn (...): ..." for designs with the same reasons.
std::string not_a_horn_line(const std::string& reasons, const Finding& g) {
  return g.s_list() + ": not a horn (" + reasons +
         "): the tables' curves are stretched past their meaning there; pattern, drawing, " +
         "model and verify refuse it";
}

// "S = 0.5: at 34 deg in the E-plane, u = 4.010 lies beyond ..."
std::string at_beyond_line(const std::string& where, const Finding& g) {
  return g.s_list() + ": " + where + ", u = " + g.figure_list() +
         " lies beyond the tables (u up to " + shortest_text(kLastTabulatedU) +
         "): the level is an extrapolation";
}

// The flags of `designs`, each named by its label, grouped by finding.
std::vector<std::string> flag_lines(const HornRun& run,
                                    const std::vector<std::pair<std::string, DesignFlags>>& designs,
                                    Subjects subjects, MapWords map) {
  // Walks the designs once and files their flags by finding, then writes one line a finding. Lines
  // therefore come in the order in which findings first turn up, not sorted by kind: a finding
  // first met at the second design comes after all those of the first.
  Findings found;
  const auto note = [&found, subjects](FlagFinding what, Plane p, const std::string& s,
                                       std::string figure = "", std::string limit = "") {
    // The key is the finding's number and the plane's letter: a split beam in the E plane is "3e".
    // Findings on the whole horn pass Plane::kH merely to fill the key.
    Finding& f = found[std::to_string(static_cast<int>(what)) + lower_letter(p)];
    f.what = what;
    f.plane = p;
    f.subjects = subjects;
    f.add(s, std::move(figure), std::move(limit));
  };
  for (const auto& [s, f] : designs) {
    // A missed taper either has a figure or, when a design angle has no level, none; the two are
    // worded differently, so a design gets one or the other.
    if (f.taper_missed && f.taper_miss_db) {
      note(FlagFinding::kMiss, Plane::kH, s, decimals_text(*f.taper_miss_db, 2));
    } else if (f.taper_missed) {
      note(FlagFinding::kNoLevel, Plane::kH, s);
    }
    for (Plane p : {Plane::kH, Plane::kE}) {
      const PlaneFlags& pf = f.plane(p);
      if (pf.beyond_tables) note(FlagFinding::kBeyond, p, s, decimals_text(pf.at_design.u, 3));
      if (pf.split_beam) {
        note(FlagFinding::kSplit, p, s,
             decimals_text(*pf.dip_db, 2) + " dB (peak at " + decimals_text(pf.peak_deg, 1) +
                 " deg)");
      }
      if (pf.s_beyond_tables) note(FlagFinding::kSBeyond, p, s, decimals_text(pf.s, 4));
    }
    if (f.s_outside_series) note(FlagFinding::kOutsideSeries, Plane::kH, s);
    for (Plane p : {Plane::kH, Plane::kE}) {
      if (f.plane(p).small_aperture) {
        // With kOmit the small-aperture warning stays but drops the map's words. The limit is in
        // centimetres: a wavelength of 3 cm gives 6.000.
        note(map == MapWords::kSay ? FlagFinding::kSmall : FlagFinding::kSmallAlone, p, s,
             decimals_text(f.plane(p).side, 3), decimals_text(2.0 * f.wl, 3));
      }
    }
    if (f.low_gain) note(FlagFinding::kGain, Plane::kH, s, decimals_text(f.gain, 2));
    for (Plane p : {Plane::kH, Plane::kE}) {
      if (map == MapWords::kOmit || !f.plane(p).map_off) continue;
      // One line per set of map horns, so that the line can name them once.
      const MapOffsets& o = f.map.plane(p);
      const std::string horns = joined_text(o.names, ", ");
      // note does not serve here, since the key takes in the horns' names as well as the plane.
      Finding& g =
          found[std::to_string(static_cast<int>(FlagFinding::kMapOff)) + lower_letter(p) + horns];
      g.what = FlagFinding::kMapOff;
      g.plane = p;
      g.subjects = subjects;
      g.add(s, off_range(o), horns);
    }
  }
  std::vector<std::string> lines;
  for (const auto& [key, g] : found.all()) lines.push_back(flag_line(run, g));
  return lines;
}

}  // namespace

// One code a fault, in the verdict's order; a verdict without faults gives an empty list, and so
// an empty invalid field in the CSV.
std::vector<std::string> verdict_codes(const HornVerdict& verdict) {
  std::vector<std::string> codes;
  for (const HornFault& f : verdict.faults) codes.push_back(fault_key(f));
  return codes;
}

// With numbers off, designs with the same defects get the same text whatever their sizes, which is
// what lets design_warnings use it as a grouping key.
std::string verdict_text(const HornVerdict& verdict, bool numbers) {
  std::vector<std::string> parts;
  for (const HornFault& f : verdict.faults) parts.push_back(fault_text(f, numbers));
  return joined_text(parts, "; ");
}

// Takes the flags in a fixed order, H before E within each kind. taper_missed stands for both a
// known miss and a design angle without a level, which the warnings tell apart.
std::vector<std::string> flag_codes(const DesignFlags& f) {
  std::vector<std::string> codes;
  if (f.taper_missed) codes.push_back("taper_missed");
  for (Plane p : {Plane::kH, Plane::kE}) {
    if (f.plane(p).beyond_tables) codes.push_back(plane_key("u_beyond_tables", p));
  }
  for (Plane p : {Plane::kH, Plane::kE}) {
    if (f.plane(p).split_beam) codes.push_back(plane_key("split_beam", p));
  }
  for (Plane p : {Plane::kH, Plane::kE}) {
    if (f.plane(p).s_beyond_tables) codes.push_back(plane_key("s_beyond_tables", p));
  }
  if (f.s_outside_series) codes.push_back("s_outside_series");
  for (Plane p : {Plane::kH, Plane::kE}) {
    if (f.plane(p).small_aperture) codes.push_back(plane_key("aperture_under_2_wavelengths", p));
  }
  if (f.low_gain) codes.push_back("gain_under_15_dbi");
  for (Plane p : {Plane::kH, Plane::kE}) {
    if (f.plane(p).map_off) codes.push_back(plane_key("map_off", p));
  }
  return codes;
}

Status not_a_horn(const HornRun& run, float s, const HornVerdict& verdict) {
  return Status::Error("the design for " + s_caption(run, s) +
                       " is not a horn: " + verdict_text(verdict));
}

std::vector<std::string> flag_warnings(const HornRun& run,
                                       const std::vector<std::pair<float, DesignFlags>>& designs,
                                       MapWords map) {
  std::vector<std::pair<std::string, DesignFlags>> by_s;
  by_s.reserve(designs.size());
  for (const auto& [s, f] : designs) by_s.emplace_back(shortest_text(s), f);
  return flag_lines(run, by_s, kByS, map);
}

// The same grouping for one horn over a band: the float beside each set of flags is a frequency in
// GHz, not an S. The map's words are always included.
std::vector<std::string> band_flag_warnings(
    const HornRun& run, const std::vector<std::pair<float, DesignFlags>>& points) {
  std::vector<std::pair<std::string, DesignFlags>> by_f;
  by_f.reserve(points.size());
  for (const auto& [f, flags] : points) by_f.emplace_back(shortest_text(f), flags);
  return flag_lines(run, by_f, kByFrequency, MapWords::kSay);
}

// The lines come in this order: the run's own warnings, unsolved designs, designs that are no
// horns, the flags of the horns, extra angles beyond the tables, and last a pick that found
// nothing. The groups are collected in one pass over the rows and written after it.
std::vector<std::string> design_warnings(const DesignReport& report) {
  const DesignSetup& setup = report.run.setup;
  std::vector<std::string> lines = report.run.warnings;
  Findings not_horns;
  std::vector<std::pair<float, DesignFlags>> horns;
  Findings beyond;
  for (const DesignRow& row : report.rows) {
    if (!row.design) {
      // A design with neither a solution nor a reason adds no line here; its row still shows it as
      // unsolved.
      if (row.unsolved.empty()) continue;
      const bool gain_run = report.plan == DesignPlan::kOptimumGain;
      lines.push_back(gain_run ? row.unsolved
                               : "S = " + shortest_text(row.s) + ": " + row.unsolved);
      continue;
    }
    if (!row.verdict.ok()) {
      // Such a design leaves the loop here: its flags and angle levels are not reported, only why
      // it is no horn.
      not_horns[verdict_text(row.verdict, false)].add(row.s);
      continue;
    }
    // A design that passed its verdict must carry flags.
    horns.emplace_back(row.s, *row.flags);
    for (std::size_t k = 0; k < row.pairs.size(); ++k) {
      const AnglePair& pair = report.pairs[k];
      // The pair's results are held as first and second plane, so each is matched with its plane
      // before the E or H angle is looked up.
      for (const auto& [plane, result] : {std::pair{setup.first, &row.pairs[k].first},
                                          std::pair{setup.second(), &row.pairs[k].second}}) {
        if (result->u <= kLastTabulatedU) continue;
        const float deg = plane == Plane::kE ? pair.e_deg : pair.h_deg;
        beyond["at " + shortest_text(deg) + " deg in the " + plane_name(plane)].add(
            row.s, decimals_text(result->u, 3));
      }
    }
  }
  for (const auto& [why, g] : not_horns.all()) lines.push_back(not_a_horn_line(why, g));
  for (std::string& line : flag_warnings(report.run, horns)) lines.push_back(std::move(line));
  for (const auto& [where, g] : beyond.all()) lines.push_back(at_beyond_line(where, g));
  if (report.pick && !report.pick->chosen) {
    // The hint at --exact is left out when the run already is an exact one.
    lines.push_back("--pick " + report.pick->rule + ": no design is a horn within " +
                    shortest_text(kPickTaperDb) +
                    " dB of the taper at both design angles with its peak on the axis" +
                    (report.plan == DesignPlan::kExact ? "" : "; --exact meets the taper"));
  }
  return lines;
}

}  // namespace zolv
