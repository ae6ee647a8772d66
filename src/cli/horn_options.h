// The horn options shared by every subcommand (--taper, --h-angle, --e-angle,
// --freq, --guide, --guide-size) and the reading of numeric option texts.
#ifndef ZOLV_CLI_HORN_OPTIONS_H_
#define ZOLV_CLI_HORN_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "design/horn_run.h"

namespace zolv {

// Adds the horn options to a subcommand; a text that is not one number is a
// usage error naming the option.
void add_horn_options(CLI::App& cmd, HornOptions* options);

// A CLI11 option callback's number check: the float the dialogue would read
// from `text`, which must be one number and nothing else.
std::optional<float> read_option_number(const std::string& text);

// A CLI11 check that reports "<option>: <text> is not a number".
CLI::Validator option_number_check();

}  // namespace zolv

#endif  // ZOLV_CLI_HORN_OPTIONS_H_
