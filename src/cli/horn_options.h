// The horn options shared by every subcommand (--taper, --h-angle, --e-angle,
// --freq, --guide, --guide-size) and the reading of option texts.
#ifndef ZOLV_CLI_HORN_OPTIONS_H_
#define ZOLV_CLI_HORN_OPTIONS_H_

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "design/horn_run.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zolv {

// The horn options as typed; empty when not given.
struct HornOptionTexts {
  std::string taper, h_angle, e_angle, freq, gain, guide, guide_size;
};

// Adds the horn options to a subcommand.
void add_horn_options(CLI::App& cmd, HornOptionTexts* texts);

// The typed options as numbers, unchecked but for being one number each.
Status read_horn_options(const HornOptionTexts& texts, HornOptions* options);

// The checked run of the typed options. A text that is not one number, or a
// value out of range, is a usage error naming the option and the text.
Status read_horn_run(const HornOptionTexts& texts, HornRun* run);

// The items of a comma-separated list: none for "", two empty ones for ",".
std::vector<std::string> comma_items(const std::string& text);

// The float the dialogue would read from `text`, which must be one number and
// nothing else.
std::optional<float> read_option_number(const std::string& text);

// `text` of `option` as one number; "OPTION TEXT: not a number" otherwise.
Status read_number(const std::string& option, const std::string& text, float* value);

// `text` of `option` as a whole number from `low` to `high`; "OPTION TEXT:
// give a whole number from LOW to HIGH" otherwise.
Status read_count(const std::string& option, const std::string& text, int low, int high,
                  int* value);

// `text` of `option` as one of `choices`; "OPTION TEXT: give A, B or C"
// otherwise.
Status read_choice(const std::string& option, const std::string& text,
                   std::initializer_list<const char*> choices);

}  // namespace zolv

#endif  // ZOLV_CLI_HORN_OPTIONS_H_
