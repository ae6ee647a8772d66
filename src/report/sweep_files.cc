/*
 * Writes one SweepOutcome as a table for reading, as CSV or as JSON, keeping the outcome's order
 * of cases in each. Figures are read only from finished cases; failed and missing ones appear by
 * name, with the reason where there is one. A finished case may still lack a figure, which is held
 * as a non-finite float and shown as "-" in the table, an empty CSV cell or a JSON null.
 */
#include "report/sweep_files.h"

#include <cmath>
#include <cstdio>

#include "base/shortest_text.h"
#include "base/text.h"
#include "report/json_writer.h"

namespace zolv {
namespace {

// A dash keeps the column filled, so a row with a missing figure still lines up.
std::string sweep_cell(float v, int decimals) {
  return std::isfinite(v) ? decimals_text(v, decimals) : "-";
}

// Unrounded, unlike the table: 12.7 s stays 12.7 here and reads 13 there.
std::string csv_real(float v) { return std::isfinite(v) ? shortest_text(v) : ""; }

const char* state_word(CaseState s) {
  return s == CaseState::kDone ? "done" : s == CaseState::kFailed ? "failed" : "missing";
}

// Doubles each quote inside the text, so a name or reason with commas, quotes or line ends stays
// one CSV field.
std::string csv_quoted(const std::string& text) {
  std::string q = "\"";
  for (char ch : text) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return q + "\"";
}

}  // namespace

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
      // The order has to follow the header's ten figure columns, since nothing else ties a value
      // to its name.
      for (float v :
           {f.h_design_deg, f.h_predicted_db, f.h_simulated_db, f.e_design_deg, f.e_predicted_db,
            f.e_simulated_db, f.directivity_dbi, f.predicted_gain_db, f.s11_db, f.run_seconds}) {
        text += "," + csv_real(v);
      }
      text += ",\n";
    } else {
      // Eleven commas pass over the ten figures and open the failure column, so the row has 13
      // fields like a finished one.
      text += ",,,,,,,,,,," + (c.failure.empty() ? std::string() : csv_quoted(c.failure)) + "\n";
    }
  }
  return text;
}

std::string sweep_json(const SweepOutcome& o) {
  // Started as arrays so that a list without entries is written as [] and not as null.
  Json cases = Json::array();
  Json failed = Json::array();
  Json missing = Json::array();
  for (const CaseOutcome& c : o.cases) {
    if (c.state == CaseState::kFailed) failed.push_back({{"name", c.name}, {"why", c.failure}});
    if (c.state == CaseState::kMissing) missing.push_back(c.name);
    // Failed and missing cases have gone to their own lists by now, so "cases" holds finished ones
    // only.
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
