/*
 * Writes the solid of a designed horn of revolution in the format asked for. The shell and the
 * captions are made once and shared by the three branches. STEP goes through a helper process,
 * while OpenSCAD and STL are formed in this process, and each result leaves through write_result.
 */
#include "cli/revolved_model.h"

#include "cli/helper_process.h"
#include "cli/horn_options.h"
#include "geometry/revolved_files.h"
#include "report/circular_caption.h"

namespace zolv {

Status run_revolved_model(const RevolvedModelRequest& r, CommandContext& context) {
  // Checked before the design is made; the last return relies on it, as whatever is neither step
  // nor scad is written as STL.
  ZOLV_RETURN_IF_ERROR(read_choice("--format", r.format, {"stl", "scad", "step"}));
  RevolvedSolid solid;
  ZOLV_RETURN_IF_ERROR(
      resolve_revolved_solid(r.family, r.horn, r.family_texts, r.solid, context, &solid));
  const std::string caption = circular_caption(solid.design);
  const std::string inputs = circular_inputs_caption(solid.design);
  // The separator belongs to the note, so a description without a plate does not end in a stray
  // semicolon.
  const std::string plate = solid.plate_note.empty() ? "" : "; " + solid.plate_note;
  if (r.format == "step") {
    std::string step;
    // The helper receives the section as text and the description as an argument. Its output is
    // collected whole in `step`, so a failed helper returns before the result is written.
    ZOLV_RETURN_IF_ERROR(run_helper(
        *context.processes, "zolv-step", {"-", "revolve", caption + ", mm; " + inputs + plate},
        section_text(section_polygon(solid.shell)), "ISO-10303-21;", &step));
    return write_result(context, r.output, step);
  }
  if (r.format == "scad") {
    return write_result(
        context, r.output,
        revolved_scad_file(
            solid.shell,
            caption + "\n" + inputs + (solid.plate_note.empty() ? "" : "\n" + solid.plate_note)));
  }
  // The plate note is not in this caption; the user has it from the warning of
  // resolve_revolved_solid.
  return write_result(context, r.output,
                      revolved_stl_file(solid.shell, caption + ", mm, " + inputs));
}

}  // namespace zolv
