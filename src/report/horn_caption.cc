#include "report/horn_caption.h"

#include "base/shortest_text.h"

namespace zolv {

std::string inputs_caption(const HornRun& run, bool ascii) {
  const DesignInputs& in = run.in;
  const std::string deg = ascii ? " deg" : "\xC2\xB0";
  return shortest_text(in.et) + " dB edge taper at " + shortest_text(in.thd) + deg + " (H) and " +
         shortest_text(in.ted) + deg + " (E), " + shortest_text(in.f) + " GHz, " + run.guide_label;
}

std::string s_caption(const HornRun& run, float s) {
  return std::string("S") + lower_letter(run.setup.first) + " = " + shortest_text(s);
}

}  // namespace zolv
