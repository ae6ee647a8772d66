/*
 * Declares the shared horn options and turns their texts into numbers, with the small readers that
 * other commands use for their own options. CLI11 only fills strings; read_horn_options later
 * converts them into HornOptions, and read_horn_run passes those to resolve_horn for the checked
 * run. An empty string stands for an option that was not given, so absence survives up to the
 * conversion. Every reader reports bad text as a usage error that quotes the option and what was
 * typed.
 */
#include "cli/horn_options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "base/number_reader.h"
#include "base/shortest_text.h"

namespace zolv {
namespace {

// An option given as a number: empty stays absent.
Status read_given(const std::string& option, const std::string& text,
                  std::optional<double>* value) {
  // Returning before the read leaves the optional without a value; read_number would refuse the
  // empty text as an error.
  if (text.empty()) return Status();
  float v = 0;
  ZOLV_RETURN_IF_ERROR(read_number(option, text, &v));
  *value = v;
  return Status();
}

// --guide-size A,B: the count and the sizes are checked with the run.
Status read_guide_size(const std::string& text, std::vector<double>* sizes) {
  // An empty text has no items, so sizes stays empty when the option was not given.
  for (const std::string& item : comma_items(text)) {
    const std::optional<float> v = read_option_number(item);
    if (!v) {
      return Status::Usage("--guide-size " + text + ": give the inner width and height, A,B in cm");
    }
    sizes->push_back(*v);
  }
  return Status();
}

}  // namespace

std::vector<std::string> comma_items(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // At the last item comma is npos, and the oversized count makes substr take the rest of the
    // text. "4,,2" gives "4", "" and "2"; a trailing comma gives a final empty item.
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

std::optional<float> read_option_number(const std::string& text) {
  float v = 0;
  // The text must equal its own first item, so anything after the number makes the whole text
  // unreadable instead of being dropped.
  if (first_item(text) != text || parse_real(text, &v) != AnswerKind::kNumber) return std::nullopt;
  return v;
}

// low must be 0 or more. An empty text makes stol throw and leaves used at 0, equal to the text's
// size, so only the starting n of -1, below low, gets it refused.
Status read_count(const std::string& option, const std::string& text, int low, int high,
                  int* value) {
  std::size_t used = 0;
  long n = -1;
  try {
    n = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // used counts the characters stol took: "12x" gives 2 against a size of 3 and is refused. The
  // range test also makes the later cast to int lossless.
  if (used != text.size() || n < low || n > high) {
    return Status::Usage(option + " " + text + ": give a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high));
  }
  *value = static_cast<int>(n);
  return Status();
}

Status read_number(const std::string& option, const std::string& text, float* value) {
  const std::optional<float> v = read_option_number(text);
  if (v) {
    *value = *v;
    return Status();
  }
  if (text.empty()) return Status::Usage(option + ": the value is empty; give a number");
  // Told apart only to say why: what the wider reading takes is a number, but
  // not one a float holds.
  char* end = nullptr;
  // strtod skips leading white space, so the test of the first character below keeps such a text
  // from counting as a whole number. text[0] exists because the empty text has returned already.
  const double wide = std::strtod(text.c_str(), &end);
  const bool whole =
      end == text.c_str() + text.size() && !std::isspace(static_cast<unsigned char>(text[0]));
  // strtod takes "inf" and "nan" as words and gives infinity for 1e999, which overflows a double;
  // all three end here.
  if (whole && !std::isfinite(wide)) {
    return Status::Usage(option + " " + text + ": give a finite number");
  }
  // A value such as 1e39 is finite as a double but above the float limit of about 3.4e38.
  if (whole && std::fabs(wide) > std::numeric_limits<float>::max()) {
    return Status::Usage(option + " " + text + ": too large a number (at most " +
                         shortest_text(std::numeric_limits<float>::max()) + " in size)");
  }
  return Status::Usage(option + " " + text + ": not a number");
}

Status read_choice(const std::string& option, const std::string& text,
                   std::initializer_list<const char*> choices) {
  std::string listed;
  std::size_t n = 0;
  for (const char* choice : choices) {
    if (text == choice) return Status();
    ++n;
    // The separator goes before each choice and depends on its place: stl, scad and step have n at
    // 1, 2 and 3 and are listed as "stl, scad or step".
    listed += std::string(n == 1 ? "" : n == choices.size() ? " or " : ", ") + choice;
  }
  return Status::Usage(option + " " + text + ": give " + listed);
}

// CLI11 keeps references to these strings and writes to them while parsing, so texts must outlive
// the parse.
void add_horn_options(CLI::App& cmd, HornOptionTexts* texts) {
  cmd.add_option("--taper", texts->taper, "wanted edge taper, dB (above 0)")->type_name("NUMBER");
  cmd.add_option("--h-angle", texts->h_angle,
                 "H-plane angle of that taper, degrees (0 to 90, both excluded)")
      ->type_name("NUMBER");
  cmd.add_option("--e-angle", texts->e_angle,
                 "E-plane angle of that taper, degrees (0 to 90, both excluded)")
      ->type_name("NUMBER");
  cmd.add_option("--freq", texts->freq, "frequency, GHz (above 0)")->type_name("NUMBER");
  cmd.add_option("--gain", texts->gain,
                 "instead of a taper and angles: the optimum-gain horn of this gain, dBi (with "
                 "--freq and the guide)")
      ->type_name("NUMBER");
  cmd.add_option("--guide", texts->guide,
                 "input guide by its EIA name, WR2300 down to WR10 (WR90 or WR-90)")
      ->type_name("NAME");
  cmd.add_option("--guide-size", texts->guide_size,
                 "input guide by its inner width and height, cm (height not above width)")
      ->type_name("A,B");
}

Status read_horn_options(const HornOptionTexts& texts, HornOptions* options) {
  options->names = {"--taper",      "--h-angle",      "--e-angle",
                    "--freq",       "--gain",         "--guide",
                    "--guide-size", "--guide-length", "--guide NAME or --guide-size A,B"};
  ZOLV_RETURN_IF_ERROR(read_given("--taper", texts.taper, &options->taper));
  ZOLV_RETURN_IF_ERROR(read_given("--h-angle", texts.h_angle, &options->h_angle));
  ZOLV_RETURN_IF_ERROR(read_given("--e-angle", texts.e_angle, &options->e_angle));
  ZOLV_RETURN_IF_ERROR(read_given("--freq", texts.freq, &options->freq));
  ZOLV_RETURN_IF_ERROR(read_given("--gain", texts.gain, &options->gain));
  // The guide name is passed on as typed; no reader here looks it up.
  options->guide = texts.guide;
  return read_guide_size(texts.guide_size, &options->guide_size);
}

// The options are gathered in a local first, so a text that cannot be read returns before run is
// touched.
Status read_horn_run(const HornOptionTexts& texts, HornRun* run) {
  HornOptions options;
  ZOLV_RETURN_IF_ERROR(read_horn_options(texts, &options));
  return resolve_horn(options, run);
}

}  // namespace zolv
