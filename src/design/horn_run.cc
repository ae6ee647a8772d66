/*
 * Turns the raw options into a HornRun, or into a Status whose message quotes the offending input,
 * and then answers design questions from that run. resolve_horn splits at once: a given gain leads
 * to the optimum-gain horn and no curves, while a taper with its angles leads to a prepared setup
 * and the two plane curves. Both roads fill a local run and move it out as the last step, so a
 * refused input leaves the caller's run as it was. The query functions only read the run, so
 * resolve_horn must have succeeded before them.
 */
#include "design/horn_run.h"

#include <cstdio>

#include "base/shortest_text.h"
#include "base/text.h"
#include "base/to_float.h"
#include "tables/pattern_tables.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// Narrowing to float first gives back the short number the user typed: 0.1 read as a float and
// widened to double is 0.10000000149, yet it prints as 0.1.
std::string text_of(double v) { return shortest_text(static_cast<float>(v)); }

std::string ghz(double v) { return decimals_text(v, 3); }
std::string fixed2(double v) { return decimals_text(v, 2); }

Status missing(const std::string& what) { return Status::Usage("missing " + what); }

// The range test is written as a negation so that a NaN, for which both comparisons are false, is
// refused too.
Status check_angle(const std::string& name, const std::optional<double>& v) {
  if (!v) return missing(name);
  if (!(*v > 0 && *v < 90)) {
    return Status::Usage(name + " " + text_of(*v) +
                         ": the angle must lie between 0 and 90 degrees, both excluded");
  }
  return Status();
}

// A frequency outside the bounds; a number that reads as hertz or megahertz
// is said to be one.
Status check_freq(const InputNames& names, double f) {
  // Both bounds are accepted. A NaN fails this test and gets the plain message, since neither hint
  // below matches it.
  if (f >= kMinFreqGhz && f <= kMaxFreqGhz) return Status();
  std::string m = names.freq + " " + text_of(f) + ": the frequency is in GHz, from " +
                  text_of(kMinFreqGhz) + " to " + text_of(kMaxFreqGhz) + " GHz";
  // The size of the number picks the hint: from 1e6 up it is read as hertz (1e10 becomes 10), and
  // between 1000 and 1e6 as megahertz (2167 becomes 2.167).
  if (f >= 1e6) {
    m += " (" + text_of(f) + " Hz is " + names.freq + " " + text_of(f / 1e9) + ")";
  } else if (f > kMaxFreqGhz) {
    m += " (" + text_of(f) + " MHz is " + names.freq + " " + text_of(f / 1e3) + ")";
  }
  return Status::Usage(m);
}

// The first failure is the one reported, and each value is tested for presence before it is
// dereferenced. The guide is not looked at here; resolve_guide does that afterwards.
Status check_inputs(const HornOptions& o) {
  const InputNames& n = o.names;
  if (!o.taper) return missing(n.taper);
  if (!(*o.taper > 0 && *o.taper <= kMaxTaperDb)) {
    return Status::Usage(n.taper + " " + text_of(*o.taper) +
                         ": the edge taper must be above 0 and at most " + text_of(kMaxTaperDb) +
                         " dB, the depth the tables' amplitudes reach");
  }
  ZOLV_RETURN_IF_ERROR(check_angle(n.h_angle, o.h_angle));
  ZOLV_RETURN_IF_ERROR(check_angle(n.e_angle, o.e_angle));
  if (!o.freq) return missing(n.freq);
  return check_freq(n, *o.freq);
}

// The guide named or typed, and its label.
Status resolve_guide(const HornOptions& o, DesignInputs* in, std::string* label) {
  const InputNames& n = o.names;
  const bool named = !o.guide.empty();
  const bool typed = !o.guide_size.empty();
  if (named && typed)
    return Status::Usage(n.guide + " and " + n.guide_size + " exclude each other");
  if (!named && !typed) return missing(n.guide_either);
  if (named) {
    const std::optional<NamedGuide> g = find_guide(o.guide);
    if (!g) {
      return Status::Usage(n.guide + " " + o.guide +
                           ": unknown guide name; known: " + guide_names());
    }
    // The sides of a named guide are taken as the lookup gives them; the range and order checks
    // below apply to typed sizes only.
    in->a = g->a;
    in->b = g->b;
    *label = g->name;
    return Status();
  }
  // Joins however many sizes were given, such as "1001,1", so that each message below can quote
  // the whole input, even when the count is wrong.
  std::string given;
  for (double v : o.guide_size) given += (given.empty() ? "" : ",") + text_of(v);
  if (o.guide_size.size() != 2) {
    return Status::Usage(n.guide_size + " " + given +
                         ": give the inner width and height, A,B in cm");
  }
  // Narrowed before the checks, so the bounds are tested on the very values the run will compute
  // with.
  in->a = static_cast<float>(o.guide_size[0]);
  in->b = static_cast<float>(o.guide_size[1]);
  for (float side : {in->a, in->b}) {
    if (!(side >= kMinGuideCm && side <= kMaxGuideCm)) {
      return Status::Usage(n.guide_size + " " + given + ": the sizes must be from " +
                           text_of(kMinGuideCm) + " to " + text_of(kMaxGuideCm) + " cm");
    }
  }
  // Equal sides pass. With the height at most the width, TE01 can't start below TE10, which
  // add_cutoff_warnings relies on when it calls the other mode the next one.
  if (in->b > in->a) {
    return Status::Usage(n.guide_size + " " + given + ": the height is above the width");
  }
  *label = "typed " + text_of(in->a) + " x " + text_of(in->b) + " cm";
  return Status();
}

// TE10 propagates from c / 2a; the next mode is TE20 (c / a) or TE01 (c / 2b).
void add_cutoff_warnings(const InputNames& names, HornRun* run) {
  const double f = run->in.f;
  const double te10 = cutoff_ghz(run->in.a, kLightCmPerNs);
  // Half the width turns c / 2a into c / a. For WR90 (2.286 x 1.016 cm) the three cut-offs are
  // about 6.557, 13.114 and 14.753 GHz, so TE20 is next.
  const double te20 = cutoff_ghz(run->in.a / 2.0, kLightCmPerNs);
  const double te01 = cutoff_ghz(run->in.b, kLightCmPerNs);
  const bool te20_next = te20 <= te01;
  const double next = te20_next ? te20 : te01;
  run->cutoff_ghz = static_cast<float>(te10);
  run->next_cutoff_ghz = static_cast<float>(next);
  // The dialogue's cut-off as it compares it, float with float.
  const float rounded_te10 = to_float(cutoff_ghz(run->in.a, kDialogueLightCmPerNs));
  const std::string guide = "the guide (" + run->guide_label + ")";
  // At most one warning is added, and the order of the tests decides which. For WR90, 6.556 GHz is
  // below the exact cut-off of 6.557, while 6.559 passes that test but lies under 30 / 4.572 =
  // 6.562 and takes the second branch.
  if (f < te10) {
    run->warnings.push_back("the frequency " + text_of(f) + " GHz is below the cut-off " +
                            ghz(te10) + " GHz of " + guide + ": no wave propagates in it");
  } else if (rounded_te10 > run->in.f) {
    run->warnings.push_back(
        "the frequency " + text_of(f) + " GHz is only just above the cut-off " + ghz(te10) +
        " GHz of " + guide + ": the designs, like the dialogue, take the speed of light as " +
        "30 cm/ns, and with that the cut-off is " + ghz(rounded_te10) +
        " GHz, above the frequency; the dialogue refuses such a guide when typed, and drawing " +
        "and model need " + names.guide_length + " (the guide has no guide wavelength)");
  } else if (f > next) {
    run->warnings.push_back("the frequency " + text_of(f) + " GHz is above the cut-off " +
                            ghz(next) + " GHz of the " + (te20_next ? "TE20" : "TE01") +
                            " mode of " + guide + ": the guide is overmoded");
  }
}

// A gain run needs the frequency and the guide; a taper and its angles
// would design another horn.
Status resolve_gain_run(const HornOptions& o, HornRun* run) {
  const InputNames& n = o.names;
  // One of the three is enough for a refusal, even if the others are absent.
  if (o.taper || o.h_angle || o.e_angle) {
    return Status::Usage(n.gain + " excludes " + n.taper + ", " + n.h_angle + " and " + n.e_angle +
                         ": the optimum-gain horn follows from its gain alone");
  }
  if (!(*o.gain > 0 && *o.gain <= 60)) {
    return Status::Usage(n.gain + " " + text_of(*o.gain) +
                         ": give a gain above 0 and up to 60 dBi");
  }
  if (!o.freq) return missing(n.freq);
  ZOLV_RETURN_IF_ERROR(check_freq(n, *o.freq));
  HornRun r;
  r.in.f = static_cast<float>(*o.freq);
  ZOLV_RETURN_IF_ERROR(resolve_guide(o, &r.in, &r.guide_label));
  r.setup = optimum_gain_setup(r.in);
  r.gain_dbi = static_cast<float>(*o.gain);
  // Needs the wavelength from the setup formed above. A gain without a horn does not fail the run:
  // the reason stays in the result, and gain_miss_text puts it into words.
  r.optimum = optimum_gain_horn(*r.gain_dbi, r.setup.wl, r.in.a, r.in.b);
  add_cutoff_warnings(n, &r);
  *run = std::move(r);
  return Status();
}

// An angle widened for the obliquity factor to 90 degrees or more: the factor
// alone takes nearly the whole taper at that angle.
Status check_widened(const InputNames& names, const DesignSetup& setup) {
  // Plane H is tested first, so when both widened angles are too large the message names the H
  // angle.
  for (Plane p : {Plane::kH, Plane::kE}) {
    const bool h = p == Plane::kH;
    const float widened = to_degrees(h ? setup.thdm() : setup.tedm());
    if (widened < 90) continue;
    const float angle = h ? setup.in.thd : setup.in.ted;
    return Status::Usage(
        names.taper + " " + text_of(setup.in.et) + " with " + (h ? names.h_angle : names.e_angle) +
        " " + text_of(angle) + ": the angle widened for the obliquity factor is " +
        fixed2(widened) + " deg, not below 90 deg, so no aperture of the tables reaches " +
        text_of(setup.in.et) + " dB there; ask a larger taper (dB) or a " + "smaller angle (deg)");
  }
  return Status();
}

}  // namespace

Status resolve_horn(const HornOptions& options, HornRun* run) {
  if (options.gain) return resolve_gain_run(options, run);
  ZOLV_RETURN_IF_ERROR(check_inputs(options));
  HornRun r;
  r.in.et = static_cast<float>(*options.taper);
  r.in.thd = static_cast<float>(*options.h_angle);
  r.in.ted = static_cast<float>(*options.e_angle);
  r.in.f = static_cast<float>(*options.freq);
  // The guide's sides must be in the inputs before prepare_design reads them.
  ZOLV_RETURN_IF_ERROR(resolve_guide(options, &r.in, &r.guide_label));
  const std::optional<DesignSetup> setup = prepare_design(r.in);
  // Angles inside (0, 90) and a positive taper always have modified angles.
  if (!setup) return Status::Usage("the angles give no modified angle");
  r.setup = *setup;
  ZOLV_RETURN_IF_ERROR(check_widened(options.names, r.setup));
  // Either curve may come back empty without failing the run; the gap shows only when design_for_s
  // asks for a horn.
  r.first_curve = build_first_plane_curve(r.setup);
  r.second_curve = build_second_plane_curve(r.setup);
  add_cutoff_warnings(options.names, &r);
  *run = std::move(r);
  return Status();
}

// The match with a series value is exact float equality: 0.5f takes the series road, 0.50001f the
// curve. A gain run has no second curve, so it yields no design for any S.
std::optional<HornDesign> design_for_s(const HornRun& run, float s) {
  std::optional<float> u1;
  int series = 0;
  for (int i = 1; i <= kFirstSeriesPoints; ++i) {
    if (first_series_s(i) == s) series = i;
  }
  if (series > 0) {
    // The series aperture is computed directly from the setup, so a series value does not need the
    // first curve.
    u1 = first_series_u(run.setup, series);
  } else if (run.first_curve) {
    u1 = first_plane_u(*run.first_curve, s);
  }
  if (!u1 || !run.second_curve) return std::nullopt;
  return design_horn(run.setup, *run.second_curve, *u1, s);
}

// On failure the caller's design keeps its former content.
Status design_of_s(const HornRun& run, float s, HornDesign* design) {
  const std::optional<HornDesign> d = design_for_s(run, s);
  if (!d) return Status::Error("no horn can be designed for S = " + shortest_text(s));
  *design = *d;
  return Status();
}

// Tests the gain as well as the horn, so a run made from a taper gives none.
std::optional<HornDesign> gain_design(const HornRun& run) {
  if (!run.gain_dbi || !run.optimum.horn) return std::nullopt;
  return optimum_gain_design(run.setup, *run.optimum.horn);
}

std::string gain_miss_text(const HornRun& run) {
  if (!run.gain_dbi) return "";
  // The phrase opens with "the " so that it can start a sentence; the kNoRoot case cuts those four
  // characters off to follow "there is no".
  const std::string horn = "the optimum-gain horn of " + text_of(*run.gain_dbi) + " dBi on " +
                           run.guide_label + " at " + text_of(run.in.f) + " GHz";
  switch (run.optimum.miss) {
    case OptimumGainMiss::kNone:
      // No recorded miss but also no horn still needs a reason, so this case looks at the horn
      // itself.
      return run.optimum.horn ? "" : horn + " has no finite geometry";
    case OptimumGainMiss::kNoRoot:
      return "there is no " + horn.substr(4) +
             ": its equation has no root where both planes can flare (below about 10 dBi "
             "there is none)";
    case OptimumGainMiss::kUnderGuide:
      return horn + " would have an aperture no larger than the guide: ask for more gain";
    case OptimumGainMiss::kLengthsApart:
      return horn + " was not found: the two planes' axial lengths stay apart";
  }
  // Reached only by a value outside the listed enumerators.
  return "";
}

}  // namespace zolv
