/*
 * Runs a session from the first question to the answer N: inputs are asked, the files opened and
 * headed, the first series designed, then commands are served in a loop. A failing step ends the
 * run with its Status. The files are opened after the inputs are accepted, so a failed dialogue
 * leaves earlier reports untouched.
 */
#include "driver/run_program.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "driver/analyse_horns.h"
#include "driver/console.h"
#include "driver/design_dialogue.h"
#include "driver/run_files.h"
#include "driver/start_dialogue.h"

namespace zolv {
namespace {

Record command_question() {
  Record r;
  r.NewLine(2).Blanks(5).Text("More S values? (Y/N/A-Analysis): ").PromptEnd();
  return r;
}

Status run(Console& console, Env& env) {
  DesignInputs inputs;
  ZOLV_RETURN_IF_ERROR(ask_design_inputs(console, &inputs));
  // The dialogue accepts only angles that have a modified angle.
  const std::optional<DesignSetup> prepared = prepare_design(inputs);
  if (!prepared) return Status::Error("no modified angle for the design inputs");
  const DesignSetup& setup = *prepared;

  std::unique_ptr<RunFiles> files;
  ZOLV_RETURN_IF_ERROR(RunFiles::Open(env, &files));
  ZOLV_RETURN_IF_ERROR(files->WriteHeaders(setup));

  const std::optional<SecondPlaneCurve> second_curve = build_second_plane_curve(setup);
  DesignContext ctx{setup, second_curve, console, *files};
  std::optional<FirstPlaneCurve> first_curve;
  // Has to precede the loop, since each Y takes its u from this curve.
  ZOLV_RETURN_IF_ERROR(run_first_series(ctx, &first_curve));

  // Starts at the ten values of the first series, so two Y answers make it 12. Unsolved designs
  // count as well, so it can exceed the lines in the horn list.
  std::int32_t nhorn = 10;
  float s = 0;
  for (;;) {
    ZOLV_RETURN_IF_ERROR(console.Write(command_question()));
    char answer = ' ';
    ZOLV_RETURN_IF_ERROR(console.ReadLetter("More S values? (Y/N/A-Analysis)", &answer));
    switch (answer) {
      case 'Y':
      case 'y':
        // Requests are counted whatever their outcome; no wrap past 32 bits.
        if (nhorn < INT32_MAX) ++nhorn;
        ZOLV_RETURN_IF_ERROR(design_more_values(ctx, first_curve, &s));
        break;
      case 'A':
      case 'a':
        ZOLV_RETURN_IF_ERROR(analyse_horns(setup, nhorn, console, *files));
        break;
      case 'N':
      case 'n':
        // Closed before the farewell, so a failed close is returned instead of it.
        ZOLV_RETURN_IF_ERROR(files->Close());
        return console.WriteLine("Stop - Program terminated.");
      // Any other letter, or the blank of an empty line, asks again; the end of the input leaves
      // through the failed ReadLetter.
      default:
        break;
    }
  }
}

}  // namespace

Status run_program(std::istream& in, std::ostream& out, Env& env) {
  Console console(in, out);
  Status s = run(console, env);
  // The console is finished however the run ends, before the error is told.
  Status finished = console.Finish();
  // The error of the run comes first; a console failure is returned only if the run itself
  // succeeded.
  if (!s.ok()) return s;
  return finished;
}

}  // namespace zolv
