// The options that say what the horn is designed to: --exact (the taper met
// by the analysis at the design angles), and --beamwidth / --beamwidth-10
// (full widths at -3 or -10 dB, a taper at half of each width, exact). They
// fill the horn options that the rest of a command reads.
#ifndef ZOLV_CLI_TARGET_OPTIONS_H_
#define ZOLV_CLI_TARGET_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "base/status.h"
#include "design/horn_run.h"

namespace zolv {

struct TargetOptions {
  bool exact = false;
  std::vector<std::string> beamwidth;     // E,H at -3 dB
  std::vector<std::string> beamwidth_10;  // E,H at -10 dB
};

void add_target_options(CLI::App& cmd, TargetOptions* options);

// A beamwidth becomes the taper and the angles of `horn`, which must not have
// them already; either beamwidth turns --exact on. A usage error otherwise.
Status apply_target_options(TargetOptions* options, HornOptions* horn);

}  // namespace zolv

#endif  // ZOLV_CLI_TARGET_OPTIONS_H_
