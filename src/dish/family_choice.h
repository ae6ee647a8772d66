// Feed families compared in one dish: for each family asked, its horns for
// the dish's edge angle (the taper given, or each of the scan's), each in the
// dish, and the family's best by aperture efficiency; the family whose best
// is highest is the feed chosen. A horn of revolution is designed exactly for
// the taper at the edge angle (analysis/circular_design.h) and enters the
// dish through its cuts as a pyramidal horn does; the pyramidal family is
// `zolv dish`'s own choice over its designs.
#ifndef ZOLV_DISH_FAMILY_CHOICE_H_
#define ZOLV_DISH_FAMILY_CHOICE_H_

#include <optional>
#include <string>
#include <vector>

#include "analysis/circular_design.h"
#include "dish/dish_feed.h"

namespace zolv {

struct FamilyRow {
  float taper_db = 0;
  std::optional<CircularDesign> design;
  std::string unsolved;  // no design: why
  DishResult result;
};

struct FamilyBest {
  HornFamily family = HornFamily::kPyramidal;
  std::string guide;            // its label
  std::vector<FamilyRow> rows;  // a horn of revolution's designs
  // The best: its taper, aperture (diameter, or A x B) and result.
  std::optional<float> taper_db;
  std::optional<std::size_t> best_row;  // in rows (a horn of revolution)
  std::string aperture;
  std::optional<DishResult> result;
  std::string why_none;  // no best: why
};

struct FamilyInputs {
  float freq_ghz = 0;
  std::optional<float> taper_db;  // none: the scan
  std::string rectangular_guide;  // the pyramidal family's (a name)
  double circular_diameter_cm = 0;
  std::string circular_label;
};

struct FamilyComparison {
  Reflector reflector;
  DishGeometry geometry;
  FamilyInputs inputs;
  std::vector<FamilyBest> families;
  std::optional<std::size_t> chosen;  // in families
  std::vector<std::string> warnings;
};

// A designed horn of revolution in the dish at wavelength wl: its cuts at
// the dish's step, the search for its place spanning its apex (or its place
// fixed_cm when given: the built feed across a band), its aperture shadowing
// a prime-focus dish.
DishResult circular_dish_result(const CircularDesign& d, double wl_cm, const DishGeometry& g,
                                const Reflector& r, std::optional<float> fixed_cm = std::nullopt);

// The families of `families` in the comparison's dish (reflector and
// geometry filled). A pyramidal family's failure to design at all is its
// why_none, not the comparison's.
Status compare_families(const std::vector<HornFamily>& families, const FamilyInputs& inputs,
                        FamilyComparison* comparison);

// The chosen horn of revolution as built, at each frequency, with the feed
// where the design frequency put it. A usage error when the choice is the
// pyramidal horn (its band is `zolv dish --band`'s).
struct FamilyBandPoint {
  float freq_ghz = 0;
  DishResult result;
};
Status family_band(const FamilyComparison& c, const std::vector<float>& freqs_ghz,
                   std::vector<FamilyBandPoint>* points);

}  // namespace zolv

#endif  // ZOLV_DISH_FAMILY_CHOICE_H_
