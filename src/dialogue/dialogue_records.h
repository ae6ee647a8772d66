// Layout of every line of the program's own dialogue and report frames: the
// banner, the start-up questions and their refusals, the waveguide menu, the
// typed-size checks, the report headers and closing line, the command
// question, and the note on a typo at the keyboard.
#ifndef ZOLV_DIALOGUE_DIALOGUE_RECORDS_H_
#define ZOLV_DIALOGUE_DIALOGUE_RECORDS_H_

#include <string_view>

#include "base/plane.h"
#include "base/question.h"
#include "base/record.h"
#include "design/design_setup.h"

namespace zolv {

// 25/ 1X "ZOLV : Design of Smooth - walled Pyramidal Horns"
Record banner();

Question taper_question();               // 5/ 5X "Desired Edge Taper (+dB): "
Question taper_angle_question(Plane p);  // / 5X "H-plane angle for this ET (deg): " (or E)
Question frequency_question();           // / 5X "Frequency (GHz) : "

// Values for which the design has no result, refused with / 5X "...".
enum class Refusal { kTaper, kAngle, kFrequency, kWidth };
Record refusal(Refusal why);

// The menu of standard waveguides, ending with the OPTION prompt.
Question waveguide_menu();
// / 5X "Select imput waveguide" 2/
Record waveguide_selection();

// A typed size: the title and a(cm), FC, the cut-off message, b(cm), shape.
Question width_question();
Record cutoff_line(float fc);
Record cutoff_too_small(float fc);
Question height_question();
Record height_above_width();

// The reports' first lines, each report one record. The modified angles in
// degrees.
Record design_report_header(const DesignInputs& in);
Record analysis_report_header(const DesignInputs& in, float thdm, float tedm);

// / 25X "******************************" /
Record closing_line();

// / / 5X "More S values? (Y/N/A-Analysis): "
Question command_question();
inline constexpr std::string_view kStopLine = "Stop - Program terminated.";

// Told on the console when a typed answer `answer` (quoted) to `question` is
// not a number, or not a whole number.
Record unreadable_answer(std::string_view question, std::string_view answer, bool whole);

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_DIALOGUE_RECORDS_H_
