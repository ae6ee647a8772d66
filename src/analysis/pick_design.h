// The choice of one horn among the designs of a run. Only a design that does
// what was asked qualifies: a horn (every size and angle a horn can have),
// within kPickTaperDb of the taper at both design angles by its own analysis,
// with its peak on the axis in both planes. Among those the rule decides:
//   shortest  the least axial length: the smallest and lightest horn;
//   gain      the highest gain (the least spillover past the edge);
//   flattest  the least phase error, the larger of the two planes' S: the
//             flattest aperture phase, whose pattern and phase centre change
//             least across the band.
// Ties go to the design listed first.
#ifndef ZOLV_ANALYSIS_PICK_DESIGN_H_
#define ZOLV_ANALYSIS_PICK_DESIGN_H_

#include <optional>
#include <string>
#include <string_view>

#include "analysis/design_result.h"

namespace zolv {

enum class PickRule { kShortest, kGain, kFlattest };

// "shortest", "gain", "flattest"; none for another name.
std::optional<PickRule> pick_rule_named(std::string_view name);
std::string pick_rule_name(PickRule rule);

// Largest miss of the taper, dB, at which a design still qualifies: the
// miss that the design's flags call a missed taper.
inline constexpr float kPickTaperDb = kTaperMissDb;

// What decides whether a row qualifies.
struct PickCriteria {
  bool horn = false;                   // solved, and every value one a horn can have
  std::optional<float> taper_miss_db;  // larger |level + taper| at the design angles
  bool split_beam = false;             // either plane's (see design_flags)
  bool qualifies() const {
    return horn && taper_miss_db && *taper_miss_db <= kPickTaperDb && !split_beam;
  }
};

// The criteria of `row`, a row of a taper run: its verdict and its flags.
PickCriteria pick_criteria(const DesignRow& row);

// The rows of `report` that qualify, and the one that `rule` picks.
DesignPick pick_design(const DesignReport& report, PickRule rule);

}  // namespace zolv

#endif  // ZOLV_ANALYSIS_PICK_DESIGN_H_
