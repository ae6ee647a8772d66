#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "cli/nearest_name.h"

namespace zolv {
namespace {

TEST(NearestName, OneSlipAwayOrTheOnlyContinuation) {
  const std::vector<std::string> options = {"--help",
                                            "-h",
                                            "--taper",
                                            "--h-angle",
                                            "--e-angle",
                                            "--freq",
                                            "--guide",
                                            "--guide-size",
                                            "--format",
                                            "--end-criterion",
                                            "--cells-per-wavelength",
                                            "--output",
                                            "-o"};
  const std::vector<std::string> commands = {"design", "pattern", "drawing", "model", "verify"};
  const struct {
    const char* typed;
    const std::vector<std::string>* names;
    const char* nearest;  // "" for none
  } cases[] = {
      {"--tapper", &options, "--taper"},   // a letter more
      {"--frq", &options, "--freq"},       // a letter less
      {"--fromat", &options, "--format"},  // two letters swapped
      {"--guidesize", &options, "--guide-size"},
      {"-taper", &options, "--taper"},  // one dash short
      {"--cells", &options, "--cells-per-wavelength"},
      {"--guide-s", &options, "--guide-size"},  // before --guide, two letters off
      {"--guid", &options, "--guide"},          // both --guide and --guide-size go on from it
      {"--h", &options, "-h"},                  // the same letter, though --h-angle goes on
      {"--e", &options, ""},                    // --e-angle and --end-criterion go on
      {"-x", &options, ""},                     // one letter: no slip allowed
      {"--bogus", &options, ""},
      {"---", &options, ""},
      {"desing", &commands, "design"},
      {"modle", &commands, "model"},
      {"draw", &commands, "drawing"},
      {"frobnicate", &commands, ""},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> nearest = nearest_name(c.typed, *c.names);
    EXPECT_EQ(nearest.value_or(""), c.nearest) << c.typed;
  }
}

}  // namespace
}  // namespace zolv
