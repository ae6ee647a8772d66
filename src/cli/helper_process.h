// The helper programs that `zolv` runs for what needs shared libraries, so
// that `zolv` itself stays one static program that starts fast: zolv-step
// (the STEP writer, src/step) and zolv-pdf (the PDF of a drawing, src/pdf).
// A helper is looked for beside the running program, then in
// ../libexec/zolv/ from it (the installed layout), and run by the process
// runner.
#ifndef ZOLV_CLI_HELPER_PROCESS_H_
#define ZOLV_CLI_HELPER_PROCESS_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/process.h"
#include "base/status.h"
#include "geometry/horn_geometry.h"
#include "geometry/horn_shell.h"

namespace zolv {

// Runs helper `name` with `args`, `input` on its standard input; `output` is
// what it writes to its standard output, which must begin with `signature`
// (the mark of the file it makes). Fails when the helper is missing, with the
// helper's message when it fails (a usage error for its exit status 2), or
// when it ends well without that file.
Status run_helper(ProcessRunner& processes, const std::string& name,
                  const std::vector<std::string>& args, std::string_view input,
                  std::string_view signature, std::string* output);

// The STEP file of the shell that make_horn_shell(geometry, options) gives,
// from zolv-step; `description` goes into its header.
Status run_step_writer(ProcessRunner& processes, const HornGeometry& geometry,
                       const ShellOptions& options, const std::string& description,
                       std::string* bytes);

}  // namespace zolv

#endif  // ZOLV_CLI_HELPER_PROCESS_H_
