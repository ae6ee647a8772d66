// Layout of a design's output: the nine-line design block (console and
// design report), the failure line, and the question for a further S. Plane
// labels follow the plane order.
#ifndef ZOLV_DIALOGUE_DESIGN_RECORDS_H_
#define ZOLV_DIALOGUE_DESIGN_RECORDS_H_

#include "base/question.h"
#include "base/record.h"
#include "design/design_setup.h"
#include "design/horn_design.h"

namespace zolv {

Record design_block(Plane first, const HornDesign& design);

// / 4X "CANNOT FIND A SOLUTION FOR THE S=" F4.1 " HORN"
Record failure_line(float s1);

// / 5X "PHASE ERROR IN " A1 " PLANE S" A1 ": " and the prompt end.
Question phase_error_question(Plane first);

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_DESIGN_RECORDS_H_
