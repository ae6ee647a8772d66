/*
 * Binds the command line of a dish to the fields of one DishOptions. Numbers stay as text here and
 * are neither parsed nor checked: an empty text means the option was not given, and the readers
 * rely on that to tell a typed value from a default and to find options that exclude each other.
 */
#include "cli/dish_options.h"

#include <CLI/CLI.hpp>

#include "cli/run_command.h"

namespace zolv {

// CLI11 keeps references to the bound fields and writes them while parsing, so `options` has to
// stay in place until the command line has been parsed.
void add_dish_options(CLI::App& cmd, DishOptions* options) {
  cmd.add_option("--f-over-d", options->f_over_d, "the dish's focal length over its diameter")
      ->type_name("F/D");
  cmd.add_option("--focal-length", options->focal_length,
                 "the dish's focal length, cm, instead of --f-over-d")
      ->type_name("F");
  cmd.add_option("--diameter", options->diameter, "the dish's diameter, cm")->type_name("D");
  cmd.add_option("--offset-height", options->offset_height,
                 "an offset dish: the clearance between the axis and its near rim, cm")
      ->type_name("H");
  cmd.add_option("--magnification", options->magnification,
                 "a Cassegrain dish: the magnification (e + 1)/(e - 1) of its subreflector")
      ->type_name("M");
  cmd.add_option("--sub-diameter", options->sub_diameter,
                 "a Cassegrain dish: its subreflector's diameter, cm (default a tenth of D)")
      ->type_name("DS");
  // The 290 is only said here: an empty text leaves the value NoiseInputs already holds, so the
  // two have to agree.
  cmd.add_option("--t-ground", options->t_ground,
                 "the ground's temperature the spilled power sees, K (default 290)")
      ->type_name("K");
  cmd.add_option("--t-receiver", options->t_receiver,
                 "the receiver's noise temperature, K: the dish's G/T")
      ->type_name("K");
  // The shared horn options hold more than a dish takes: read_horn_feeds refuses the two angles,
  // and a pattern file leaves only the frequency.
  add_horn_options(cmd, &options->horn);
  // The true makes the help name `all`; which families pass is decided when the text is read.
  add_family_options(cmd, &options->family, true);
  cmd.add_option("--s", options->s_text,
                 "first-plane S values to design instead of the first series (comma-separated)")
      ->type_name("S,...");
  cmd.add_flag("--exact", options->exact,
               "solve each aperture for the taper at the edge angle by the analysis (the default)");
  cmd.add_flag("--series", options->series,
               "design the series horns of the modified angles instead of solving for the taper");
  cmd.add_flag("--all", options->all,
               "the table lists every design, not only the chosen feed and the best horn of "
               "each taper");
  cmd.add_option("--pattern", options->pattern,
                 "the feed is the pattern in FILE, in the layout of `zolv pattern --format cut` "
                 "(two or more phi cuts, amplitude and phase)")
      ->type_name("FILE");
  cmd.add_option("--band", options->band,
                 "F1,F2[,N]: the chosen horn as built at N frequencies from F1 to F2 GHz (9 "
                 "when left out), in the same dish with the feed where the design frequency "
                 "put it")
      ->type_name("F1,F2[,N]");
  // Not checked here, since the choice depends on the task: a comparison of families takes table
  // and json alone.
  cmd.add_option("--format", options->format,
                 "table, csv or json, or svg with --band (default table)")
      ->type_name("FORMAT");
  cmd.add_option("--plot", options->plot,
                 "also write an SVG of the efficiency factors against the taper (or S) to FILE")
      ->type_name("FILE");
  cmd.add_flag("--verify", options->verify,
               "also run the chosen horn in openEMS (as zolv verify) and set the dish of its "
               "simulated pattern beside the predicted one");
  add_verify_run_options(cmd, &options->verify_run);
  add_mesh_spread_option(cmd, &options->verify_run);
  add_output_option(cmd, &options->output);
}

}  // namespace zolv
