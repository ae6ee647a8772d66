/*
 * Describes the chosen feed in words: where its aperture sits, its sizes, the warnings of its
 * design and the commands that make it. chosen_model_args both builds the arguments and decides
 * whether there is a horn to describe, and chosen_block relies on that answer before it reads the
 * row. The band layouts share place_text, so both reports word the position alike.
 */
#include "report/dish_chosen.h"

#include "base/plane.h"
#include "base/shortest_text.h"
#include "base/text.h"
#include "report/design_notes.h"
#include "report/dish_layouts.h"

namespace zolv {

std::string command_line(const char* command, const std::vector<std::string>& args,
                         const char* tail) {
  // The arguments are joined with single spaces and are not quoted, so each must be readable by a
  // shell as it stands.
  std::string out = std::string("zolv ") + command;
  for (const std::string& a : args) out += " " + a;
  return out + " " + tail;
}

// Where the chosen feed's aperture sits, for the reader.
std::string place_text(const DishReport& r, float distance, const FeedPlace& place) {
  // The distance is from the focal point in every case, but what it is measured along depends on
  // the reflector. The Cassegrain text leaves `place` unused, since it speaks of the equivalent
  // paraboloid and not of the parent's vertex.
  const DishGeometry& g = r.geometry;
  const std::string from_focus = decimals_text(distance, 2) + " cm from the focal point";
  switch (g.kind) {
    case ReflectorKind::kOffset:
      return from_focus + " along its axis, tilted " + decimals_text(g.tilt_deg, 2) +
             " deg towards the dish; " + decimals_text(place.from_vertex_cm, 2) +
             " cm above the parent paraboloid's vertex and " + decimals_text(place.off_axis_cm, 2) +
             " cm off its axis";
    case ReflectorKind::kCassegrain:
      return from_focus + " of the equivalent paraboloid, towards the subreflector";
    case ReflectorKind::kPrimeFocus:
      // Prime focus shares the return after the switch, so the function has a result on every
      // path.
      break;
  }
  return from_focus + " towards the dish, " + decimals_text(place.from_vertex_cm, 2) +
         " cm from the vertex (focal length " + decimals_text(place.focal_cm, 2) + " cm)";
}

// The trust warnings of the chosen horn's design.
std::vector<std::string> chosen_warnings(const DishReport& r) {
  if (!r.chosen) return {};
  const DishRow& row = r.rows[*r.chosen];
  if (!row.flags || row.run >= r.runs.size()) return {};
  // A list of one design, so the grouped wording names this horn's S alone. The map's words are
  // included by default.
  return flag_warnings(r.runs[row.run], {{row.s, *row.flags}});
}

std::vector<std::string> chosen_block(const DishReport& r) {
  const std::vector<std::string> args = chosen_model_args(r);
  // A non-empty list means that a row is chosen, that it has a design and both planes' values, and
  // that its run index is in range. The dereferences below depend on this, so the test must stay
  // ahead of them.
  if (args.empty()) return {};
  const DishRow& row = r.rows[*r.chosen];
  std::vector<std::string> out;
  out.push_back("The chosen feed" +
                (row.taper_db ? ", " + shortest_text(*row.taper_db) + " dB taper" : std::string()) +
                ", S " + decimals_text(row.s, 3) + ":");
  out.push_back("  aperture A " + decimals_text(row.h->side, 3) + " x B " +
                decimals_text(row.e->side, 3) + " cm; axial length " +
                decimals_text(row.axial_length, 3) + " cm from the guide; slant lengths H " +
                decimals_text(row.h->slant, 3) + ", E " + decimals_text(row.e->slant, 3) +
                " cm; flare half-angles H " + decimals_text(row.h->alpha, 2) + ", E " +
                decimals_text(row.e->alpha, 2) + " deg; gain " +
                decimals_text(row.design->horn.g, 2) + " dBi");
  // The position needs both the distance and the place; without either the line is dropped and the
  // rest of the block still stands.
  if (row.result.feed_distance_cm && row.result.place) {
    out.push_back("  its aperture " +
                  place_text(r, *row.result.feed_distance_cm, *row.result.place));
  }
  const std::vector<std::string> warnings = chosen_warnings(r);
  if (warnings.empty()) out.push_back("  its design has no warning");
  for (const std::string& w : warnings) out.push_back("  warning: " + w);
  out.push_back("  make it:");
  out.push_back("    " + command_line("model", args, kModelTail));
  out.push_back("    " + command_line("drawing", args, kDrawingTail));
  return out;
}

std::vector<std::string> chosen_model_args(const DishReport& r) {
  if (!r.chosen) return {};
  const DishRow& row = r.rows[*r.chosen];
  // Each condition guards something that this function or chosen_block reads later, so a new field
  // used there needs its test here.
  if (!row.design || !row.h || !row.e || row.run >= r.runs.size()) return {};
  const HornRun& run = r.runs[row.run];
  std::vector<std::string> a;
  // A horn is restated by what was asked, not by its sizes: either its gain, or its taper with the
  // two angles. The command then repeats the design instead of copying rounded figures.
  if (run.gain_dbi) {
    a = {"--gain", shortest_text(*run.gain_dbi)};
  } else {
    a = {"--taper",   shortest_text(run.in.et), "--h-angle", shortest_text(run.in.thd),
         "--e-angle", shortest_text(run.in.ted)};
  }
  a.insert(a.end(), {"--freq", shortest_text(run.in.f)});
  // A guide whose label starts with "typed" is passed by its two sides, joined by a comma as one
  // argument; any other is passed by its label.
  if (run.guide_label.rfind("typed", 0) == 0) {
    a.insert(a.end(), {"--guide-size", shortest_text(run.in.a) + "," + shortest_text(run.in.b)});
  } else {
    a.insert(a.end(), {"--guide", run.guide_label});
  }
  // S selects one design among those of a taper run. A gain run is given by its gain, so no S goes
  // with it.
  if (!run.gain_dbi) a.insert(a.end(), {"--s", shortest_text(row.s)});
  if (r.plan == DesignPlan::kExact) a.emplace_back("--exact");
  a.emplace_back("--flange");
  return a;
}

// What "as built" means for this horn, in two lines.
std::vector<std::string> band_lines(const DishReport& r, const DishBand& b) {
  // Needs b.row to be a row with both planes' values, as they are read without a test. The
  // distance and place come from the band, not from the row, because the feed stays where the
  // design frequency put it.
  const DishRow& row = r.rows[b.row];
  return {"the chosen horn as built" +
              (row.taper_db ? " (" + shortest_text(*row.taper_db) + " dB taper, S " +
                                  decimals_text(row.s, 3) + ")"
                            : std::string()) +
              ": A " + decimals_text(row.h->side, 3) + " x B " + decimals_text(row.e->side, 3) +
              " cm, axial length " + decimals_text(row.axial_length, 3) + " cm",
          "at each frequency its aperture field in the same dish, the feed not moved from where " +
              shortest_text(b.design_ghz) + " GHz put it: its aperture " +
              place_text(r, b.feed_distance_cm, b.place)};
}

}  // namespace zolv
