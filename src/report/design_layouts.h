// The three layouts of `zolv design`: one JSON document, CSV with one header
// row and a row per design, and an aligned table for a person. Keys and
// column names carry their units.
#ifndef ZOLV_REPORT_DESIGN_LAYOUTS_H_
#define ZOLV_REPORT_DESIGN_LAYOUTS_H_

#include <string>

#include "analysis/design_result.h"

namespace zolv {

// Every real is the shortest decimal that reads back as the same float;
// a value that does not exist is null.
std::string design_json(const DesignReport& report);

// Reals as in JSON; a value that does not exist is an empty field.
std::string design_csv(const DesignReport& report);

// Fixed decimals as the reports print them; "-" where a value does not exist.
std::string design_table(const DesignReport& report);

}  // namespace zolv

#endif  // ZOLV_REPORT_DESIGN_LAYOUTS_H_
