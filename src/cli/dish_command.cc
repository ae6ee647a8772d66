#include "cli/dish_command.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <memory>
#include <string>

#include "cli/band_option.h"
#include "cli/dish_families.h"
#include "cli/dish_options.h"
#include "cli/engine_watch.h"
#include "dish/dish_band.h"
#include "dish/dish_verify.h"
#include "report/dish_layouts.h"
#include "report/dish_verify_layouts.h"
#include "report/horn_caption.h"

namespace zolv {
namespace {

// The chosen horn's full-wave check, its pattern in the dish beside the
// predicted one.
Status verify_feed(const DishOptions& o, const DishReport& report, VerifyRequest* request,
                   CommandContext& context) {
  ZOLV_RETURN_IF_ERROR(dish_verify_request(report, request));
  request->horn_name = s_caption(request->chosen.run, request->chosen.s, request->chosen.plan);
  // As verify: a closed pipe for the progress must not kill the run.
  std::signal(SIGPIPE, SIG_IGN);
  ProgressDisplay display;
  DishVerify v;
  ZOLV_RETURN_IF_ERROR(dish_verify(*context.env, *context.processes, *context.clock, report,
                                   *request, engine_watch(context, &display), &v));
  const std::string text = o.format == "json"  ? dish_verify_json(report, v)
                           : o.format == "csv" ? dish_verify_csv(report, v)
                                               : dish_verify_table(report, v, o.all);
  return write_result(context, o.output, text);
}

Status run_dish(const DishOptions& o, CommandContext& context) {
  if (asks_families(o)) return run_dish_families(o, context);
  std::optional<HornFamily> none;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &none));
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"table", "csv", "json", "svg"}));
  BandSpan span;
  if (!o.band.empty()) {
    if (!o.pattern.empty()) {
      return Status::Usage("--band excludes --pattern: a cut file is the feed at one frequency");
    }
    ZOLV_RETURN_IF_ERROR(read_band(o.band, 0, &span));
  } else if (o.format == "svg") {
    return Status::Usage("--format svg goes with --band (--plot draws the dish's factors)");
  }
  VerifyRequest request;
  ZOLV_RETURN_IF_ERROR(read_dish_verify(o, &request));
  DishInputs in;
  ZOLV_RETURN_IF_ERROR(read_dish_inputs(o, &in));
  DishReport report;
  ZOLV_RETURN_IF_ERROR(dish_report(*context.env, in, &report));
  for (const std::string& w : report.warnings) report_warning(context, w);
  if (!o.band.empty()) {
    DishBand band;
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
  if (o.verify) return verify_feed(o, report, &request, context);
  const std::string text = o.format == "json" ? dish_json(report)
                           : o.format == "csv"
                               ? dish_csv(report)
                               : dish_table(report, o.all ? DishRows::kAll : DishRows::kCompact);
  return write_result(context, o.output, text);
}

}  // namespace

CommandRun add_dish_command(CLI::App& cmd) {
  auto options = std::make_shared<DishOptions>();
  cmd.description(
      "A feed for a reflector: the dish's edge angle, the horns designed for it (the taper "
      "given, or each of 6 to 20 dB) or a pattern read from a cut file, each one's aperture, "
      "spillover, illumination, phase and polarisation efficiency in the dish, the dish's "
      "directivity and the feed's place; the best horn no reason rules out is chosen, every "
      "other says why, and the lines that make the chosen one are printed.");
  add_dish_options(cmd, options.get());
  return [options](CommandContext& context) { return run_dish(*options, context); };
}

}  // namespace zolv
