// The circular waveguides a circular horn is fed from: the standard inner
// diameters that `--guide LABEL` names (their source and the same table in
// doc/circular_guides.md, which a test holds equal), and the cut-offs of the
// first modes of any diameter. TE11 propagates from its cut-off up to TM01's,
// the guide's single-mode band; TE21 and TM11 (with TE01) follow. Cut-offs
// use the exact speed of light.
#ifndef ZOLV_TABLES_CIRCULAR_GUIDES_H_
#define ZOLV_TABLES_CIRCULAR_GUIDES_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zolv {

// Zeros of J1' (TE) and of J (TM) that set each mode's cut-off; TE12 ends
// the band where a step on TE11 launches TM11 alone.
inline constexpr double kTe11Root = 1.841183781;
inline constexpr double kTm01Root = 2.404825558;
inline constexpr double kTe21Root = 3.054236928;
inline constexpr double kTm11Root = 3.831705970;
inline constexpr double kTe12Root = 5.331442774;

struct CircularGuide {
  std::string_view labels;  // the source's names, space-separated: "Ka_Mid Q_Low"
  double diameter_in = 0;   // inner, as the source gives it
  double diameter_cm() const { return diameter_in * 2.54; }
};

// Every size, largest first.
std::span<const CircularGuide> circular_guide_table();

// The guide one of whose labels is `label`, ignoring case; none otherwise.
std::optional<CircularGuide> find_circular_guide(std::string_view label);

// Every label, largest guide first, for help texts and errors.
std::string circular_guide_labels();

struct CircularCutoffs {
  double te11 = 0, tm01 = 0, te21 = 0, tm11 = 0;  // GHz
};

// The cut-offs of a guide of inner diameter d (cm).
CircularCutoffs circular_cutoffs(double diameter_cm);

// The cut-off, GHz, of the mode whose root is `root` in a guide of radius r
// (cm): root c / (2 pi r).
double circular_cutoff_ghz(double root, double radius_cm);

// TE11's guide wavelength in a guide of radius r, at free-space wavelength
// wl (both in one unit): TE10's in the width of the same cut-off; not finite
// at or below cut-off.
double te11_guide_wavelength(double wl, double radius);

enum class CircularGuideState { kBelowCutoff, kSingleMode, kOvermoded };

// Where f (GHz) lies against the TE11 and TM01 cut-offs of the guide.
CircularGuideState circular_guide_state(double diameter_cm, double freq_ghz);

}  // namespace zolv

#endif  // ZOLV_TABLES_CIRCULAR_GUIDES_H_
