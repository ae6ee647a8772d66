// The options of a full-wave check's model and run, as `zolv verify` and
// `zolv dish --verify` take them: the mesh, the symmetry, the end criterion,
// the folder to keep, the engine's threads and the mesh spread.
#ifndef ZOLV_CLI_VERIFY_OPTIONS_H_
#define ZOLV_CLI_VERIFY_OPTIONS_H_

#include <string>

#include "base/status.h"
#include "verify/verify_run.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zolv {

struct VerifyRunOptions {
  std::string cells_text;  // empty: 30
  bool full = false;
  std::string symmetry;  // empty: the default
  std::string mesh = "uniform";
  std::string end_criterion_text;  // empty: kDefaultEndEnergyDb
  std::string keep;
  std::string threads_text;  // empty: engine_threads of the usable processors
  bool mesh_spread = false;
};

// All but --mesh-spread, which a command adds after its own options.
void add_verify_run_options(CLI::App& cmd, VerifyRunOptions* options);
void add_mesh_spread_option(CLI::App& cmd, VerifyRunOptions* options);

// The options into `request`'s mesh, symmetry, end criterion, folder,
// threads and spread; a usage error names the option as typed.
Status read_verify_run_options(const VerifyRunOptions& options, VerifyRequest* request);

}  // namespace zolv

#endif  // ZOLV_CLI_VERIFY_OPTIONS_H_
