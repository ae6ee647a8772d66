#include "dialogue/start_dialogue.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/to_float.h"
#include "dialogue/dialogue_records.h"

namespace zolv {
namespace {

struct Waveguide {
  float a;
  float b;
};

constexpr std::array<Waveguide, 5> kStandardGuides = {{
    {1.57988f, 0.78994f},  // WR62
    {1.905f, 0.9525f},     // WR75
    {2.286f, 1.016f},      // WR90
    {0.8636f, 0.4318f},    // WR64
    {0.56896f, 0.28448f},  // WR22
}};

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
      continue;
    }
    const float fc = to_float(15.0 / in->a);
    ZOLV_RETURN_IF_ERROR(console.Write(cutoff_line(fc)));
    if (fc > in->f) {
      ZOLV_RETURN_IF_ERROR(console.Write(cutoff_too_small(fc)));
      continue;
    }
    ZOLV_RETURN_IF_ERROR(console.Ask(height, &in->b));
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
    ZOLV_RETURN_IF_ERROR(console.Write(waveguide_selection()));
    if (option >= 1 && option <= 5) {
      const Waveguide& g = kStandardGuides[static_cast<std::size_t>(option - 1)];
      in->a = g.a;
      in->b = g.b;
      return Status();
    }
    if (option == 6) return ask_typed_size(console, in);
  }
}

}  // namespace zolv
