// The layouts of `zolv dish`: the dish's angles, then each feed's
// efficiencies, directivity, rim illumination and place, the chosen one
// marked and every other with its reasons, as a table, CSV or JSON; and the efficiency factors
// against the taper (or S) as an SVG plot.
#ifndef ZOLV_REPORT_DISH_LAYOUTS_H_
#define ZOLV_REPORT_DISH_LAYOUTS_H_

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "dish/dish_band.h"
#include "dish/dish_feed.h"

namespace zolv {

// Which rows the table lists: the chosen feed and the best horn of each
// taper (of a scan; every row otherwise), or all.
enum class DishRows { kCompact, kAll };

// The table, then what the reasons' codes mean, the tapers skipped, and the
// chosen horn: its sides and lengths, its place, its design's warnings and
// the command lines that make it.
std::string dish_table(const DishReport& r, DishRows rows = DishRows::kCompact);
// The arguments after `zolv model` that make the chosen horn, angles at full
// precision, --flange last; empty when the chosen feed is no designed horn.
std::vector<std::string> chosen_model_args(const DishReport& r);

// A feed's figures from another pattern of the chosen horn (a simulated
// one), and what the CSV calls that pattern.
struct LabelledResult {
  std::string label;
  DishResult result;
};

// With `full_wave`, a column "pattern" ("predicted" on the designs' rows),
// and a row of the chosen horn for each result given.
std::string dish_csv(const DishReport& r, std::span<const LabelledResult> full_wave = {});
std::string dish_json(const DishReport& r);
// The chosen feed's figures in the dish, predicted and from each of
// `others`, one line a figure; the report has a chosen feed.
std::string dish_comparison_table(const DishReport& r, std::span<const LabelledResult> others);
// dish_json's document, and a feed's figures in it.
nlohmann::ordered_json dish_document(const DishReport& r);
void put_result(const DishResult& res, const DishGeometry& g, nlohmann::ordered_json* out);
// Each factor against the taper, the best candidate of each taper (a scan),
// or against S; the chosen feed marked. Empty curves when no row has a number.
std::string dish_svg(const DishReport& r);

// The chosen horn as built across a band (see dish_band): the dish and the
// horn, then each frequency's figures, as a table, CSV, JSON or an SVG chart
// of the efficiencies, the directivity and the rim illumination against
// frequency. The warnings: the frequencies where the input guide is below
// cut-off or overmoded.
std::string dish_band_table(const DishReport& r, const DishBand& b);
std::string dish_band_csv(const DishReport& r, const DishBand& b);
std::string dish_band_json(const DishReport& r, const DishBand& b);
std::string dish_band_svg(const DishReport& r, const DishBand& b);
std::vector<std::string> dish_band_warnings(const DishReport& r, const DishBand& b);

}  // namespace zolv

#endif  // ZOLV_REPORT_DISH_LAYOUTS_H_
