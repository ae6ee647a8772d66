/*
 * Holds the table of subcommands and builds the program's help text from it. Each row joins a name
 * and a summary to the function that binds the command's options, so a name cannot be listed
 * without its binding. The rows appear in the help in table order. A new command needs its header
 * included above and one row here.
 */
#include "cli/command_table.h"

#include <algorithm>
#include <cstring>

#include "cli/band_command.h"
#include "cli/design_command.h"
#include "cli/dish_command.h"
#include "cli/drawing_command.h"
#include "cli/model_command.h"
#include "cli/pattern_command.h"
#include "cli/sweep_command.h"
#include "cli/verify_command.h"

namespace zolv {
namespace {

constexpr CommandEntry kCommands[] = {
    {"design", "the designs of a run as a table, CSV or JSON", add_design_command},
    {"pattern", "the E- and H-plane patterns of one design: CSV, JSON, SVG, cut file",
     add_pattern_command},
    {"drawing", "a dimensioned SVG or PDF drawing of one design, or the workshop's",
     add_drawing_command},
    {"model", "a solid model of one design: binary STL, OpenSCAD or STEP", add_model_command},
    {"band", "one design as built, across a band of frequencies", add_band_command},
    {"verify", "one design checked by the openEMS full-wave solver", add_verify_command},
    {"dish", "a feed for a reflector: efficiencies in the dish and the feed's place",
     add_dish_command},
    {"sweep", "many verify runs of a plan, here or as a Slurm job array", add_sweep_command},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and the caller owns nothing.
std::span<const CommandEntry> command_table() { return kCommands; }

std::string program_help() {
  std::string text =
      "Usage: zolv\n"
      "       zolv COMMAND [OPTIONS]   (zolv COMMAND --help for its options)\n"
      "Designs smooth-walled pyramidal horns from a wanted edge taper at given H- and\n"
      "E-plane angles, a frequency and an input waveguide, and analyses the horns it\n"
      "designed. With no argument it asks its questions on the console, and the\n"
      "answers may be piped in from a file, one answer a line.\n"
      "Files written in the working directory (replaced if present):\n"
      "  SYNTZLV.TXT  design report\n"
      "  ANALZLV.TXT  analysis report\n"
      "Commands:\n";
  // The longest name sets the column, and every name is padded to two blanks beyond it. With 7
  // letters the longest (pattern, drawing), dish gets 7 + 2 - 4 = 5 blanks. No name is longer than
  // width, so the unsigned subtraction cannot wrap.
  std::size_t width = 0;
  for (const CommandEntry& c : kCommands) width = std::max(width, std::strlen(c.name));
  for (const CommandEntry& c : kCommands) {
    text += "  " + std::string(c.name) + std::string(width + 2 - std::strlen(c.name), ' ') +
            c.summary + "\n";
  }
  text +=
      "Exit status: 0 after the answer N or a command that succeeded, 1 when an\n"
      "answer, a file or a computation fails, 2 for a wrong argument.\n";
  return text;
}

}  // namespace zolv
