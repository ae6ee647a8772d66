// What `zolv design` computes, before any layout: the designs of a run for
// the first series or for typed S values, each with its verdict (a horn or
// not, and why), its axial length, the phase centres, for each asked angle
// pair the level and spillover level of both planes, and for a horn its
// flags (see design_flags).
//
// The design values are the core's floats. Phase centres and angle results
// are computed as the dialogue's analysis computes them: from the horn as the
// horn list keeps it, rounded to the decimals of its fields.
#ifndef ZOLV_ANALYSIS_DESIGN_RESULT_H_
#define ZOLV_ANALYSIS_DESIGN_RESULT_H_

#include <string>
#include <vector>

#include "analysis/design_flags.h"
#include "analysis/exact_design.h"
#include "analysis/horn_analysis.h"
#include "design/horn_record.h"
#include "design/horn_run.h"
#include "design/horn_verdict.h"

namespace zolv {

struct AnglePair {
  float e_deg = 0;  // E-plane angle, degrees
  float h_deg = 0;  // H-plane angle, degrees
  float of(Plane p) const { return p == Plane::kE ? e_deg : h_deg; }
};

// One asked angle pair applied to one design: first plane, second plane.
struct PairResult {
  AngleResult first;
  AngleResult second;
  // The result of plane `which` when `first` designs first.
  const AngleResult& of(Plane first_plane, Plane which) const {
    return which == first_plane ? first : second;
  }
};

struct DesignRow {
  float s = 0;                              // first plane's S as asked
  std::optional<HornDesign> design;         // none: no solution
  std::string unsolved;                     // why there is none, when that is known
  ExactMiss exact_miss = ExactMiss::kNone;  // why the exact plan has none
  HornVerdict verdict;                      // of a solved design
  std::optional<DesignFlags> flags;         // of a horn (a solved design whose verdict is ok)
  HornRecord stored;                        // the horn as the horn list keeps it
  float axial_length = 0;                   // cm, guide to aperture
  std::optional<PhaseCentre> centre_first;  // none where the analysis has none
  std::optional<PhaseCentre> centre_second;
  std::vector<PairResult> pairs;  // one per asked pair
};

// The choice of one design of a run (see pick_design).
struct DesignPick {
  std::string rule;                   // its name: shortest, gain, flattest
  std::vector<bool> qualifies;        // one a row
  std::optional<std::size_t> chosen;  // none: no row qualifies
};

struct DesignReport {
  HornRun run;
  DesignPlan plan = DesignPlan::kModifiedAngle;
  std::optional<DesignPick> pick;  // when a choice was asked
  bool first_series = true;        // false: S values typed with --s
  std::vector<AnglePair> pairs;
  std::vector<DesignRow> rows;
};

// Designs for `s_values` (each by design_for_s), or the first series when it
// is empty; for a gain run its one design, whatever the plan and S values.
DesignReport compute_designs(const HornRun& run, const std::vector<float>& s_values,
                             const std::vector<AnglePair>& pairs,
                             DesignPlan plan = DesignPlan::kModifiedAngle);

// A horn: a solved design whose verdict is ok.
inline bool is_horn(const DesignRow& row) { return row.design && row.verdict.ok(); }

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_DESIGN_RESULT_H_
