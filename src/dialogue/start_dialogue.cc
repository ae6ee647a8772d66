/*
 * Fills the design inputs one at a time, repeating a question until its answer passes a check. The
 * order matters: the angle checks use the taper, and the cut-off check of a typed width uses the
 * frequency. A failing console call ends the dialogue at once with its status, and the inputs set
 * so far stay set.
 */
#include "dialogue/start_dialogue.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "base/to_float.h"
#include "dialogue/dialogue_records.h"
#include "tables/waveguides.h"

namespace zolv {
namespace {

// A modified angle of exactly 0 is turned down like a missing one.
bool has_modified_angle(float et, float degrees) {
  const std::optional<float> angle = modified_angle(et, degrees).angle;
  return angle && *angle != 0;
}

// Asks until `acceptable` holds for the answer, refusing it with `why` when not.
template <typename Check>
Status ask_until(Console& console, const Question& question, Refusal why, Check acceptable,
                 float* value) {
  for (;;) {
    ZOLV_RETURN_IF_ERROR(console.Ask(question, value));
    if (acceptable(*value)) return Status();
    ZOLV_RETURN_IF_ERROR(console.Write(refusal(why)));
  }
}

Status ask_typed_size(Console& console, DesignInputs* in) {
  const Question width = width_question();
  const Question height = height_question();
  for (;;) {
    ZOLV_RETURN_IF_ERROR(console.Ask(width, &in->a));
    if (in->a == 0) {
      ZOLV_RETURN_IF_ERROR(console.Write(refusal(Refusal::kWidth)));
      // The refusals in this loop return to the width, so a height is never judged against an
      // earlier width.
      continue;
    }
    const float fc = to_float(cutoff_ghz(in->a, kDialogueLightCmPerNs));
    ZOLV_RETURN_IF_ERROR(console.Write(cutoff_line(fc)));
    // A cut-off equal to the frequency passes. The cut-off falls as the width grows, which is why
    // the message asks for a larger A.
    if (fc > in->f) {
      ZOLV_RETURN_IF_ERROR(console.Write(cutoff_too_small(fc)));
      continue;
    }
    ZOLV_RETURN_IF_ERROR(console.Ask(height, &in->b));
    // Equal sides are accepted.
    if (in->b > in->a) {
      ZOLV_RETURN_IF_ERROR(console.Write(height_above_width()));
      continue;
    }
    return Status();
  }
}

}  // namespace

Status ask_design_inputs(Console& console, DesignInputs* in) {
  ZOLV_RETURN_IF_ERROR(console.Write(banner()));
  ZOLV_RETURN_IF_ERROR(ask_until(
      console, taper_question(), Refusal::kTaper, [](float et) { return et > 0; }, &in->et));
  const float et = in->et;
  const auto angle_ok = [et](float degrees) { return has_modified_angle(et, degrees); };
  ZOLV_RETURN_IF_ERROR(
      ask_until(console, taper_angle_question(Plane::kH), Refusal::kAngle, angle_ok, &in->thd));
  ZOLV_RETURN_IF_ERROR(
      ask_until(console, taper_angle_question(Plane::kE), Refusal::kAngle, angle_ok, &in->ted));
  ZOLV_RETURN_IF_ERROR(ask_until(
      console, frequency_question(), Refusal::kFrequency, [](float f) { return f > 0; }, &in->f));

  const Question menu = waveguide_menu();
  for (;;) {
    std::int32_t option = 0;
    ZOLV_RETURN_IF_ERROR(console.AskWhole(menu, &option));
    // Written after any whole number, even one that is not in the menu; 0, say, then fits neither
    // test below and the menu is asked again.
    ZOLV_RETURN_IF_ERROR(console.Write(waveguide_selection()));
    if (option >= 1 && option <= kMenuGuides) {
      const NamedGuide g = menu_guide(option);
      in->a = g.a;
      in->b = g.b;
      return Status();
    }
    if (option == kMenuGuides + 1) return ask_typed_size(console, in);
  }
}

}  // namespace zolv
