// What a full-wave run may ask of the machine, checked before the model is
// built: the engine's memory grows with the cell count, and a model whose
// cells or run time lie beyond any horn check is refused outright.
#ifndef ZOLV_VERIFY_MODEL_LIMITS_H_
#define ZOLV_VERIFY_MODEL_LIMITS_H_

#include <cstdint>

#include "base/status.h"

namespace zolv {

inline constexpr double kMaxCells = 1e9;
inline constexpr double kMaxEngineSeconds = 24 * 3600.0;

// The engine's peak resident memory for a model of `cells`, bytes. Measured
// (peak RSS) 0.31 GB for the 1.82 M cells of the S = 0.2 horn of the WR90
// example at lambda/30, half model, and 1.43 GB for the 9.66 M of its
// S = 0.5 horn: 50 MB and 145 bytes a cell.
double engine_memory_bytes(double cells);

// Ok, or why a model of `cells` cannot run: more cells than kMaxCells, or
// more memory than the `available` bytes.
Status check_model_cells(double cells, std::uint64_t available);

// Ok, or why a run estimated at `seconds` of engine time on `threads` is
// refused.
Status check_engine_time(double seconds, int threads);

}  // namespace zolv

#endif  // ZOLV_VERIFY_MODEL_LIMITS_H_
