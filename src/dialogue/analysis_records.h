// Layout of every line of the analysis dialogue and of the analysis report.
#ifndef ZOLV_DIALOGUE_ANALYSIS_RECORDS_H_
#define ZOLV_DIALOGUE_ANALYSIS_RECORDS_H_

#include <optional>

#include "analysis/horn_analysis.h"
#include "base/question.h"
#include "base/record.h"
#include "design/design_setup.h"

namespace zolv {

Record only_designed_horns();            // console
Record only_used_s_values();             // console
Question s_question(Plane first);        // console
Record horn_dimensions_note();           // report
Record s_echo(Plane first, float s);     // report
Record not_designed_console();           // console
Record not_designed_report();            // report
Record phase_centre_title(Plane plane);  // both
// both: values or no information
Record phase_centre_values(Plane plane, const std::optional<PhaseCentre>& p);
Question angle_question(bool first, Plane plane);                             // console
Record angle_echo(bool first, Plane plane, float degrees);                    // report
Record angle_result(bool first, Plane plane, float s, const AngleResult& r);  // both
Question more_angles_question();                                              // console
Record more_angles_echo(char answer);                                         // report

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_ANALYSIS_RECORDS_H_
