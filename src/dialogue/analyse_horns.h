// The analysis dialogue: the user names a horn of this run by its S in the
// first plane; its phase centres are reported once, then the edge taper and
// spillover at pairs of further angles until the user answers N. Everything
// goes to the console and to the analysis report.
#ifndef ZOLV_DIALOGUE_ANALYSE_HORNS_H_
#define ZOLV_DIALOGUE_ANALYSE_HORNS_H_

#include <cstdint>

#include "base/status.h"
#include "design/design_setup.h"
#include "dialogue/console.h"
#include "dialogue/run_files.h"

namespace zolv {

// `nhorn` bounds the number of horn-list lines searched.
Status analyse_horns(const DesignSetup& setup, std::int32_t nhorn, Console& console,
                     RunFiles& files);

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_ANALYSE_HORNS_H_
