// The start-up dialogue: banner, edge taper, the two angles, the frequency
// and the input waveguide (a standard size from the menu, or a typed size
// checked against cut-off and shape). Values for which the design has no
// result (a taper or frequency of 0 or below, an angle without modified
// angle, a width of 0) are refused with a one-line message and asked again.
#ifndef ZOLV_DIALOGUE_START_DIALOGUE_H_
#define ZOLV_DIALOGUE_START_DIALOGUE_H_

#include "base/status.h"
#include "design/design_setup.h"
#include "dialogue/console.h"

namespace zolv {

Status ask_design_inputs(Console& console, DesignInputs* in);

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_START_DIALOGUE_H_
