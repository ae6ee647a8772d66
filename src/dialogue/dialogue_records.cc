/*
 * Builds the fixed texts of the dialogue and the reports as values, without writing them: callers
 * hand a Record to the console or a report, and a Question to the console, which asks it. Prompts
 * of the same form go through one helper, and both report headers end in the same block of inputs,
 * so a change there shows in both reports. The spacing inside the literals is part of the output.
 */
#include "dialogue/dialogue_records.h"

namespace zolv {
namespace {

Question question(int empty_lines, std::string_view text) {
  Record r;
  r.NewLine(empty_lines).Blanks(5).Text(text).PromptEnd();
  return Question(std::move(r));
}

// A line of the header that both reports show: / 5X "text" F6.2.
Record& input_line(Record& r, std::string_view text, float value) {
  // Six columns with two decimals: 10 comes out as one blank and 10.00.
  return r.NewLine().Blanks(5).Text(text).Fixed(value, 6, 2);
}

// The lines both reports end their header with, after the report's own.
Record& inputs_block(Record& r, const DesignInputs& in) {
  r.NewLine();  // the next record
  // input_line calls NewLine again on the record it gets, so two line ends stand before each entry
  // and leave an empty line between entries.
  input_line(r.NewLine(), "Desired Edge Taper (+dB): ", in.et);
  input_line(r.NewLine(), "H-plane angle for this ET (deg): ", in.thd);
  input_line(r.NewLine(), "E-plane angle for this ET (deg): ", in.ted);
  return input_line(r.NewLine(), "Frequency (GHz) : ", in.f);
}

}  // namespace

Record banner() {
  Record r;
  r.NewLine(25).Blanks(1).Text("ZOLV : Design of Smooth - walled Pyramidal Horns");
  return r;
}

Question taper_question() { return question(5, "Desired Edge Taper (+dB): "); }

Question taper_angle_question(Plane p) {
  return question(1, p == Plane::kH ? "H-plane angle for this ET (deg): "
                                    : "E-plane angle for this ET (deg): ");
}

Question frequency_question() { return question(1, "Frequency (GHz) : "); }

Record refusal(Refusal why) {
  // Stays empty for a value that no case names. Without a default label, compilers that check
  // switches over enums can point out an added Refusal that has no text.
  const char* text = "";
  switch (why) {
    case Refusal::kTaper:
      text = "The edge taper must be a positive number of dB; type another value.";
      break;
    case Refusal::kAngle:
      text = "This angle gives no modified angle; type another angle.";
      break;
    case Refusal::kFrequency:
      text = "The frequency must be above 0 GHz; type another value.";
      break;
    case Refusal::kWidth:
      text = "A width of 0 has no cut-off frequency; type another width.";
      break;
  }
  Record r;
  r.NewLine().Blanks(5).Text(text);
  return r;
}

Question waveguide_menu() {
  Record r;
  r.NewLine(3).Blanks(22).Text("- STANDARD RECTANGULAR WAVEGUIDES -");
  r.NewLine(2).Blanks(15).Text("- 10 GHz Band:");
  // The sizes are plain text here, not read from the guide data, so a changed size or order has to
  // be changed in both places. The number printed is the one ask_design_inputs passes to
  // menu_guide.
  r.NewLine(2).Blanks(20).Text("1 : WR62:  a=1.58cm     b=0.79cm");
  r.NewLine().Blanks(20).Text("2 : WR75:  a=1.90cm     b=0.95cm");
  r.NewLine().Blanks(20).Text("3 : WR90:  a=2.29cm     b=1.02cm");
  r.NewLine(2).Blanks(15).Text("- 20 GHz Band:");
  r.NewLine(2).Blanks(20).Text("4 : WR64:  a=0.86cm    b=0.43cm");
  r.NewLine(2).Blanks(15).Text("- 30 GHz Band:");
  r.NewLine(2).Blanks(20).Text("5 : WR22:  a=0.57cm    b=0.28cm");
  // Has to carry the number kMenuGuides + 1, the one ask_design_inputs takes as a typed size.
  r.NewLine(2).Blanks(20).Text("6 : Other size");
  r.NewLine(2).Blanks(5).Text("OPTION (Integer 1,2,...,6): ").PromptEnd();
  return Question(std::move(r));
}

Record waveguide_selection() {
  Record r;
  r.NewLine().Blanks(5).Text("Select imput waveguide").NewLine(2);
  return r;
}

Question width_question() {
  Record r;
  // The title belongs to the question, so it is shown again whenever a refused size sends the
  // dialogue back to the width.
  r.NewLine().Blanks(20).Text("Input waveguide dimensions");
  r.NewLine().Blanks(10).Text("a(cm): ").PromptEnd();
  return Question(std::move(r));
}

Record cutoff_line(float fc) {
  Record r;
  r.NewLine().Blanks(5).Text("FC=").Fixed(fc, 7, 3);
  return r;
}

Record cutoff_too_small(float fc) {
  Record r;
  r.FreeText("Cutoff freq. too small").FreeReal(fc).FreeText(" increase A");
  return r;
}

Question height_question() {
  Record r;
  r.Blanks(10).Text("b(cm): ").PromptEnd();
  return Question(std::move(r));
}

Record height_above_width() { return FreeFormLine("A should be greater than B"); }

Record design_report_header(const DesignInputs& in) {
  Record r;
  r.FreeText("      SMOOTH-WALLED PYRAMIDAL HORN DESIGN");
  // Ends the title line; the rule gets its own line end from inputs_block.
  r.NewLine().FreeText("      -----------------------------------");
  return inputs_block(r, in);
}

Record analysis_report_header(const DesignInputs& in, float thdm, float tedm) {
  Record r;
  r.FreeText("      SMOOTH-WALLED PYRAMIDAL HORN ANALYSIS");
  r.NewLine().FreeText("      -------------------------------------");
  r.NewLine().FreeText("      IMPUT WAVEGUIDE DIMENSIONS");
  r.NewLine()
      .NewLine()
      .Blanks(7)
      .Text("a=")
      .Fixed(in.a, 4, 2)
      .Blanks(2)
      .Text("b=")
      .Fixed(in.b, 4, 2);
  r.NewLine().FreeText("      Modified angles THD,TED");
  r.NewLine().NewLine().Blanks(7).Text("THDM=").Fixed(thdm, 6, 2);
  r.Blanks(5).Text("TEDM=").Fixed(tedm, 6, 2);
  return inputs_block(r, in);
}

Record closing_line() {
  Record r;
  r.NewLine().Blanks(25).Text("******************************").NewLine();
  return r;
}

Question command_question() { return question(2, "More S values? (Y/N/A-Analysis): "); }

Record unreadable_answer(std::string_view question, std::string_view answer, bool whole) {
  Record r;
  // `answer` has to bring its own quotes, while the question gets them here: The answer "abc" to
  // "b(cm): " cannot be read: a number is expected.
  r.Blanks(5).Text("The answer ").Text(answer).Text(" to \"").Text(question);
  r.Text("\" cannot be read: ").Text(whole ? "a whole number" : "a number").Text(" is expected.");
  return r;
}

}  // namespace zolv
