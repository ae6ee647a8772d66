#include "report/sweep_files.h"

#include <cmath>
#include <cstdio>

#include "base/shortest_text.h"
#include "base/text.h"
#include "report/json_reader.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

// The arguments a case's result was run with, as the sweep stores it.
constexpr const char* kArgumentsKey = "sweep_arguments";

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
  const Json* at = &j;
  std::string name;
  for (const char* k : keys) {
    name += name.empty() ? k : std::string(".") + k;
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

std::string sweep_cell(float v, int decimals) {
  return std::isfinite(v) ? decimals_text(v, decimals) : "-";
}

std::string csv_real(float v) { return std::isfinite(v) ? shortest_text(v) : ""; }

const char* state_word(CaseState s) {
  return s == CaseState::kDone ? "done" : s == CaseState::kFailed ? "failed" : "missing";
}

std::string csv_quoted(const std::string& text) {
  std::string q = "\"";
  for (char ch : text) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return q + "\"";
}

}  // namespace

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
  return check_sweep_plan(file, *plan);
}

Status stamp_case_result(const std::string& path, std::string_view result,
                         const std::vector<std::string>& args, std::string* stamped) {
  Json j;
  ZOLV_RETURN_IF_ERROR(parse_json(path, result, &j));
  if (!j.is_object()) return Status::Error(path + ": not a result of zolv verify");
  j[kArgumentsKey] = args;
  *stamped = json_text(j);
  return Status();
}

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
  if (!j.contains(kArgumentsKey) || j[kArgumentsKey] != Json(args)) {
    return Status::Error(path + " is not the result of the case's arguments in the plan; " +
                         "--run runs it again");
  }
  return Status();
}

std::string sweep_table(const SweepOutcome& o) {
  std::string text =
      "case                   H deg  pred dB   sim dB   E deg  pred dB   sim dB   D dBi  "
      "gain dB  S11 dB   run s\n";
  for (const CaseOutcome& c : o.cases) {
    if (c.state != CaseState::kDone) continue;
    const CaseFigures& f = c.figures;
    char row[256];
    std::snprintf(row, sizeof row, "%-20s %7s %8s %8s %7s %8s %8s %7s %8s %7s %7s\n",
                  c.name.c_str(), sweep_cell(f.h_design_deg, 1).c_str(),
                  sweep_cell(f.h_predicted_db, 2).c_str(), sweep_cell(f.h_simulated_db, 2).c_str(),
                  sweep_cell(f.e_design_deg, 1).c_str(), sweep_cell(f.e_predicted_db, 2).c_str(),
                  sweep_cell(f.e_simulated_db, 2).c_str(), sweep_cell(f.directivity_dbi, 2).c_str(),
                  sweep_cell(f.predicted_gain_db, 2).c_str(), sweep_cell(f.s11_db, 1).c_str(),
                  sweep_cell(f.run_seconds, 0).c_str());
    text += row;
  }
  text += std::to_string(o.count(CaseState::kDone)) + " of " + std::to_string(o.cases.size()) +
          " cases done\n";
  for (const CaseOutcome& c : o.cases) {
    if (c.state == CaseState::kFailed) text += "failed: " + c.name + ": " + c.failure + "\n";
  }
  for (const CaseOutcome& c : o.cases) {
    if (c.state == CaseState::kMissing) text += "missing: " + c.name + "\n";
  }
  return text;
}

std::string sweep_csv(const SweepOutcome& o) {
  std::string text =
      "case,state,h_design_deg,h_predicted_db,h_simulated_db,e_design_deg,e_predicted_db,"
      "e_simulated_db,directivity_dbi,predicted_gain_db,s11_db,run_seconds,failure\n";
  for (const CaseOutcome& c : o.cases) {
    const CaseFigures& f = c.figures;
    text += csv_quoted(c.name) + "," + state_word(c.state);
    if (c.state == CaseState::kDone) {
      for (float v :
           {f.h_design_deg, f.h_predicted_db, f.h_simulated_db, f.e_design_deg, f.e_predicted_db,
            f.e_simulated_db, f.directivity_dbi, f.predicted_gain_db, f.s11_db, f.run_seconds}) {
        text += "," + csv_real(v);
      }
      text += ",\n";
    } else {
      text += ",,,,,,,,,,," + (c.failure.empty() ? std::string() : csv_quoted(c.failure)) + "\n";
    }
  }
  return text;
}

std::string sweep_json(const SweepOutcome& o) {
  Json cases = Json::array();
  Json failed = Json::array();
  Json missing = Json::array();
  for (const CaseOutcome& c : o.cases) {
    if (c.state == CaseState::kFailed) failed.push_back({{"name", c.name}, {"why", c.failure}});
    if (c.state == CaseState::kMissing) missing.push_back(c.name);
    if (c.state != CaseState::kDone) continue;
    const CaseFigures& f = c.figures;
    const auto plane = [](float deg, float predicted, float simulated) {
      return Json{{"design_angle_deg", json_real(deg)},
                  {"predicted_level_db", json_real(predicted)},
                  {"simulated_level_db", json_real(simulated)}};
    };
    cases.push_back({{"name", c.name},
                     {"h_plane", plane(f.h_design_deg, f.h_predicted_db, f.h_simulated_db)},
                     {"e_plane", plane(f.e_design_deg, f.e_predicted_db, f.e_simulated_db)},
                     {"directivity_dbi", json_real(f.directivity_dbi)},
                     {"predicted_gain_db", json_real(f.predicted_gain_db)},
                     {"s11_db", json_real(f.s11_db)},
                     {"run_seconds", json_real(f.run_seconds)}});
  }
  Json j;
  j["cases"] = cases;
  j["failed"] = failed;
  j["missing"] = missing;
  return json_text(j);
}

}  // namespace zolv
