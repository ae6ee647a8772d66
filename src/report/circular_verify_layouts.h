// Layouts of the full-wave check of a horn of revolution: the table of the
// predicted and simulated figures with the verdict lines, and its JSON.
#ifndef ZOLV_REPORT_CIRCULAR_VERIFY_LAYOUTS_H_
#define ZOLV_REPORT_CIRCULAR_VERIFY_LAYOUTS_H_

#include <string>

#include "analysis/circular_design.h"
#include "verify/circular_check.h"
#include "verify/horn_model.h"

namespace zolv {

// The short honest line on what the numbers mean.
std::string circular_check_caveat(const CircularCheckSetting& setting);

std::string circular_check_table(const CircularCheckSetting& setting, const CircularCheck& check);

// Reals as every JSON of the commands writes them; the flags by their codes.
std::string circular_check_json(const CircularCheckSetting& setting, const CircularCheck& check);

}  // namespace zolv

#endif  // ZOLV_REPORT_CIRCULAR_VERIFY_LAYOUTS_H_
