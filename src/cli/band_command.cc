/*
 * Computes one horn's behaviour across a band of frequencies and writes it in the chosen format.
 * Registration binds the options and returns a closure that does the work when called, so it must
 * run after parsing. A given family leads to the circular path, none to the pyramidal one; both
 * resolve the design before the band, because the band is read relative to the design frequency.
 */
#include "cli/band_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/band_option.h"
#include "cli/family_option.h"
#include "cli/single_design.h"
#include "report/band_layouts.h"
#include "report/circular_layouts.h"

namespace zolv {
namespace {

struct BandOptions {
  SingleDesignOptions design;
  std::string band;  // empty: default_band
  // This initializer is what applies without --format; the help text repeats it and must change
  // with it.
  std::string format = "table";
  std::string output;
  FamilyTexts family;
};

// A horn of revolution as built across the band.
Status run_circular_band(HornFamily family, const BandOptions& o, CommandContext& context) {
  // run_band() lets svg through for both kinds of horn, so it is refused here; otherwise the
  // choice below would fall through to the table.
  if (o.format == "svg") return Status::Usage("--format svg is the pyramidal horn's band chart");
  CircularDesign d;
  ZOLV_RETURN_IF_ERROR(resolve_circular_design(family, o.design, o.family, context, &d));
  BandSpan span;
  // With no --band the span follows the design frequency: at 10 GHz, 8 to 12 GHz in 9 points, 0.5
  // GHz apart.
  ZOLV_RETURN_IF_ERROR(read_band(o.band, static_cast<float>(d.targets.freq_ghz), &span));
  std::vector<double> freqs;
  // Widening a float to double is exact, so the frequencies keep their values.
  for (float f : band_frequencies(span)) freqs.push_back(f);
  const std::vector<CircularBandPoint> band = circular_band(d, freqs);
  const std::string text = o.format == "json"  ? circular_band_json(d, band)
                           : o.format == "csv" ? circular_band_csv(band)
                                               : circular_band_table(d, band);
  return write_result(context, o.output, text);
}

Status run_band(const BandOptions& o, CommandContext& context) {
  // Checked first, so a mistyped format fails before any design is worked out.
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"table", "csv", "json", "svg"}));
  std::optional<HornFamily> family;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &family));
  if (family) return run_circular_band(*family, o, context);
  SingleDesign d;
  ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d));
  BandSpan span;
  ZOLV_RETURN_IF_ERROR(read_band(o.band, d.run.in.f, &span));
  BandReport r;
  r.run = d.run;
  r.s = d.s;
  r.plan = d.plan;
  r.design = d.design;
  r.sweep = band_sweep(d.run, d.design, d.plan, span);
  for (const std::string& w : band_warnings(r)) report_warning(context, w);
  // The format is already one of four, so the last branch can only mean table.
  const std::string text = o.format == "json"  ? band_json(r)
                           : o.format == "csv" ? band_csv(r)
                           : o.format == "svg" ? band_svg(r)
                                               : band_table(r);
  return write_result(context, o.output, text);
}

}  // namespace

CommandRun add_band_command(CLI::App& cmd) {
  // The parser fills these fields after this function has returned, so they live on the heap and
  // the returned closure shares their ownership.
  auto options = std::make_shared<BandOptions>();
  cmd.description(
      "The design of --s (or --exact, --gain) as built, across a band of frequencies: each "
      "plane's S, the level at the design angles, the angles of the wanted taper, the gain, "
      "the phase centres and the guide's state, with the design's flags at each frequency.");
  add_single_design_options(cmd, &options->design);
  add_family_options(cmd, &options->family);
  cmd.add_option("--band", options->band,
                 "F1,F2[,N]: N frequencies from F1 to F2 GHz (default 0.8 F to 1.2 F, 9 points)")
      ->type_name("F1,F2[,N]");
  cmd.add_option("--format", options->format, "table, csv, json or svg (default table)")
      ->type_name("FORMAT");
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_band(*options, context); };
}

}  // namespace zolv
