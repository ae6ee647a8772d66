/*
 * Reads --flange and settles which flange the shell gets. The option only records that it was
 * given and the name, if any; resolve_flange runs later, when the run's guide is known, and
 * matches that guide to the table by way of its WR number. The outcome is one of three: a standard
 * flange, the plain plate, or neither.
 */
#include "cli/flange_option.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "tables/waveguides.h"

namespace zolv {
namespace {

// The WR number of the run's guide: named, or typed at a named guide's size;
// 0 for none.
int guide_number(const HornRun& run) {
  // The search goes through the guides that the table's flanges list, so a guide no flange lists
  // gives 0 even if it has a name.
  for (const Flange& f : flange_table()) {
    for (int wr : f.guides) {
      if (wr == 0) continue;
      const std::optional<NamedGuide> g = find_guide("WR" + std::to_string(wr));
      // Typed sizes match within 1e-4 cm, which absorbs float rounding: 2.286 by 1.016 is found as
      // WR90.
      if (g && (run.guide_label == g->name ||
                (std::fabs(g->a - run.in.a) < 1e-4 && std::fabs(g->b - run.in.b) < 1e-4))) {
        return wr;
      }
    }
  }
  return 0;
}

}  // namespace

void add_flange_option(CLI::App& cmd, FlangeOptionText* text) {
  cmd.add_option_function<std::string>(
         "--flange",
         [text](const std::string& name) {
           // Needed besides the name, because `--flange` without a name leaves the name empty,
           // just as leaving the option out does.
           text->given = true;
           text->name = name;
         },
         "a flange at the guide's end: without NAME the guide's standard cover flange, else " +
             flange_names() +
             ", plate (a plain plate 10 mm wide, 4 mm thick) or none. Flange dimensions are "
             "nominal: check them against the mating flange's drawing")
      ->expected(0, 1)
      ->type_name("[NAME]");
}

Status resolve_flange(const FlangeOptionText& text, const HornRun& run, ShellOptions* options,
                      std::string* note) {
  // All three results are cleared first, so nothing from an earlier use remains, and an error
  // leaves no flange set.
  note->clear();
  options->flange = false;
  options->standard = nullptr;
  if (!text.given || text.name == "none") return Status();
  if (text.name == "plate") {
    options->flange = true;
    return Status();
  }
  const int wr = guide_number(run);
  if (text.name.empty()) {
    options->standard = standard_flange(wr);
    if (options->standard == nullptr) {
      options->flange = true;
      *note =
          "no standard flange is known for guide " + run.guide_label + ": a plain plate instead";
    }
    return Status();
  }
  const Flange* f = find_flange(text.name);
  if (f == nullptr) {
    return Status::Usage("--flange " + text.name +
                         ": give a flange's name (zolv model --help lists them), plate or none");
  }
  // A named flange has to fit the guide. With no name the flange is looked up from the guide
  // itself, so only this path needs the test.
  if (!f->fits(wr)) {
    return Status::Usage("--flange " + text.name + ": a flange for WR" +
                         std::to_string(f->guides[0]) + ", not for guide " + run.guide_label);
  }
  options->standard = f;
  return Status();
}

}  // namespace zolv
