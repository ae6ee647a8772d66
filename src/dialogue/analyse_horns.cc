/*
 * Runs the analysis as one sequence of questions, calculations and records. choose_horn turns the
 * typed S into one horn of the list; that horn's fields then feed phase_centre once per plane and
 * further_angle for each pair of angles. Questions go to the console alone, so an echo record
 * after each answer puts it in the report. A failed write, read or search ends the dialogue, and
 * its Status goes back to the caller.
 */
#include "dialogue/analyse_horns.h"

#include <optional>

#include "analysis/horn_analysis.h"
#include "dialogue/analysis_records.h"

namespace zolv {
namespace {

// A record that goes to the console first, then to the analysis report.
Status both(Console& console, RunFiles& files, const Record& r) {
  // When the console write fails, the report does not get the record either.
  ZOLV_RETURN_IF_ERROR(console.Write(r));
  return files.WriteAnalysis(r);
}

// Asks S until a designed horn is named; nothing when the list has no horn
// at all, since no answer could then ever be accepted.
Status choose_horn(const DesignSetup& setup, std::int32_t nhorn, Console& console, RunFiles& files,
                   std::optional<HornRecord>* horn) {
  const Plane first = setup.first;
  const Question question = s_question(first);
  for (;;) {
    ZOLV_RETURN_IF_ERROR(console.Write(only_designed_horns()));
    ZOLV_RETURN_IF_ERROR(console.Write(only_used_s_values()));
    float s = 0;
    ZOLV_RETURN_IF_ERROR(console.Ask(question, &s));
    ZOLV_RETURN_IF_ERROR(files.WriteAnalysis(horn_dimensions_note()));
    ZOLV_RETURN_IF_ERROR(files.WriteAnalysis(s_echo(first, s)));
    ZOLV_RETURN_IF_ERROR(files.horn_list().FindFirst(s, nhorn, horn));
    if (horn->has_value()) return Status();
    ZOLV_RETURN_IF_ERROR(console.Write(not_designed_console()));
    ZOLV_RETURN_IF_ERROR(files.WriteAnalysis(not_designed_report()));
    // An empty list is a success with *horn left unset; by then the user has been asked once and
    // told that S was not designed.
    if (files.horn_list().empty()) return Status();
  }
}

Status ask_angle(bool first, Plane plane, Console& console, RunFiles& files, float* degrees) {
  ZOLV_RETURN_IF_ERROR(console.Ask(angle_question(first, plane), degrees));
  return files.WriteAnalysis(angle_echo(first, plane, *degrees));
}

}  // namespace

Status analyse_horns(const DesignSetup& setup, std::int32_t nhorn, Console& console,
                     RunFiles& files) {
  std::optional<HornRecord> found;
  ZOLV_RETURN_IF_ERROR(choose_horn(setup, nhorn, console, files, &found));
  if (!found) return Status();
  const HornRecord& horn = *found;
  const Plane first = setup.first;
  const Plane second = setup.second();

  // Phase centres, first plane's block first.
  const std::optional<PhaseCentre> pc1 = phase_centre(first, horn.s1, horn.r1);
  // A plane without a phase centre is no error: phase_centre_values has a line for it.
  const std::optional<PhaseCentre> pc2 = phase_centre(second, horn.s2, horn.r2);
  ZOLV_RETURN_IF_ERROR(both(console, files, phase_centre_title(first)));
  ZOLV_RETURN_IF_ERROR(both(console, files, phase_centre_values(first, pc1)));
  ZOLV_RETURN_IF_ERROR(both(console, files, phase_centre_title(second)));
  ZOLV_RETURN_IF_ERROR(both(console, files, phase_centre_values(second, pc2)));

  for (;;) {
    float theta1 = 0;
    float theta2 = 0;
    ZOLV_RETURN_IF_ERROR(ask_angle(true, first, console, files, &theta1));
    ZOLV_RETURN_IF_ERROR(ask_angle(false, second, console, files, &theta2));
    // Table 0 goes with s1 and d1, table 1 with s2 and d2; with the E plane first, as
    // optimum_gain_setup sets it, table 0 is the E-plane pattern.
    const AngleResult r1 =
        further_angle(*setup.plane_tables[0], horn.s1, horn.d1, setup.wl, horn.g, theta1);
    ZOLV_RETURN_IF_ERROR(both(console, files, angle_result(true, first, horn.s1, r1)));
    const AngleResult r2 =
        further_angle(*setup.plane_tables[1], horn.s2, horn.d2, setup.wl, horn.g, theta2);
    ZOLV_RETURN_IF_ERROR(both(console, files, angle_result(false, second, horn.s2, r2)));

    const Question more = more_angles_question();
    // Only Y or N, in either case, leaves this loop. An empty line reads as a blank, is echoed
    // like any answer and brings the question again without new angles; the end of input returns
    // an error from AskLetter.
    for (;;) {
      char answer = ' ';
      ZOLV_RETURN_IF_ERROR(console.AskLetter(more, &answer));
      ZOLV_RETURN_IF_ERROR(files.WriteAnalysis(more_angles_echo(answer)));
      if (answer == 'N' || answer == 'n') return Status();
      if (answer == 'Y' || answer == 'y') break;
    }
  }
}

}  // namespace zolv
