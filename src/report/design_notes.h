// The words for what the core finds wrong with a design: the codes of its
// verdict and flags (JSON, CSV), and the sentences for a person (tables,
// standard error), each saying what it means for the user. Warnings of many
// designs are grouped: one line per finding, naming the S values it holds for.
#ifndef ZOLV_REPORT_DESIGN_NOTES_H_
#define ZOLV_REPORT_DESIGN_NOTES_H_

#include <string>
#include <utility>
#include <vector>

#include "analysis/design_flags.h"
#include "analysis/design_result.h"
#include "base/status.h"
#include "design/horn_run.h"
#include "design/horn_verdict.h"

namespace zolv {

// "flare_e_outside_0_90", "aperture_e_below_guide", "gain_negative", ...
std::vector<std::string> verdict_codes(const HornVerdict& verdict);
// "the E-plane flare half-angle 175.05 deg is not between 0 and 90 deg; ...",
// or without the numbers.
std::string verdict_text(const HornVerdict& verdict, bool numbers = true);

// "taper_missed", "split_beam_e", "u_beyond_tables_h", ...
std::vector<std::string> flag_codes(const DesignFlags& flags);

// The refusal of a design that is not a horn, for the commands that build or
// show one horn: "the design for Se = 0.9 is not a horn: ...".
Status not_a_horn(const HornRun& run, float s, const HornVerdict& verdict);

// Whether the warnings say what the full-wave map found for horns like the
// design: where the tables' predictions are shown, not where the horn is
// only built or is itself being checked.
enum class MapWords { kSay, kOmit };

// The warnings of designs of one run, grouped: each S with its flags.
std::vector<std::string> flag_warnings(const HornRun& run,
                                       const std::vector<std::pair<float, DesignFlags>>& designs,
                                       MapWords map = MapWords::kSay);

// The warnings of one horn at several frequencies (GHz), grouped: each
// finding with the frequencies it holds at.
std::vector<std::string> band_flag_warnings(
    const HornRun& run, const std::vector<std::pair<float, DesignFlags>>& points);

// Every warning of `report`: the run's, the designs that are not horns, the
// flags of the horns, and the --at angles beyond the tables.
std::vector<std::string> design_warnings(const DesignReport& report);

}  // namespace zolv

#endif  // ZOLV_REPORT_DESIGN_NOTES_H_
