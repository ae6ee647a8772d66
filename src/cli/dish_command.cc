/*
 * Evaluates feeds for a reflector and writes the comparison as a table, CSV, JSON or SVG. run_dish
 * reads the reflector and noise options into a report, derives the geometry, and has either a cut
 * file or the designed horns add their rows; then the noise figures, the warnings and an optional
 * band sweep build on those rows. A family other than pyramidal takes a separate path that reuses
 * the reflector and band reading but has its own guides, comparison and layouts. Order matters:
 * geometry before feeds, feeds before noise, and the choice of feed before the band.
 */
#include "cli/dish_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/shortest_text.h"
#include "base/to_float.h"
#include "cli/band_option.h"
#include "cli/family_option.h"
#include "cli/horn_options.h"
#include "dish/cut_reader.h"
#include "dish/dish_band.h"
#include "dish/dish_choice.h"
#include "dish/dish_feed.h"
#include "report/dish_layouts.h"
#include "report/family_layouts.h"
#include "tables/band_guides.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// Numbers are kept as typed and an empty text means the option was not given, which is how the
// exclusions further down tell what was used.
struct DishOptions {
  std::string f_over_d, focal_length, diameter, offset_height, magnification, sub_diameter;
  std::string t_ground, t_receiver;
  HornOptionTexts horn;
  std::string s_text;
  bool exact = false;
  bool series = false;
  bool all = false;
  std::string pattern;
  std::string band;  // empty: the dish at the design frequency alone
  std::string format = "table";
  std::string output;
  std::string plot;
  FamilyTexts family;
};

Status read_optional(const std::string& option, const std::string& text,
                     std::optional<float>* value) {
  // An empty text leaves the value as it was, so an option left out stays unset and the code
  // further on can tell it from one given as 0.
  if (text.empty()) return Status();
  float v = 0;
  ZOLV_RETURN_IF_ERROR(read_number(option, text, &v));
  *value = v;
  return Status();
}

Status read_reflector(const DishOptions& o, Reflector* r) {
  // The two emptiness tests are equal both when neither focal option is given and when both are,
  // so this one comparison demands exactly one of them.
  if (o.f_over_d.empty() == o.focal_length.empty() || o.diameter.empty()) {
    return Status::Usage(
        "give the dish: --f-over-d F/D or --focal-length F (cm), and --diameter D (cm)");
  }
  ZOLV_RETURN_IF_ERROR(read_number("--diameter", o.diameter, &r->diameter_cm));
  if (!o.f_over_d.empty()) {
    ZOLV_RETURN_IF_ERROR(read_number("--f-over-d", o.f_over_d, &r->f_over_d));
  } else {
    float f = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--focal-length", o.focal_length, &f));
    // The finiteness test comes with the sign test so that NaN and infinity are refused along with
    // 0 and below.
    if (!(std::isfinite(f) && f > 0)) {
      return Status::Usage("--focal-length " + o.focal_length + ": must be above 0");
    }
    // Both ways of giving the dish end in the same ratio: F 120 cm with D 300 cm is stored as 0.4.
    // The diameter must have been read by now.
    r->f_over_d = to_float(static_cast<double>(f) / r->diameter_cm);
  }
  ZOLV_RETURN_IF_ERROR(read_optional("--offset-height", o.offset_height, &r->offset_height_cm));
  ZOLV_RETURN_IF_ERROR(read_optional("--sub-diameter", o.sub_diameter, &r->sub_diameter_cm));
  return read_optional("--magnification", o.magnification, &r->magnification);
}

Status read_noise(const DishOptions& o, NoiseInputs* noise) {
  ZOLV_RETURN_IF_ERROR(read_optional("--t-receiver", o.t_receiver, &noise->t_receiver_k));
  std::optional<float> ground;
  ZOLV_RETURN_IF_ERROR(read_optional("--t-ground", o.t_ground, &ground));
  // Copied only when typed, so that the ground temperature already in the noise inputs stands
  // otherwise.
  if (ground) noise->t_ground_k = *ground;
  for (const auto& [option, v] : {std::pair{"--t-ground", std::optional<float>(ground)},
                                  std::pair{"--t-receiver", noise->t_receiver_k}}) {
    // Values not given are skipped. 0 K passes, while a negative, infinite or NaN temperature is
    // refused and quoted back as the number that was read.
    if (v && !(std::isfinite(*v) && *v >= 0)) {
      return Status::Usage(std::string(option) + " " + shortest_text(*v) +
                           ": a temperature in kelvin, 0 or above");
    }
  }
  return Status();
}

Status read_s_list(const std::string& text, std::vector<float>* values) {
  for (const std::string& t : comma_items(text)) {
    float s = 0;
    // An empty item comes from a stray comma, as in 0.2,,0.4, and gets a message of its own rather
    // than one about a bad number.
    if (t.empty()) return Status::Usage("--s " + text + ": give S values separated by commas");
    ZOLV_RETURN_IF_ERROR(read_number("--s", t, &s));
    ZOLV_RETURN_IF_ERROR(check_s(t, s));
    values->push_back(s);
  }
  return Status();
}

// A feed read from a cut file: only the frequency (for the feed's place and
// the directivity) goes with it.
Status pattern_feed(const DishOptions& o, CommandContext& context, DishReport* report) {
  const HornOptionTexts& h = o.horn;
  if (!h.taper.empty() || !h.h_angle.empty() || !h.e_angle.empty() || !h.gain.empty() ||
      !h.guide.empty() || !h.guide_size.empty() || !o.s_text.empty() || o.exact || o.series) {
    return Status::Usage(
        "--pattern excludes the horn options: the file is the feed (--freq "
        "alone goes with it)");
  }
  std::optional<float> wl;
  // Without a frequency wl stays empty and is passed on that way: the efficiencies can still be
  // worked out, but not what depends on the wavelength.
  if (!h.freq.empty()) {
    float f = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--freq", h.freq, &f));
    if (!(f > 0)) return Status::Usage("--freq " + h.freq + ": must be above 0");
    report->freq_ghz = f;
    // Centimetres per nanosecond over GHz, which is cycles per nanosecond, leaves centimetres.
    wl = to_float(kDialogueLightCmPerNs / f);
  }
  // Done ahead of the file, so a dish that fails the check is reported without reading it.
  ZOLV_RETURN_IF_ERROR(check_dish(report->reflector, report->geometry, wl));
  std::string text;
  ZOLV_RETURN_IF_ERROR(context.env->ReadFile(o.pattern, &text));
  std::vector<FeedCut> cuts;
  ZOLV_RETURN_IF_ERROR(read_cuts(o.pattern, text, &cuts));
  FeedProfile profile;
  const Status s = cuts_profile(cuts, &profile);
  // Rebuilt with the path in front, because cuts_profile is not given the file's name and its
  // message cannot say it.
  if (!s.ok()) return Status::Error(o.pattern + ": " + s.message());
  // The reach is in radians and a full pattern goes to pi. The margin of one part in 1e9 lets a
  // 180 degree file pass despite rounding; one that ends at 90 degrees gets the warning.
  if (profile.reach < std::numbers::pi * (1 - 1e-9)) {
    report->warnings.push_back(
        o.pattern + " reaches " + shortest_text(to_float(profile.reach * 180 / std::numbers::pi)) +
        " degrees: the feed is taken to radiate nothing beyond, so the spillover efficiency is "
        "an upper bound");
  }
  DishRow row;
  // A Cassegrain dish's subreflector shadows its aperture whatever the feed.
  const std::optional<double> block = report->geometry.kind == ReflectorKind::kCassegrain
                                          ? std::optional<double>(report->geometry.sub_diameter_cm)
                                          : std::nullopt;
  // The phase centre of a long horn may lie far behind its aperture: the
  // search spans the focal length.
  const float limit = wl ? std::max(10 * *wl, report->geometry.focal_cm) : 0.0f;
  // The limit for the phase centre search is the larger of ten wavelengths and the focal length:
  // at a 3 cm wavelength and a 150 cm focal length that is 150, not 30. Without a frequency it is
  // 0. The block is empty unless the dish is a Cassegrain.
  row.result = dish_result(profile, report->geometry, report->reflector, wl, limit, block);
  report->feed = "the pattern of " + o.pattern;
  if (!wl) {
    report->feed +=
        " (no --freq: no feed place or directivity; the efficiencies with the "
        "file's phase reference at the focus)";
  }
  // The reason has to be on the row before choose_feed is given the rows below. It also records
  // why the row has no efficiency.
  if (!row.result.efficiency) row.reasons.push_back({SetAside::kNoNumber, std::nullopt});
  report->rows.push_back(std::move(row));
  report->chosen = choose_feed(report->rows);
  return Status();
}

Status horn_feeds(const DishOptions& o, DishReport* report) {
  const HornOptionTexts& texts = o.horn;
  if (!texts.h_angle.empty() || !texts.e_angle.empty()) {
    return Status::Usage("--h-angle and --e-angle are the dish's edge angle: leave them out");
  }
  if (o.exact && o.series) {
    return Status::Usage("--series excludes --exact: a design is one or the other");
  }
  if (!texts.gain.empty() && (!o.s_text.empty() || o.exact || o.series)) {
    return Status::Usage("--gain excludes --s, --exact and --series: the gain fixes the horn");
  }
  std::vector<float> s_values;
  ZOLV_RETURN_IF_ERROR(read_s_list(o.s_text, &s_values));
  HornOptions horn;
  ZOLV_RETURN_IF_ERROR(read_horn_options(texts, &horn));
  // Solving for the taper is what happens unless --series is given, so --exact changes nothing
  // here and only counts in the exclusions above.
  return dish_horn_feeds(horn, s_values, o.series ? DesignPlan::kModifiedAngle : DesignPlan::kExact,
                         report);
}

// The guides of a comparison: as given, or each family's standard guide of
// the frequency, said in a warning.
Status family_guides(const DishOptions& o, FamilyInputs* in, std::vector<std::string>* said) {
  // A WR name sets the rectangular guide and a circular label the other; whichever it does not set
  // falls to the standard guide of the frequency, or for the circular one to --guide-diameter
  // first. The frequency in the inputs must therefore be set before the call.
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
    // The labels are separated by spaces and the first one stands for the guide. With a single
    // label find returns npos and substr keeps the whole text.
    in->circular_label = std::string(c->labels.substr(0, c->labels.find(' ')));
    said->push_back("the horns of revolution are fed from " + in->circular_label + " (" +
                    shortest_text(static_cast<float>(10 * c->diameter_cm())) +
                    " mm), the standard circular guide of " + shortest_text(in->freq_ghz) + " GHz");
  }
  // Reached without an error also when no standard guide is found for the frequency; the inputs
  // then keep the values they came with.
  return Status();
}

// `--family` other than pyramidal: each family's best feed, the best chosen.
Status run_families(const DishOptions& o, CommandContext& context) {
  if (!o.pattern.empty() || !o.plot.empty() || !o.s_text.empty() || o.series ||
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
  // Tested here because this path does not go through read_horn_options, and the choice of guides
  // below depends on the frequency.
  if (o.horn.freq.empty()) return Status::Usage("missing --freq");
  ZOLV_RETURN_IF_ERROR(read_number("--freq", o.horn.freq, &in.freq_ghz));
  if (!(in.freq_ghz >= kMinFreqGhz && in.freq_ghz <= kMaxFreqGhz)) {
    return Status::Usage("--freq " + o.horn.freq + ": the frequency is in GHz, from 0.1 to 1000");
  }
  if (!o.horn.taper.empty()) {
    float t = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--taper", o.horn.taper, &t));
    in.taper_db = t;
  }
  ZOLV_RETURN_IF_ERROR(family_guides(o, &in, &c.warnings));
  ZOLV_RETURN_IF_ERROR(compare_families(families, in, &c));
  // Reported after the comparison, because the guide defaults and compare_families are both handed
  // a place in c to add warnings to.
  for (const std::string& w : c.warnings) report_warning(context, w);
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

Status run_dish(const DishOptions& o, CommandContext& context) {
  if (!o.family.family.empty() && o.family.family != "pyramidal") return run_families(o, context);
  std::optional<HornFamily> none;
  // Called for its check of the family options; the family it yields is not looked at.
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &none));
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"table", "csv", "json", "svg"}));
  BandSpan span;
  if (!o.band.empty()) {
    if (!o.pattern.empty()) {
      return Status::Usage("--band excludes --pattern: a cut file is the feed at one frequency");
    }
    // The design frequency matters to read_band only for an empty text, which the test above has
    // ruled out, so 0 will do.
    ZOLV_RETURN_IF_ERROR(read_band(o.band, 0, &span));
  } else if (o.format == "svg") {
    return Status::Usage("--format svg goes with --band (--plot draws the dish's factors)");
  }
  DishReport report;
  ZOLV_RETURN_IF_ERROR(read_reflector(o, &report.reflector));
  ZOLV_RETURN_IF_ERROR(read_noise(o, &report.noise));
  ZOLV_RETURN_IF_ERROR(dish_geometry(report.reflector, &report.geometry));
  if (!o.pattern.empty()) {
    ZOLV_RETURN_IF_ERROR(pattern_feed(o, context, &report));
  } else {
    ZOLV_RETURN_IF_ERROR(horn_feeds(o, &report));
  }
  // Waits until the rows exist and reaches each of them, whichever feed path filled the report.
  for (DishRow& row : report.rows) add_noise(report.noise, &row.result);
  // Having no choice is a warning here, not an error: without --band the rows and their reasons
  // are still written.
  if (!report.chosen) {
    report.warnings.push_back("no feed chosen: every design has a reason against it");
  }
  for (const std::string& w : report.warnings) report_warning(context, w);
  if (!o.band.empty()) {
    DishBand band;
    // Works from the finished report, and a failure here comes before the plot or the result is
    // written.
    ZOLV_RETURN_IF_ERROR(dish_band(report, span, &band));
    for (const std::string& w : dish_band_warnings(report, band)) report_warning(context, w);
    if (!o.plot.empty()) ZOLV_RETURN_IF_ERROR(write_result(context, o.plot, dish_svg(report)));
    const std::string text = o.format == "json"  ? dish_band_json(report, band)
                             : o.format == "csv" ? dish_band_csv(report, band)
                             : o.format == "svg" ? dish_band_svg(report, band)
                                                 : dish_band_table(report, band);
    return write_result(context, o.output, text);
  }
  if (!o.plot.empty()) ZOLV_RETURN_IF_ERROR(write_result(context, o.plot, dish_svg(report)));
  // The svg format cannot arrive here: without --band it was refused at the start, so the last
  // case is the table. --all acts on that table alone.
  const std::string text = o.format == "json" ? dish_json(report)
                           : o.format == "csv"
                               ? dish_csv(report)
                               : dish_table(report, o.all ? DishRows::kAll : DishRows::kCompact);
  return write_result(context, o.output, text);
}

}  // namespace

CommandRun add_dish_command(CLI::App& cmd) {
  // Shared with the closure returned at the end, because CLI11 writes through the references bound
  // below when it parses, after this function has returned.
  auto options = std::make_shared<DishOptions>();
  cmd.description(
      "A feed for a reflector: the dish's edge angle, the horns designed for it (the taper "
      "given, or each of 6 to 20 dB) or a pattern read from a cut file, each one's aperture, "
      "spillover, illumination, phase and polarisation efficiency in the dish, the dish's "
      "directivity and the feed's place; the best horn no reason rules out is chosen, every "
      "other says why, and the lines that make the chosen one are printed.");
  cmd.add_option("--f-over-d", options->f_over_d, "the dish's focal length over its diameter")
      ->type_name("F/D");
  cmd.add_option("--focal-length", options->focal_length,
                 "the dish's focal length, cm, instead of --f-over-d")
      ->type_name("F");
  cmd.add_option("--diameter", options->diameter, "the dish's diameter, cm")->type_name("D");
  cmd.add_option("--offset-height", options->offset_height,
                 "an offset dish: the clearance between the axis and its near rim, cm")
      ->type_name("H");
  cmd.add_option("--magnification", options->magnification,
                 "a Cassegrain dish: the magnification (e + 1)/(e - 1) of its subreflector")
      ->type_name("M");
  cmd.add_option("--sub-diameter", options->sub_diameter,
                 "a Cassegrain dish: its subreflector's diameter, cm (default a tenth of D)")
      ->type_name("DS");
  cmd.add_option("--t-ground", options->t_ground,
                 "the ground's temperature the spilled power sees, K (default 290)")
      ->type_name("K");
  cmd.add_option("--t-receiver", options->t_receiver,
                 "the receiver's noise temperature, K: the dish's G/T")
      ->type_name("K");
  add_horn_options(cmd, &options->horn);
  add_family_options(cmd, &options->family, true);
  cmd.add_option("--s", options->s_text,
                 "first-plane S values to design instead of the first series (comma-separated)")
      ->type_name("S,...");
  cmd.add_flag("--exact", options->exact,
               "solve each aperture for the taper at the edge angle by the analysis (the default)");
  cmd.add_flag("--series", options->series,
               "design the series horns of the modified angles instead of solving for the taper");
  cmd.add_flag("--all", options->all,
               "the table lists every design, not only the chosen feed and the best horn of "
               "each taper");
  cmd.add_option("--pattern", options->pattern,
                 "the feed is the pattern in FILE, in the layout of `zolv pattern --format cut` "
                 "(two or more phi cuts, amplitude and phase)")
      ->type_name("FILE");
  cmd.add_option("--band", options->band,
                 "F1,F2[,N]: the chosen horn as built at N frequencies from F1 to F2 GHz (9 "
                 "when left out), in the same dish with the feed where the design frequency "
                 "put it")
      ->type_name("F1,F2[,N]");
  cmd.add_option("--format", options->format,
                 "table, csv or json, or svg with --band (default table)")
      ->type_name("FORMAT");
  cmd.add_option("--plot", options->plot,
                 "also write an SVG of the efficiency factors against the taper (or S) to FILE")
      ->type_name("FILE");
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_dish(*options, context); };
}

}  // namespace zolv
