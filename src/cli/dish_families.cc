/*
 * Weighs several kinds of horn as feeds of one dish. The dish is read and its geometry worked out,
 * the frequency and taper are read, the input guides are settled, and compare_families fills a
 * FamilyComparison from which the table or JSON is made. The guides come after the frequency
 * because a guide that is not given is looked up by it. The guides assumed on the way are noted in
 * the comparison's warnings, which are reported before the result is written.
 */
#include "cli/dish_families.h"

#include <optional>
#include <string>
#include <vector>

#include "base/shortest_text.h"
#include "cli/band_option.h"
#include "dish/dish_geometry.h"
#include "dish/family_choice.h"
#include "report/family_layouts.h"
#include "tables/band_guides.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// One --guide text is looked up in both tables, and a name found in either is enough; the other
// kind of horn then falls back on the frequency. For a circular guide the order is the label, a
// typed diameter, the standard size. Where the frequency has no standard guide, the field keeps
// its initial state and no warning is added.
Status family_guides(const DishOptions& o, FamilyInputs* in, std::vector<std::string>* said) {
  const std::string& g = o.horn.guide;
  const bool rectangular = find_guide(g).has_value();
  const std::optional<CircularGuide> labelled = find_circular_guide(g);
  if (!g.empty() && !rectangular && !labelled) {
    return Status::Usage("--guide " + g + ": neither a WR guide nor a circular guide's label");
  }
  if (rectangular) {
    in->rectangular_guide = g;
  } else if (const std::optional<NamedGuide> r = rectangular_guide_for(in->freq_ghz)) {
    in->rectangular_guide = r->name;
    said->push_back("the pyramidal horns are fed from " + r->name + ", the standard guide of " +
                    shortest_text(in->freq_ghz) + " GHz");
  }
  if (labelled) {
    in->circular_diameter_cm = labelled->diameter_cm();
    in->circular_label = g;
  } else if (!o.family.guide_diameter.empty()) {
    float d = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--guide-diameter", o.family.guide_diameter, &d));
    in->circular_diameter_cm = d;
    in->circular_label = "typed " + shortest_text(d) + " cm";
  } else if (const std::optional<CircularGuide> c = circular_guide_for(in->freq_ghz)) {
    in->circular_diameter_cm = c->diameter_cm();
    // The labels stand in one text parted by spaces and the first is used: "A B" gives "A". With a
    // single label find returns npos, and substr then takes the whole text.
    in->circular_label = std::string(c->labels.substr(0, c->labels.find(' ')));
    said->push_back("the horns of revolution are fed from " + in->circular_label + " (" +
                    shortest_text(static_cast<float>(10 * c->diameter_cm())) +
                    " mm), the standard circular guide of " + shortest_text(in->freq_ghz) + " GHz");
  }
  return Status();
}

Status read_family_inputs(const DishOptions& o, FamilyInputs* in) {
  if (o.horn.freq.empty()) return Status::Usage("missing --freq");
  ZOLV_RETURN_IF_ERROR(read_number("--freq", o.horn.freq, &in->freq_ghz));
  // Negated so that NaN, which fails both comparisons, is refused too.
  if (!(in->freq_ghz >= kMinFreqGhz && in->freq_ghz <= kMaxFreqGhz)) {
    return Status::Usage("--freq " + o.horn.freq + ": the frequency is in GHz, from 0.1 to 1000");
  }
  if (!o.horn.taper.empty()) {
    float t = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--taper", o.horn.taper, &t));
    in->taper_db = t;
  }
  return Status();
}

}  // namespace

// A misspelt family answers true as well; read_dish_families then refuses it.
bool asks_families(const DishOptions& o) {
  return !o.family.family.empty() && o.family.family != "pyramidal";
}

Status run_dish_families(const DishOptions& o, CommandContext& context) {
  if (!o.pattern.empty() || !o.plot.empty() || !o.s_text.empty() || o.series || o.verify ||
      !o.horn.gain.empty() || !o.horn.h_angle.empty() || !o.horn.e_angle.empty()) {
    return Status::Usage(
        "--family compares designed horns at the dish's edge angle: it takes "
        "--freq, --taper and the guides alone");
  }
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"table", "json"}));
  std::vector<HornFamily> families;
  ZOLV_RETURN_IF_ERROR(read_dish_families(o.family, &families));
  FamilyComparison c;
  ZOLV_RETURN_IF_ERROR(read_reflector(o, &c.reflector));
  ZOLV_RETURN_IF_ERROR(dish_geometry(c.reflector, &c.geometry));
  FamilyInputs in;
  ZOLV_RETURN_IF_ERROR(read_family_inputs(o, &in));
  ZOLV_RETURN_IF_ERROR(family_guides(o, &in, &c.warnings));
  ZOLV_RETURN_IF_ERROR(compare_families(families, in, &c));
  for (const std::string& w : c.warnings) report_warning(context, w);
  // With a band, the sweep is written in place of the plain report, not beside it.
  if (!o.band.empty()) {
    BandSpan span;
    ZOLV_RETURN_IF_ERROR(read_band(o.band, in.freq_ghz, &span));
    std::vector<FamilyBandPoint> band;
    ZOLV_RETURN_IF_ERROR(family_band(c, band_frequencies(span), &band));
    return write_result(
        context, o.output,
        o.format == "json" ? family_band_json(c, band) : family_band_table(c, band));
  }
  return write_result(context, o.output, o.format == "json" ? family_json(c) : family_table(c));
}

}  // namespace zolv
