/*
 * Turns the horn options of the command line into a ready HornRun, or into an error that names the
 * option. Option callbacks store numbers during parsing. resolve_horn then checks ranges, settles
 * the guide, prepares the setup and both aperture curves, and adds cut-off warnings. design_for_s
 * later draws single designs from that run.
 */
#include "commands/horn_options.h"

#include <cstdio>

#include "base/number_reader.h"
#include "commands/guide_table.h"
#include "commands/shortest_text.h"
#include "tables/pattern_tables.h"

namespace zolv {
namespace {

// Options hold floats widened to double; narrowing back lets a message show the short text of the
// float, not the extra digits of the double.
std::string text_of(double v) { return shortest_text(static_cast<float>(v)); }

std::string ghz(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", v);
  return buffer;
}

// CLI11 takes an empty string as a pass and any other text as the error message.
CLI::Validator number_check() {
  return CLI::Validator(
      [](std::string& text) {
        return read_option_number(text) ? std::string() : text + " is not a number";
      },
      "");
}

void add_number(CLI::App& cmd, const std::string& name, std::optional<double>* target,
                const std::string& help) {
  // The validator runs before this callback, so the dereference has a value. An option that is not
  // given leaves the target empty, which check_inputs reports as missing. The target must live
  // until parsing is done.
  cmd.add_option_function<std::string>(
         name, [target](const std::string& text) { *target = *read_option_number(text); }, help)
      ->check(number_check())
      ->type_name("NUMBER");
}

Status missing(const char* what) { return Status::Error("missing " + std::string(what)); }

Status check_angle(const char* option, const std::optional<double>& v) {
  if (!v) return missing(option);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(*v > 0 && *v < 90)) {
    return Status::Error(std::string(option) + " " + text_of(*v) +
                         ": the angle must lie between 0 and 90 degrees, both excluded");
  }
  return Status();
}

// Stops at the first problem, so the order here decides which message a user with several mistakes
// sees.
Status check_inputs(const HornOptions& o) {
  if (!o.taper) return missing("--taper");
  if (!(*o.taper > 0)) {
    return Status::Error("--taper " + text_of(*o.taper) + ": the edge taper must be above 0 dB");
  }
  ZOLV_RETURN_IF_ERROR(check_angle("--h-angle", o.h_angle));
  ZOLV_RETURN_IF_ERROR(check_angle("--e-angle", o.e_angle));
  if (!o.freq) return missing("--freq");
  if (!(*o.freq > 0)) {
    return Status::Error("--freq " + text_of(*o.freq) + ": the frequency must be above 0 GHz");
  }
  return Status();
}

// The guide named or typed, and its label.
Status resolve_guide(const HornOptions& o, DesignInputs* in, std::string* label) {
  const bool named = !o.guide.empty();
  const bool typed = !o.guide_size.empty();
  if (named && typed) return Status::Error("--guide and --guide-size exclude each other");
  if (!named && !typed) return missing("--guide NAME or --guide-size A,B");
  if (named) {
    const std::optional<NamedGuide> g = find_guide(o.guide);
    if (!g) {
      return Status::Error("--guide " + o.guide + ": unknown guide name; known: " + guide_names());
    }
    in->a = g->a;
    in->b = g->b;
    *label = g->name;
    return Status();
  }
  std::string given;
  // Joins whatever was given, for example "2.286,1.016", so that the errors below can quote it.
  for (double v : o.guide_size) given += (given.empty() ? "" : ",") + text_of(v);
  // The option accepts one or two values at parse time, so a lone width gets as far as this check.
  if (o.guide_size.size() != 2) {
    return Status::Error("--guide-size " + given + ": give the inner width and height, A,B in cm");
  }
  in->a = static_cast<float>(o.guide_size[0]);
  in->b = static_cast<float>(o.guide_size[1]);
  if (!(in->a > 0 && in->b > 0)) {
    return Status::Error("--guide-size " + given + ": the sizes must be above 0 cm");
  }
  // Equal sides pass. A height above the width would make c / 2b lower than c / 2a, and the
  // cut-off code takes c / 2a as the lowest.
  if (in->b > in->a) {
    return Status::Error("--guide-size " + given + ": the height is above the width");
  }
  *label = "typed " + text_of(in->a) + " x " + text_of(in->b) + " cm";
  return Status();
}

// TE10 propagates from c / 2a; the next mode is TE20 (c / a) or TE01 (c / 2b).
void add_cutoff_warnings(HornRun* run) {
  const double a = run->in.a;
  const double b = run->in.b;
  const double f = run->in.f;
  // These use kLightCmPerNs, not the dialogue's rounded constant behind the design wavelength. For
  // a = 2.286 and b = 1.016 cm, TE10 starts at 6.557 GHz, TE20 at 13.114 and TE01 at 14.754, so
  // the next mode is TE20.
  const double te10 = kLightCmPerNs / (2 * a);
  const double te20 = kLightCmPerNs / a;
  const double te01 = kLightCmPerNs / (2 * b);
  // Holds when a is at least 2b; on a tie the mode is named TE20.
  const bool te20_next = te20 <= te01;
  const double next = te20_next ? te20 : te01;
  run->cutoff_ghz = static_cast<float>(te10);
  run->next_cutoff_ghz = static_cast<float>(next);
  const std::string guide = "the guide (" + run->guide_label + ")";
  // Warnings do not stop the run, and a frequency exactly on either cut-off raises none.
  if (f < te10) {
    run->warnings.push_back("the frequency " + text_of(f) + " GHz is below the cut-off " +
                            ghz(te10) + " GHz of " + guide + ": no wave propagates in it");
  } else if (f > next) {
    run->warnings.push_back("the frequency " + text_of(f) + " GHz is above the cut-off " +
                            ghz(next) + " GHz of the " + (te20_next ? "TE20" : "TE01") +
                            " mode of " + guide + ": the guide is overmoded");
  }
}

}  // namespace

std::optional<float> read_option_number(const std::string& text) {
  float v = 0;
  // Comparing with the first item refuses text that holds more than one item; parse_real then has
  // to classify the rest as a number.
  if (first_item(text) != text || parse_real(text, &v) != AnswerKind::kNumber) return std::nullopt;
  return v;
}

void add_horn_options(CLI::App& cmd, HornOptions* options) {
  add_number(cmd, "--taper", &options->taper, "wanted edge taper, dB (above 0)");
  add_number(cmd, "--h-angle", &options->h_angle,
             "H-plane angle of that taper, degrees (0 to 90, both excluded)");
  add_number(cmd, "--e-angle", &options->e_angle,
             "E-plane angle of that taper, degrees (0 to 90, both excluded)");
  add_number(cmd, "--freq", &options->freq, "frequency, GHz (above 0)");
  cmd.add_option("--guide", options->guide,
                 "input guide by its EIA name, WR2300 down to WR10 (WR90 or WR-90)")
      ->type_name("NAME");
  cmd.add_option_function<std::vector<std::string>>(
         "--guide-size",
         [options](const std::vector<std::string>& texts) {
           // Cleared first so that the values replace an earlier list instead of adding to it.
           options->guide_size.clear();
           for (const std::string& t : texts) options->guide_size.push_back(*read_option_number(t));
         },
         "input guide by its inner width and height, cm (height not above width)")
      ->delimiter(',')
      ->expected(1, 2)
      ->check(number_check())
      ->type_name("A,B");
}

Status resolve_horn(const HornOptions& options, HornRun* run) {
  ZOLV_RETURN_IF_ERROR(check_inputs(options));
  // Built in a local and moved out at the end, so a failed input check leaves the caller's run
  // untouched.
  HornRun r;
  r.in.et = static_cast<float>(*options.taper);
  r.in.thd = static_cast<float>(*options.h_angle);
  r.in.ted = static_cast<float>(*options.e_angle);
  r.in.f = static_cast<float>(*options.freq);
  // Must come before the setup, which takes the guide sides from r.in, and before the warnings,
  // which quote the label.
  ZOLV_RETURN_IF_ERROR(resolve_guide(options, &r.in, &r.guide_label));
  r.setup = prepare_design(r.in);
  r.first_curve = first_plane_curve(r.setup);
  r.second_curve = build_second_plane_curve(r.setup);
  add_cutoff_warnings(&r);
  *run = std::move(r);
  return Status();
}

FirstPlaneCurve first_plane_curve(const DesignSetup& setup) {
  FirstPlaneCurve curve;
  for (int i = 1; i <= 10; ++i) {
    curve.s[static_cast<std::size_t>(i - 1)] = static_cast<float>(i / 10.0);
    curve.u[static_cast<std::size_t>(i - 1)] =
        edge_u(*setup.plane_tables[0], first_series_row(i), setup.etamp);
  }
  return curve;
}

HornDesign design_for_s(const HornRun& run, float s) {
  for (std::size_t i = 0; i < run.first_curve.s.size(); ++i) {
    // Exact comparison is intended: a match reuses the stored u of that series point, while any
    // other s, such as 0.25, gets its u from first_plane_u on the same curve.
    if (run.first_curve.s[i] == s) {
      return design_horn(run.setup, run.second_curve, run.first_curve.u[i], s);
    }
  }
  return design_horn(run.setup, run.second_curve, first_plane_u(run.first_curve, s), s);
}

}  // namespace zolv
