#include "cli/horn_options.h"

#include "base/number_reader.h"

namespace zolv {
namespace {

void add_number(CLI::App& cmd, const std::string& name, std::optional<double>* target,
                const std::string& help) {
  cmd.add_option_function<std::string>(
         name, [target](const std::string& text) { *target = *read_option_number(text); }, help)
      ->check(option_number_check())
      ->type_name("NUMBER");
}

}  // namespace

std::optional<float> read_option_number(const std::string& text) {
  float v = 0;
  if (first_item(text) != text || parse_real(text, &v) != AnswerKind::kNumber) return std::nullopt;
  return v;
}

CLI::Validator option_number_check() {
  return CLI::Validator(
      [](std::string& text) {
        return read_option_number(text) ? std::string() : text + " is not a number";
      },
      "");
}

void add_horn_options(CLI::App& cmd, HornOptions* options) {
  add_number(cmd, "--taper", &options->taper, "wanted edge taper, dB (above 0)");
  add_number(cmd, "--h-angle", &options->h_angle,
             "H-plane angle of that taper, degrees (0 to 90, both excluded)");
  add_number(cmd, "--e-angle", &options->e_angle,
             "E-plane angle of that taper, degrees (0 to 90, both excluded)");
  add_number(cmd, "--freq", &options->freq, "frequency, GHz (above 0)");
  add_number(cmd, "--gain", &options->gain,
             "instead of a taper and angles: the optimum-gain horn of this gain, dBi (with "
             "--freq and the guide)");
  cmd.add_option("--guide", options->guide,
                 "input guide by its EIA name, WR2300 down to WR10 (WR90 or WR-90)")
      ->type_name("NAME");
  cmd.add_option_function<std::vector<std::string>>(
         "--guide-size",
         [options](const std::vector<std::string>& texts) {
           options->guide_size.clear();
           for (const std::string& t : texts) options->guide_size.push_back(*read_option_number(t));
         },
         "input guide by its inner width and height, cm (height not above width)")
      ->delimiter(',')
      ->expected(1, 2)
      ->check(option_number_check())
      ->type_name("A,B");
}

}  // namespace zolv
