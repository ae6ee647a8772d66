/*
 * Asks at the console for the values a design starts from and stores them in a DesignInputs,
 * repeating a question until its answer can be used. The edge taper comes first because both angle
 * checks are made with it, and the frequency comes before the guide because a typed width is
 * judged against it. The guide's size is then picked from a fixed table or typed in. A console
 * error ends the dialogue at once and is returned, with the inputs filled only as far as the
 * questions got.
 */
#include "driver/start_dialogue.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/to_float.h"

namespace zolv {
namespace {

struct Waveguide {
  float a;
  float b;
};

// Sizes in cm, in the order of menu options 1 to 5, so a change here needs the same change in
// menu(). The menu prints rounded values while these are the ones stored: option 3 shows 2.29 x
// 1.02 and gives 2.286 x 1.016.
constexpr std::array<Waveguide, 5> kStandardGuides = {{
    {1.57988f, 0.78994f},  // WR62
    {1.905f, 0.9525f},     // WR75
    {2.286f, 1.016f},      // WR90
    {0.8636f, 0.4318f},    // WR64
    {0.56896f, 0.28448f},  // WR22
}};

Record question(int empty_lines, const char* text) {
  Record r;
  r.NewLine(empty_lines).Blanks(5).Text(text).PromptEnd();
  return r;
}

Record refusal(const char* text) {
  Record r;
  r.NewLine().Blanks(5).Text(text);
  return r;
}

Record menu() {
  Record r;
  r.NewLine(3).Blanks(22).Text("- STANDARD RECTANGULAR WAVEGUIDES -");
  r.NewLine(2).Blanks(15).Text("- 10 GHz Band:");
  r.NewLine(2).Blanks(20).Text("1 : WR62:  a=1.58cm     b=0.79cm");
  r.NewLine().Blanks(20).Text("2 : WR75:  a=1.90cm     b=0.95cm");
  r.NewLine().Blanks(20).Text("3 : WR90:  a=2.29cm     b=1.02cm");
  r.NewLine(2).Blanks(15).Text("- 20 GHz Band:");
  r.NewLine(2).Blanks(20).Text("4 : WR64:  a=0.86cm    b=0.43cm");
  r.NewLine(2).Blanks(15).Text("- 30 GHz Band:");
  r.NewLine(2).Blanks(20).Text("5 : WR22:  a=0.57cm    b=0.28cm");
  r.NewLine(2).Blanks(20).Text("6 : Other size");
  r.NewLine(2).Blanks(5).Text("OPTION (Integer 1,2,...,6): ").PromptEnd();
  return r;
}

// An angle of exactly 0 counts as none, just like an empty result, so either one makes the caller
// ask again.
bool has_modified_angle(float et, float degrees) {
  const std::optional<float> angle = modified_angle(et, degrees).angle;
  return angle && *angle != 0;
}

// Asks `text` until `acceptable` holds for the answer, saying `why` when not.
template <typename Check>
Status ask_until(Console& console, int empty_lines, const char* text, const char* name,
                 const char* why, Check acceptable, float* value) {
  // The answer is stored before it is checked, so *value can hold a refused number until a later
  // answer replaces it. Only an accepted answer or a console error leaves the loop.
  for (;;) {
    ZOLV_RETURN_IF_ERROR(console.Write(question(empty_lines, text)));
    ZOLV_RETURN_IF_ERROR(console.ReadNumber(name, value));
    if (acceptable(*value)) return Status();
    ZOLV_RETURN_IF_ERROR(console.Write(refusal(why)));
  }
}

Status ask_typed_size(Console& console, DesignInputs* in) {
  for (;;) {
    Record title;
    title.NewLine().Blanks(20).Text("Input waveguide dimensions");
    title.NewLine().Blanks(10).Text("a(cm): ").PromptEnd();
    ZOLV_RETURN_IF_ERROR(console.Write(title));
    ZOLV_RETURN_IF_ERROR(console.ReadNumber("a(cm)", &in->a));
    // Tested before the division below, which has no finite result for a width of 0.
    if (in->a == 0) {
      ZOLV_RETURN_IF_ERROR(
          console.Write(refusal("A width of 0 has no cut-off frequency; type another width.")));
      continue;
    }
    // The cut-off of the guide's lowest mode is c / 2a, with c taken as 30 cm GHz: a = 2.286 cm
    // gives 15 / 2.286 = 6.562 GHz. Below its cut-off a guide does not carry the wave, so a width
    // whose cut-off lies above the design frequency is asked for again.
    const float fc = to_float(15.0 / in->a);
    Record cutoff;
    cutoff.NewLine().Blanks(5).Text("FC=").Fixed(fc, 7, 3);
    ZOLV_RETURN_IF_ERROR(console.Write(cutoff));
    if (fc > in->f) {
      Record message;
      message.FreeText("Cutoff freq. too small").FreeReal(fc).FreeText(" increase A");
      ZOLV_RETURN_IF_ERROR(console.Write(message));
      continue;
    }
    Record b_question;
    b_question.Blanks(10).Text("b(cm): ").PromptEnd();
    ZOLV_RETURN_IF_ERROR(console.Write(b_question));
    ZOLV_RETURN_IF_ERROR(console.ReadNumber("b(cm)", &in->b));
    // Starts again from the width, not just the height. Equal sides are accepted.
    if (in->b > in->a) {
      ZOLV_RETURN_IF_ERROR(console.Write(FreeFormLine("A should be greater than B")));
      continue;
    }
    return Status();
  }
}

}  // namespace

Status ask_design_inputs(Console& console, DesignInputs* in) {
  Record banner;
  banner.NewLine(25).Blanks(1).Text("ZOLV : Design of Smooth - walled Pyramidal Horns");
  ZOLV_RETURN_IF_ERROR(console.Write(banner));

  ZOLV_RETURN_IF_ERROR(ask_until(
      console, 5, "Desired Edge Taper (+dB): ", "Desired Edge Taper (+dB)",
      "The edge taper must be a positive number of dB; type another value.",
      [](float et) { return et > 0; }, &in->et));
  const float et = in->et;
  const auto angle_ok = [et](float degrees) { return has_modified_angle(et, degrees); };
  ZOLV_RETURN_IF_ERROR(
      ask_until(console, 1, "H-plane angle for this ET (deg): ", "H-plane angle for this ET (deg)",
                "This angle gives no modified angle; type another angle.", angle_ok, &in->thd));
  ZOLV_RETURN_IF_ERROR(
      ask_until(console, 1, "E-plane angle for this ET (deg): ", "E-plane angle for this ET (deg)",
                "This angle gives no modified angle; type another angle.", angle_ok, &in->ted));
  ZOLV_RETURN_IF_ERROR(ask_until(
      console, 1, "Frequency (GHz) : ", "Frequency (GHz)",
      "The frequency must be above 0 GHz; type another value.", [](float f) { return f > 0; },
      &in->f));

  for (;;) {
    ZOLV_RETURN_IF_ERROR(console.Write(menu()));
    std::int32_t option = 0;
    ZOLV_RETURN_IF_ERROR(console.ReadWhole("OPTION (Integer 1,2,...,6)", &option));
    Record selection;
    selection.NewLine().Blanks(5).Text("Select imput waveguide").NewLine(2);
    ZOLV_RETURN_IF_ERROR(console.Write(selection));
    if (option >= 1 && option <= 5) {
      const Waveguide& g = kStandardGuides[static_cast<std::size_t>(option - 1)];
      in->a = g.a;
      in->b = g.b;
      return Status();
    }
    // Any whole number outside 1 to 6 falls through to here and brings the menu up again.
    if (option == 6) return ask_typed_size(console, in);
  }
}

}  // namespace zolv
