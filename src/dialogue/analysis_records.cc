/*
 * Builds each message afresh and returns it by value, so no layout state passes from one record to
 * the next. The S and angle questions share their opening text with their echoes through a helper:
 * the question closes with PromptEnd, the echo with the number entered. One layout serves either
 * plane because the plane letters are filled in, while `first` gives only the place in a pair and
 * sets the spacing.
 */
#include "dialogue/analysis_records.h"

#include <limits>
#include <utility>

namespace zolv {
namespace {

constexpr char kNotDesigned[] = "!! THE USED S VALUE HAS NOT BEEN DESIGNED !!";

// A level without value shows as asterisks.
float or_no_value(const std::optional<float>& v) {
  return v ? *v : std::numeric_limits<float>::quiet_NaN();
}

Record& phase_error_text(Record& r, Plane first) {
  return r.Blanks(5)
      .Text("PHASE ERROR IN ")
      .Letter(upper_letter(first))
      .Text(" PLANE S")
      .Letter(lower_letter(first))
      .Text(": ");
}

// The first angle of a pair asks for 4 new lines against 2 for the second, which sets each round
// of questions apart.
Record& angle_text(Record& r, bool first, Plane plane) {
  return r.NewLine(first ? 4 : 2)
      .Blanks(5)
      .Text("Desired ")
      .Letter(upper_letter(plane))
      .Text(" plane angle (deg): ");
}

}  // namespace

Record only_designed_horns() {
  Record r;
  r.NewLine(25).Text(" ONLY PREVIOUSLY DESIGNED HORNS CAN BE ANALIZED").NewLine();
  return r;
}

Record only_used_s_values() {
  return FreeFormLine("ONLY PREVIOUSLY USED S VALUES SHOULD BE INPUT");
}

Question s_question(Plane first) {
  Record r;
  r.NewLine(10);
  phase_error_text(r, first).PromptEnd();
  return Question(std::move(r));
}

Record horn_dimensions_note() {
  Record r;
  r.NewLine(5).Text("PLEASE FIND HORN DIMENSIONS IN FILE: SYNTZLV.RES");
  return r;
}

Record s_echo(Plane first, float s) {
  Record r;
  r.NewLine(10);
  phase_error_text(r, first).Fixed(s, 5, 2);
  return r;
}

Record not_designed_console() {
  Record r;
  // Console::Write takes the first character of a line as line control and does not show it. The
  // single blank fills that place; without it the text would lose its first exclamation mark.
  r.NewLine(2).Blanks(1).Text(kNotDesigned).NewLine(2);
  return r;
}

Record not_designed_report() {
  Record r;
  r.NewLine(2).Text(kNotDesigned).NewLine(2);
  return r;
}

Record phase_centre_title(Plane plane) {
  Record r;
  r.NewLine()
      .Blanks(3)
      .Text("Phase center displacement in ")
      .Letter(upper_letter(plane))
      .Text(" plane:");
  return r;
}

Record phase_centre_values(Plane plane, const std::optional<PhaseCentre>& p) {
  const char u = upper_letter(plane);
  const char l = lower_letter(plane);
  Record r;
  r.NewLine();
  // No phase centre at all gives one line of text. One that lacks only its ratio or its length
  // still gets the line of figures, with NaN passed for the missing value.
  if (!p) {
    r.Blanks(12).Text("NO INFORMATION ON PHASE CENTER IN ").Letter(u).Text(" PLANE");
    return r;
  }
  r.Blanks(5).Text("Lp").Letter(l).Text("/R= ").Fixed(or_no_value(p->ratio), 6, 4);
  r.Blanks(10).Text("Lp").Letter(l).Text("= ").Fixed(or_no_value(p->length), 8, 4).Text("cm");
  return r;
}

Question angle_question(bool first, Plane plane) {
  Record r;
  angle_text(r, first, plane).PromptEnd();
  return Question(std::move(r));
}

Record angle_echo(bool first, Plane plane, float degrees) {
  Record r;
  angle_text(r, first, plane).Fixed(degrees, 5, 2);
  return r;
}

Record angle_result(bool first, Plane plane, float s, const AngleResult& a) {
  Record r;
  r.NewLine(first ? 2 : 1).Blanks(3).Text("S").Letter(lower_letter(plane)).Text("=").Fixed(s, 7, 4);
  r.Blanks(5)
      .Text("Er in ")
      .Letter(upper_letter(plane))
      .Text(" plane: ")
      .Fixed(or_no_value(a.er), 6, 2);
  r.Text("dB")
      .Blanks(4)
      .Text("Spillover level= ")
      .Fixed(or_no_value(a.spillover), 6, 2)
      .Text("dBi");
  return r;
}

Question more_angles_question() {
  Record r;
  r.NewLine(2).Blanks(5).Text("MORE TH angles?(Y,N) :   ").PromptEnd();
  return Question(std::move(r));
}

// An empty answer line arrives here as a blank, so nothing visible follows the colon.
Record more_angles_echo(char answer) {
  Record r;
  r.NewLine(2).Blanks(5).Text("MORE TH Angles? (Y,N) :   ").Letter(answer);
  return r;
}

}  // namespace zolv
