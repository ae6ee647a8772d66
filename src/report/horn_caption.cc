/*
 * Puts a horn's inputs and its S into one line of words for titles and file headers. A run with a
 * wanted gain is named by that gain and returns early, so its taper and angles are not printed.
 */
#include "report/horn_caption.h"

#include <cstdio>

#include "base/shortest_text.h"
#include "base/text.h"

namespace zolv {

std::string inputs_caption(const HornRun& run, bool ascii) {
  const DesignInputs& in = run.in;
  if (run.gain_dbi) {
    return "optimum-gain horn for " + shortest_text(*run.gain_dbi) + " dBi, " +
           shortest_text(in.f) + " GHz, " + run.guide_label;
  }
  // The two bytes are the degree sign in UTF-8; ascii avoids them.
  const std::string deg = ascii ? " deg" : "\xC2\xB0";
  return shortest_text(in.et) + " dB edge taper at " + shortest_text(in.thd) + deg + " (H) and " +
         shortest_text(in.ted) + deg + " (E), " + shortest_text(in.f) + " GHz, " + run.guide_label;
}

std::string s_caption(const HornRun& run, float s, DesignPlan plan) {
  // A gain run's S is computed, not typed: the four decimals the reports keep.
  return std::string("S") + lower_letter(run.setup.first) + " = " +
         (run.gain_dbi ? decimals_text(s, 4) : shortest_text(s)) +
         (plan == DesignPlan::kExact ? ", exact taper" : "");
}

}  // namespace zolv
