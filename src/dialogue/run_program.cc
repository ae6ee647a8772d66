#include "dialogue/run_program.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "dialogue/analyse_horns.h"
#include "dialogue/design_dialogue.h"
#include "dialogue/dialogue_records.h"
#include "dialogue/run_files.h"
#include "dialogue/start_dialogue.h"

namespace zolv {
namespace {

// Returns ok once the user has answered N; the files are left to the caller.
Status run(Console& console, Env& env, std::unique_ptr<RunFiles>* opened) {
  DesignInputs inputs;
  ZOLV_RETURN_IF_ERROR(ask_design_inputs(console, &inputs));
  // The dialogue accepts only angles that have a modified angle.
  const std::optional<DesignSetup> prepared = prepare_design(inputs);
  if (!prepared) return Status::Error("no modified angle for the design inputs");
  const DesignSetup& setup = *prepared;

  ZOLV_RETURN_IF_ERROR(RunFiles::Open(env, opened));
  RunFiles& files = **opened;
  console.WriteOutWith(&files);
  ZOLV_RETURN_IF_ERROR(files.WriteAnalysis(
      analysis_report_header(inputs, to_degrees(setup.thdm()), to_degrees(setup.tedm()))));
  ZOLV_RETURN_IF_ERROR(files.WriteDesign(design_report_header(inputs)));

  const std::optional<SecondPlaneCurve> second_curve = build_second_plane_curve(setup);
  DesignContext ctx{setup, second_curve, console, files};
  std::optional<FirstPlaneCurve> first_curve;
  ZOLV_RETURN_IF_ERROR(run_first_series(ctx, &first_curve));

  std::int32_t nhorn = 10;
  const Question command = command_question();
  for (;;) {
    char answer = ' ';
    ZOLV_RETURN_IF_ERROR(console.AskLetter(command, &answer));
    switch (answer) {
      case 'Y':
      case 'y':
        // Requests are counted whatever their outcome; no wrap past 32 bits.
        if (nhorn < INT32_MAX) ++nhorn;
        ZOLV_RETURN_IF_ERROR(design_more_values(ctx, first_curve));
        break;
      case 'A':
      case 'a':
        ZOLV_RETURN_IF_ERROR(analyse_horns(setup, nhorn, console, files));
        break;
      case 'N':
      case 'n':
        return files.WriteDesign(closing_line());
      default:
        break;
    }
  }
}

}  // namespace

Status run_program(Console& console, Env& env) {
  std::unique_ptr<RunFiles> files;
  Status s = run(console, env, &files);
  console.WriteOutWith(nullptr);
  // However the run ends, the files are closed, and everything shown is
  // written out, before the end is told.
  if (files) {
    Status closed = files->Close();
    if (s.ok()) s = closed;
    files.reset();
  }
  if (s.ok()) s = console.WriteLine(kStopLine);
  Status finished = console.Finish();
  return s.ok() ? finished : s;
}

Status run_program(std::istream& in, std::ostream& out, Env& env) {
  Console console(in, out);
  return run_program(console, env);
}

}  // namespace zolv
