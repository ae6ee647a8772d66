// The merged result of a sweep's collect step (`zolv sweep --collect`) as a
// table, CSV or JSON; the files it reads are sweep/case_files'.
#ifndef ZOLV_REPORT_SWEEP_FILES_H_
#define ZOLV_REPORT_SWEEP_FILES_H_

#include <string>

#include "sweep/sweep_outcome.h"

namespace zolv {

// One row a finished case, then the failed and the missing ones by name.
std::string sweep_table(const SweepOutcome& outcome);
// One row a case, its state in a column; a failed case's reason in the last.
std::string sweep_csv(const SweepOutcome& outcome);
std::string sweep_json(const SweepOutcome& outcome);

}  // namespace zolv

#endif  // ZOLV_REPORT_SWEEP_FILES_H_
