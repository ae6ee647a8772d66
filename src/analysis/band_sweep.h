// One built horn across a band of frequencies. The horn's sides and flares are
// fixed once it is made, so at a frequency f its phase errors are those of the
// design scaled by f / F (S = D tan(alpha / 2) / (2 lambda)), and everything
// the tables give follows from them at f: the gain, the levels at the design
// angles, the angles where the wanted taper is reached, the phase centres, and
// the flags of a design (split beam, beyond the tables, S past the last row,
// small aperture, low gain). The input guide's state (below cut-off,
// overmoded) comes from its cut-off frequencies. At F the numbers are the
// design's own.
#ifndef ZOLV_ANALYSIS_BAND_SWEEP_H_
#define ZOLV_ANALYSIS_BAND_SWEEP_H_

#include <optional>
#include <vector>

#include "analysis/chosen_design.h"
#include "analysis/design_flags.h"
#include "analysis/design_plan.h"
#include "analysis/horn_analysis.h"
#include "design/horn_design.h"
#include "design/horn_run.h"

namespace zolv {

// N frequencies from `low` to `high`, GHz, evenly spaced (N 1: `low` alone).
struct BandSpan {
  float low = 0;
  float high = 0;
  int count = 0;
};

inline constexpr int kMaxBandPoints = 1001;

// 0.8 F to 1.2 F in 9 points.
BandSpan default_band(float f);

// The frequencies of `span`, the design frequency among them when it falls on
// a step, each as a float.
std::vector<float> band_frequencies(const BandSpan& span);

enum class GuideState { kPropagating, kBelowCutoff, kOvermoded };

// The state of run's input guide at f GHz, from its cut-off frequencies.
GuideState guide_state(const HornRun& run, float f);

struct BandPlane {
  float s = 0;                        // phase error at f
  std::optional<float> level_db;      // at the design angle; none without a level, or no horn's
  std::optional<float> taper_deg;     // first angle of the wanted taper; none within the tables
  std::optional<PhaseCentre> centre;  // none where the tables have none
};

struct BandPoint {
  float freq_ghz = 0;
  float wl = 0;                    // cm
  std::optional<HornDesign> horn;  // none when a formula has no value at f
  // The tables' gain; none when it passes the gain of the aperture evenly lit
  // and in phase, which no horn of that aperture has.
  std::optional<float> gain_dbi;
  // A gain, or a level above what the plane's aperture could give with all
  // of it in phase, was dropped: far beyond the tables they are no horn's.
  bool impossible = false;
  BandPlane h, e;
  std::optional<DesignFlags> flags;
  GuideState guide = GuideState::kPropagating;
  const BandPlane& plane(Plane p) const { return p == Plane::kH ? h : e; }
};

struct BandSweep {
  float design_ghz = 0;
  float taper_db = 0;  // the wanted taper; kUntaperedBandDb for a gain run
  std::vector<BandPoint> points;
};

// A gain run asks no taper: its taper angles are where the pattern falls this
// far.
inline constexpr float kUntaperedBandDb = 10;

// How far above its on-axis level a plane's pattern can rise in any
// direction, dB: no direction adds the aperture's field more in phase than
// all of it in phase (|sum E e^(j phi)| <= sum |E|), and the obliquity factor
// is at most 1 off the axis. The phase is 2 pi S t^2 across the side, t from
// -1 to 1; the amplitude cos(pi t / 2) (the H plane) or even (the E plane).
double pattern_rise_bound_db(double s, bool cosine_amplitude);

// `design`, a horn of `run` found by `plan`, at the frequencies of `span`.
BandSweep band_sweep(const HornRun& run, const HornDesign& design, DesignPlan plan,
                     const BandSpan& span);

// The design of one S as built, across a band (`zolv band`).
struct BandReport {
  ChosenDesign chosen;  // at the design frequency
  BandSweep sweep;
};
BandReport band_report(const ChosenDesign& chosen, const BandSpan& span);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_BAND_SWEEP_H_
