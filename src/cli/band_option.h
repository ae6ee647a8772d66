// --band F1,F2[,N], read as `zolv band` and `zolv verify` take it.
#ifndef ZOLV_CLI_BAND_OPTION_H_
#define ZOLV_CLI_BAND_OPTION_H_

#include <string>

#include "analysis/band_sweep.h"
#include "base/status.h"

namespace zolv {

// `text` as N frequencies from F1 to F2 GHz (F2 not below F1, N from 2 to
// kMaxBandPoints, 9 when left out, 1 when F1 is F2); empty: default_band of
// `design_ghz`. A usage error otherwise.
Status read_band(const std::string& text, float design_ghz, BandSpan* span);

}  // namespace zolv

#endif  // ZOLV_CLI_BAND_OPTION_H_
