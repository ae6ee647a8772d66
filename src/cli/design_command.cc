#include "cli/design_command.h"

#include <memory>
#include <string>
#include <vector>

#include "analysis/design_result.h"
#include "base/shortest_text.h"
#include "cli/horn_options.h"
#include "report/design_layouts.h"
#include "report/design_notes.h"

namespace zolv {
namespace {

struct DesignOptions {
  HornOptions horn;
  std::vector<std::string> s_texts;
  std::vector<std::string> at_texts;
  std::string format = "table";
  std::string output;
};

Status read_s_values(const std::vector<std::string>& texts, std::vector<float>* values) {
  for (const std::string& t : texts) {
    const std::optional<float> s = read_option_number(t);
    if (!s) return Status::Error("--s " + t + ": not a number");  // caught by the option check
    if (!(*s > 0)) return Status::Error("--s " + t + ": S must be above 0");
    values->push_back(*s);
  }
  return Status();
}

Status read_pairs(const std::vector<std::string>& texts, std::vector<AnglePair>* pairs) {
  for (const std::string& t : texts) {
    const std::size_t comma = t.find(',');
    const std::optional<float> e =
        comma == std::string::npos ? std::nullopt : read_option_number(t.substr(0, comma));
    const std::optional<float> h =
        comma == std::string::npos ? std::nullopt : read_option_number(t.substr(comma + 1));
    if (!e || !h) {
      return Status::Error("--at " + t + ": give an E-plane and an H-plane angle, E,H in degrees");
    }
    for (float deg : {*e, *h}) {
      if (!(deg >= 0 && deg < 90)) {
        return Status::Error("--at " + t + ": the angles must lie from 0 up to 90 degrees, 90 " +
                             "excluded");
      }
    }
    pairs->push_back({*e, *h});
  }
  return Status();
}

void run_design(const DesignOptions& o, CommandContext& context) {
  HornRun run;
  std::vector<float> s_values;
  std::vector<AnglePair> pairs;
  Status usage = resolve_horn(o.horn, &run);
  if (usage.ok()) usage = read_s_values(o.s_texts, &s_values);
  if (usage.ok()) usage = read_pairs(o.at_texts, &pairs);
  if (!usage.ok()) {
    report_failure(context, kExitUsage, usage);
    return;
  }
  const DesignReport report = compute_designs(run, s_values, pairs);
  for (const std::string& w : design_warnings(report)) report_warning(context, w);
  const std::string text = o.format == "json"  ? design_json(report)
                           : o.format == "csv" ? design_csv(report)
                                               : design_table(report);
  write_result(context, o.output, text);
}

}  // namespace

void add_design_command(CLI::App& app, CommandContext& context) {
  auto options = std::make_shared<DesignOptions>();
  CLI::App* cmd = app.add_subcommand(
      "design",
      "Designs the horns of a run: the first series S = 0.1 ... 1.0, or the S values of --s.");
  add_horn_options(*cmd, &options->horn);
  cmd->add_option("--s", options->s_texts,
                  "first-plane S values to design instead of the first series (comma-separated)")
      ->delimiter(',')
      ->check(option_number_check())
      ->type_name("S,...");
  cmd->add_option("--at", options->at_texts,
                  "analyse each design at E-plane angle E and H-plane angle H, degrees "
                  "(repeatable)")
      ->type_name("E,H");
  cmd->add_option("--format", options->format, "json, csv or table (default table)")
      ->check(CLI::IsMember({"json", "csv", "table"}))
      ->type_name("FORMAT");
  add_output_option(*cmd, &options->output);
  cmd->callback([options, &context] { run_design(*options, context); });
}

}  // namespace zolv
