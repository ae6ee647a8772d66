#include "cli/verify_command.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <memory>
#include <string>

#include "base/shortest_text.h"
#include "cli/band_option.h"
#include "cli/circular_targets.h"
#include "cli/engine_watch.h"
#include "cli/family_option.h"
#include "cli/single_design.h"
#include "cli/verify_options.h"
#include "report/circular_verify_layouts.h"
#include "report/horn_caption.h"
#include "report/verify_layouts.h"

namespace zolv {
namespace {

struct VerifyOptions {
  SingleDesignOptions design;
  VerifyRunOptions run;
  std::string format = "table";
  std::string output;
  std::string band;       // empty: F alone
  std::string band_plot;  // the band chart's SVG
  std::string cut;        // the simulated cuts' cut file
  std::string s11;        // the reflection's Touchstone file
  FamilyTexts family;
};

// The mesh is made for F and the excitation widened to the band: within half
// an octave on either side the mesh keeps 20 or more cells a wavelength.
Status check_band_span(const std::string& text, const BandSpan& span, float f) {
  if (span.low >= 0.5 * f && span.high <= 1.5 * f) return Status();
  // The limits of F as typed: 1.5 x 10.4f is 15.599999 in binary.
  const double typed = std::stod(shortest_text(f));
  return Status::Usage("--band " + text + ": the band of one run lies within 0.5 F to 1.5 F (" +
                       shortest_text(static_cast<float>(0.5 * typed)) + " to " +
                       shortest_text(static_cast<float>(1.5 * typed)) + " GHz)");
}

// The files asked and the check on the output, of either family.
Status write_check(const VerifyOptions& o, const VerifyResult& result, CommandContext& context) {
  const bool round = result.round.has_value();
  if (!o.output.empty()) {
    ZOLV_RETURN_IF_ERROR(write_result(
        context, o.output, round ? circular_check_overlay_svg(result) : check_overlay_svg(result)));
  }
  if (!o.band_plot.empty()) {
    ZOLV_RETURN_IF_ERROR(write_result(
        context, o.band_plot, round ? circular_check_band_svg(result) : check_band_svg(result)));
  }
  if (!o.cut.empty()) ZOLV_RETURN_IF_ERROR(write_result(context, o.cut, check_cut_file(result)));
  if (!o.s11.empty()) ZOLV_RETURN_IF_ERROR(write_result(context, o.s11, check_s11_file(result)));
  const bool json = o.format == "json";
  if (round) {
    return write_output(context, json ? circular_check_json(result) : circular_check_table(result));
  }
  return write_output(context, json ? check_json(result) : check_table(result));
}

Status run_verify_command(const VerifyOptions& o, CommandContext& context) {
  VerifyRequest request;
  ZOLV_RETURN_IF_ERROR(read_verify_run_options(o.run, &request));
  ZOLV_RETURN_IF_ERROR(read_choice("--format", o.format, {"json", "table"}));
  std::optional<HornFamily> family;
  ZOLV_RETURN_IF_ERROR(read_family(o.family, &family));
  float f = 0;
  if (family) {
    CircularDesign d;
    ZOLV_RETURN_IF_ERROR(resolve_circular_design(*family, o.design, o.family, context, &d));
    f = static_cast<float>(d.targets.freq_ghz);
    request.round = d;
  } else {
    ChosenDesign d;
    // What the map says of such horns is advice on a prediction: the run itself checks the horn.
    ZOLV_RETURN_IF_ERROR(resolve_single_design(o.design, context, &d, MapWords::kOmit));
    f = d.run.in.f;
    request.chosen = d;
    request.horn_name = s_caption(d.run, d.s, d.plan);
  }
  if (!o.band.empty()) {
    BandSpan span;
    ZOLV_RETURN_IF_ERROR(read_band(o.band, f, &span));
    ZOLV_RETURN_IF_ERROR(check_band_span(o.band, span, f));
    request.band = span;
  } else if (!o.band_plot.empty()) {
    return Status::Usage("--band-plot needs --band");
  }
  // Progress goes to standard error for minutes. If that is a pipe whose
  // reader has gone (`2>&1 | head`), a write must fail rather than kill the
  // process: the run goes on without its progress and removes its work folder.
  std::signal(SIGPIPE, SIG_IGN);
  ProgressDisplay display;
  VerifyResult result;
  ZOLV_RETURN_IF_ERROR(run_verify(*context.env, *context.processes, *context.clock, request,
                                  engine_watch(context, &display), &result));
  return write_check(o, result, context);
}

}  // namespace

CommandRun add_verify_command(CLI::App& cmd) {
  auto options = std::make_shared<VerifyOptions>();
  cmd.description(
      "Builds the design of --s (or of --gain) as an openEMS model, runs it and sets the "
      "simulated pattern beside the predicted one.");
  add_single_design_options(cmd, &options->design);
  add_verify_run_options(cmd, &options->run);
  cmd.add_option("--format", options->format, "table or json on the output (default table)")
      ->type_name("FORMAT");
  cmd.add_option("-o", options->output, "write the overlay of the patterns as SVG to FILE")
      ->type_name("FILE");
  cmd.add_option("--band", options->band,
                 "F1,F2[,N]: also the far field at N frequencies from F1 to F2 GHz (within 0.5 F "
                 "to 1.5 F; N default 9), from the same run")
      ->type_name("F1,F2[,N]");
  cmd.add_option("--cut", options->cut,
                 "write the simulated H- and E-plane cuts at F (amplitude and phase about the "
                 "aperture centre) as a cut file to FILE, as zolv dish --pattern reads it")
      ->type_name("FILE");
  cmd.add_option("--s11", options->s11,
                 "write S11 over the excited band as Touchstone 1 (.s1p) to FILE, referred to "
                 "the guide's TE10 wave impedance (a round guide's TE11)")
      ->type_name("FILE");
  cmd.add_option("--band-plot", options->band_plot,
                 "write the band's levels, directivity and S11 against frequency as SVG to FILE")
      ->type_name("FILE");
  add_mesh_spread_option(cmd, &options->run);
  add_family_options(cmd, &options->family);
  return [options](CommandContext& context) { return run_verify_command(*options, context); };
}

}  // namespace zolv
