// `zolv model --format step`: the STEP file made by the zolv-step helper
// program (src/step), run as a process, so that `zolv` stays a static
// program that does not load OpenCASCADE. The helper is looked for beside the
// running program, then in ../libexec/zolv/ from it (the installed layout).
#ifndef ZOLV_CLI_STEP_PROCESS_H_
#define ZOLV_CLI_STEP_PROCESS_H_

#include <string>

#include "base/status.h"
#include "geometry/horn_geometry.h"
#include "geometry/horn_shell.h"

namespace zolv {

// The bytes of the STEP file of the shell that make_horn_shell(geometry,
// options) gives; `description` goes into its header. Fails when the helper
// is missing, or with the helper's message when it fails.
Status run_step_writer(const HornGeometry& geometry, const ShellOptions& options,
                       const std::string& description, std::string* bytes);

}  // namespace zolv

#endif  // ZOLV_CLI_STEP_PROCESS_H_
