/*
 * Reads a sweep's plan from JSON and ties each stored result to the arguments it was run with.
 * stamp_case_result puts the arguments into a result, and read_case_figures succeeds only when
 * that stamp equals the arguments the plan gives now, so figures from before an edit of the plan
 * are not taken for current ones. Messages name the file and, within a plan, the case.
 */
#include "sweep/case_files.h"

#include "base/json_reader.h"
#include "base/json_writer.h"

namespace zolv {
namespace {

// The arguments a case's result was run with, as the sweep stores it.
constexpr const char* kArgumentsKey = "sweep_arguments";

// Appends to `args`, so callers pass an empty list. A number becomes its JSON text, 10 giving "10"
// and 0.5 giving "0.5", so a plan may write it with or without quotes.
Status read_arguments(const std::string& where, const Json& j, std::vector<std::string>* args) {
  if (!j.is_array()) return Status::Error(where + ": give a list of arguments");
  for (const Json& a : j) {
    if (a.is_string()) {
      args->push_back(a.get<std::string>());
    } else if (a.is_number()) {
      args->push_back(a.dump());
    } else {
      return Status::Error(where + ": " + a.dump() + " is neither a string nor a number");
    }
  }
  return Status();
}

// Makes a misspelt key an error where it would otherwise be silently ignored. `j` must be an
// object already.
Status only_keys(const std::string& where, const Json& j, std::initializer_list<const char*> keys) {
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) {
      std::string message = where;
      message += ": unknown key \"";
      message += key;
      return Status::Error(message + "\"");
    }
  }
  return Status();
}

// A number of the result, NaN for its null.
Status result_figure(const std::string& path, const Json& j,
                     std::initializer_list<const char*> keys, float* value) {
  // Walks down one key at a time while `name` grows from "h_plane" to "h_plane.design_angle_deg",
  // so the message names the level at which the path broke off.
  const Json* at = &j;
  std::string name;
  for (const char* k : keys) {
    name += name.empty() ? k : std::string(".") + k;
    // Tested before the [] below, which must not be given a missing key on a const Json.
    if (!at->is_object() || !at->contains(k)) {
      std::string message = path;
      message += ": no \"";
      message += name;
      return Status::Error(message + "\" (not a result of zolv verify)");
    }
    at = &(*at)[k];
  }
  return json_float(path, name, *at, value);
}

}  // namespace

// `plan` is cleared once the top level has passed; a later error leaves it partly filled, so it
// counts only when the Status is ok.
Status read_sweep_plan(const std::string& file, std::string_view text, SweepPlan* plan) {
  Json j;
  ZOLV_RETURN_IF_ERROR(parse_json(file, text, &j));
  if (!j.is_object()) return Status::Error(file + ": give an object with \"cases\"");
  ZOLV_RETURN_IF_ERROR(only_keys(file, j, {"shared", "cases"}));
  *plan = SweepPlan();
  if (j.contains("shared")) {
    ZOLV_RETURN_IF_ERROR(read_arguments(file + ": \"shared\"", j["shared"], &plan->shared_args));
  }
  if (!j.contains("cases") || !j["cases"].is_array()) {
    return Status::Error(file + ": \"cases\": give a list of cases");
  }
  std::size_t k = 0;
  for (const Json& c : j["cases"]) {
    // Cases count from 1 in messages. Once the name is read it is added, as in "plan.json: case 2
    // (wide): no "args"".
    const std::string where = file + ": case " + std::to_string(++k);
    if (!c.is_object()) return Status::Error(where + ": give an object with \"name\" and \"args\"");
    ZOLV_RETURN_IF_ERROR(only_keys(where, c, {"name", "args"}));
    SweepCase sc;
    if (!c.contains("name") || !c["name"].is_string()) {
      return Status::Error(where + ": \"name\": give the case's name as a string");
    }
    sc.name = c["name"].get<std::string>();
    if (!c.contains("args")) return Status::Error(where + " (" + sc.name + "): no \"args\"");
    ZOLV_RETURN_IF_ERROR(
        read_arguments(where + " (" + sc.name + "): \"args\"", c["args"], &sc.args));
    plan->cases.push_back(std::move(sc));
  }
  // The plan is checked as a whole only after every case has been read.
  return check_sweep_plan(file, *plan);
}

Status load_sweep_plan(Env& env, const std::string& file, SweepPlan* plan) {
  std::string text;
  ZOLV_RETURN_IF_ERROR(env.ReadFile(file, &text));
  return read_sweep_plan(file, text, plan);
}

// `path` serves the messages only; the stamped text goes back to the caller to store. A stamp
// already in the result is replaced.
Status stamp_case_result(const std::string& path, std::string_view result,
                         const std::vector<std::string>& args, std::string* stamped) {
  Json j;
  ZOLV_RETURN_IF_ERROR(parse_json(path, result, &j));
  if (!j.is_object()) return Status::Error(path + ": not a result of zolv verify");
  j[kArgumentsKey] = args;
  *stamped = json_text(j);
  return Status();
}

// The figures are filled in before the stamp is compared, so `f` may be written even when an error
// comes back.
Status read_case_figures(const std::string& path, std::string_view text,
                         const std::vector<std::string>& args, CaseFigures* f) {
  Json j;
  ZOLV_RETURN_IF_ERROR(parse_json(path, text, &j));
  ZOLV_RETURN_IF_ERROR(result_figure(path, j, {"h_plane", "design_angle_deg"}, &f->h_design_deg));
  ZOLV_RETURN_IF_ERROR(
      result_figure(path, j, {"h_plane", "predicted_level_db"}, &f->h_predicted_db));
  ZOLV_RETURN_IF_ERROR(
      result_figure(path, j, {"h_plane", "simulated_level_db"}, &f->h_simulated_db));
  ZOLV_RETURN_IF_ERROR(result_figure(path, j, {"e_plane", "design_angle_deg"}, &f->e_design_deg));
  ZOLV_RETURN_IF_ERROR(
      result_figure(path, j, {"e_plane", "predicted_level_db"}, &f->e_predicted_db));
  ZOLV_RETURN_IF_ERROR(
      result_figure(path, j, {"e_plane", "simulated_level_db"}, &f->e_simulated_db));
  ZOLV_RETURN_IF_ERROR(result_figure(path, j, {"directivity_dbi"}, &f->directivity_dbi));
  ZOLV_RETURN_IF_ERROR(result_figure(path, j, {"predicted_gain_db"}, &f->predicted_gain_db));
  ZOLV_RETURN_IF_ERROR(result_figure(path, j, {"s11_db"}, &f->s11_db));
  ZOLV_RETURN_IF_ERROR(result_figure(path, j, {"model", "total_seconds"}, &f->run_seconds));
  // The lists must agree in order and spelling: "10" and "10.0" differ, and so do the same options
  // in another order. A result without a stamp is refused likewise.
  if (!j.contains(kArgumentsKey) || j[kArgumentsKey] != Json(args)) {
    return Status::Error(path + " is not the result of the case's arguments in the plan; " +
                         "--run runs it again");
  }
  return Status();
}

}  // namespace zolv
