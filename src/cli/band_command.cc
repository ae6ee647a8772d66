#include "cli/band_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "base/shortest_text.h"
#include "cli/single_design.h"
#include "report/band_layouts.h"

namespace zolv {
namespace {

struct BandOptions {
  SingleDesignOptions design;
  std::string band;  // empty: default_band
  std::string format = "table";
  std::string output;
};

// --band F1,F2[,N]: GHz, F1 below F2, N from 2 (F1 alone when F1 is F2).
Status read_band(const std::string& text, float design_ghz, BandSpan* span) {
  if (text.empty()) {
    *span = default_band(design_ghz);
    return Status();
  }
  const std::vector<std::string> items = comma_items(text);
  const std::string shape = "--band " + text +
                            ": give F1,F2 or F1,F2,N (GHz, F2 not below F1, N points from 1 to " +
                            std::to_string(kMaxBandPoints) + ")";
  if (items.size() != 2 && items.size() != 3) return Status::Usage(shape);
  float f1 = 0;
  float f2 = 0;
  ZOLV_RETURN_IF_ERROR(read_number("--band", items[0], &f1));
  ZOLV_RETURN_IF_ERROR(read_number("--band", items[1], &f2));
  for (float f : {f1, f2}) {
    if (!(f >= kMinFreqGhz && f <= kMaxFreqGhz)) {
      return Status::Usage("--band " + text + ": the frequencies are in GHz, from " +
                           shortest_text(static_cast<float>(kMinFreqGhz)) + " to " +
                           shortest_text(static_cast<float>(kMaxFreqGhz)) + " GHz");
    }
  }
  if (f2 < f1) return Status::Usage(shape);
  int n = 9;
  if (items.size() == 3) {
    float count = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--band", items[2], &count));
    if (!(count >= 1 && count <= kMaxBandPoints &&
          count == static_cast<float>(static_cast<int>(count)))) {
      return Status::Usage(shape);
    }
    n = static_cast<int>(count);
  }
  if (f1 == f2) n = 1;
  if (n == 1 && f1 != f2) return Status::Usage(shape);
  *span = {f1, f2, n};
  return Status();
}

Status run_band(const BandOptions& o, CommandContext& context) {
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"table", "csv", "json", "svg"}));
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
  const std::string text = o.format == "json"  ? band_json(r)
                           : o.format == "csv" ? band_csv(r)
                           : o.format == "svg" ? band_svg(r)
                                               : band_table(r);
  return write_result(context, o.output, text);
}

}  // namespace

CommandRun add_band_command(CLI::App& cmd) {
  auto options = std::make_shared<BandOptions>();
  cmd.description(
      "The design of --s (or --exact, --gain) as built, across a band of frequencies: each "
      "plane's S, the level at the design angles, the angles of the wanted taper, the gain, "
      "the phase centres and the guide's state, with the design's flags at each frequency.");
  add_single_design_options(cmd, &options->design);
  cmd.add_option("--band", options->band,
                 "F1,F2[,N]: N frequencies from F1 to F2 GHz (default 0.8 F to 1.2 F, 9 points)")
      ->type_name("F1,F2[,N]");
  cmd.add_option("--format", options->format, "table, csv, json or svg (default table)")
      ->type_name("FORMAT");
  add_output_option(cmd, &options->output);
  return [options](CommandContext& context) { return run_band(*options, context); };
}

}  // namespace zolv
