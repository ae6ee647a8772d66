/*
 * Writes a verified dish as table, CSV or JSON by adding two simulated results to the dish's own
 * layouts: one with the feed's place sought for the simulated pattern, one with the feed where the
 * prediction puts it. The table and the CSV copy the chosen row, so a feed must have been chosen.
 */
#include "report/dish_verify_layouts.h"

#include <vector>

#include "base/text.h"
#include "report/dish_layouts.h"
#include "report/json_writer.h"
#include "report/verify_layouts.h"

namespace zolv {
namespace {

// The order is fixed, sought place first, and becomes the order of the table's columns and of the
// CSV's last rows.
std::vector<LabelledResult> results(const DishVerify& v, const char* sought, const char* fixed) {
  return {{sought, v.simulated}, {fixed, v.simulated_at_place}};
}

}  // namespace

std::string dish_verify_table(const DishReport& r, const DishVerify& v, bool all_rows) {
  std::string out = dish_table(r, all_rows ? DishRows::kAll : DishRows::kCompact) + "\n";
  out += "The chosen feed in the dish, its predicted pattern beside the openEMS one:\n";
  const std::vector<LabelledResult> others = results(v, "openEMS", "openEMS, fixed");
  out += dish_comparison_table(r, others);
  const std::optional<float> place = r.rows[*r.chosen].result.feed_distance_cm;
  out +=
      "openEMS: the simulated pattern, the feed's place sought for it; openEMS, fixed: the\n"
      "feed where the prediction places it" +
      (place ? " (" + decimals_text(*place, 2) + " cm)" : std::string()) +
      ". The simulated cuts reach 90 deg, the\n"
      "power over the sphere is the run's own.\n\n";
  return out + check_table(v.check);
}

std::string dish_verify_csv(const DishReport& r, const DishVerify& v) {
  return dish_csv(r, results(v, "openems", "openems_fixed"));
}

std::string dish_verify_json(const DishReport& r, const DishVerify& v) {
  nlohmann::ordered_json doc = dish_document(r);
  nlohmann::ordered_json full_wave;
  // The pairs hold pointers into v, so the results are not copied to be walked.
  for (const auto& [key, result] :
       {std::pair{"simulated", &v.simulated},
        std::pair{"simulated_at_predicted_place", &v.simulated_at_place}}) {
    nlohmann::ordered_json d;
    put_result(*result, r.geometry, &d);
    // The ordered document keeps its keys as inserted: the two results, then the check.
    full_wave[key] = d;
  }
  full_wave["check"] = check_document(v.check);
  doc["full_wave"] = full_wave;
  return json_text(doc);
}

}  // namespace zolv
