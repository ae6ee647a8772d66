// The options of `zolv dish`, bound and read into the dish's inputs and,
// with --verify, the full-wave run's request.
#ifndef ZOLV_CLI_DISH_OPTIONS_H_
#define ZOLV_CLI_DISH_OPTIONS_H_

#include <string>

#include "cli/family_option.h"
#include "cli/horn_options.h"
#include "cli/verify_options.h"
#include "dish/dish_run.h"
#include "verify/verify_run.h"

namespace zolv {

struct DishOptions {
  std::string f_over_d, focal_length, diameter, offset_height, magnification, sub_diameter;
  std::string t_ground, t_receiver;
  HornOptionTexts horn;
  std::string s_text;
  bool exact = false;
  bool series = false;
  bool all = false;
  std::string pattern;
  std::string band;  // empty: the dish at the design frequency alone
  std::string format = "table";
  std::string output;
  std::string plot;
  bool verify = false;
  VerifyRunOptions verify_run;
  FamilyTexts family;
};

void add_dish_options(CLI::App& cmd, DishOptions* options);

// The dish, the noise and the feeds to weigh; a usage error names the option.
Status read_dish_inputs(const DishOptions& options, DishInputs* in);

// The dish alone: --f-over-d or --focal-length, --diameter and the offset's
// or Cassegrain's options.
Status read_reflector(const DishOptions& options, Reflector* r);

// --verify and the options of its run, which go with it alone, into
// `request`'s mesh and run.
Status read_dish_verify(const DishOptions& options, VerifyRequest* request);

}  // namespace zolv

#endif  // ZOLV_CLI_DISH_OPTIONS_H_
