// The options that say what the horn is designed to: --exact (the taper met
// by the analysis at the design angles), and --beamwidth / --beamwidth-10
// (full widths at -3 or -10 dB, a taper at half of each width, exact). They
// fill the horn options, as numbers, that the rest of a command reads.
#ifndef ZOLV_CLI_TARGET_OPTIONS_H_
#define ZOLV_CLI_TARGET_OPTIONS_H_

#include <string>

#include "base/status.h"
#include "cli/horn_options.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zolv {

struct TargetOptions {
  bool exact = false;
  std::string beamwidth;     // E,H at -3 dB, as typed
  std::string beamwidth_10;  // E,H at -10 dB
};

void add_target_options(CLI::App& cmd, TargetOptions* options);

// A beamwidth becomes the taper and the angles of `horn`, which must not
// have been typed (`typed`); either beamwidth turns --exact on. A usage error
// otherwise. Run before the typed options are read into `horn`.
Status apply_target_options(TargetOptions* options, const HornOptionTexts& typed,
                            HornOptions* horn);

}  // namespace zolv

#endif  // ZOLV_CLI_TARGET_OPTIONS_H_
