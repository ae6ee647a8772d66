// The answers of the long run timed in-process by the benchmarks and as a
// whole process by session.sh; both build the same bytes.
#ifndef ZOLV_BENCH_LONG_RUN_H_
#define ZOLV_BENCH_LONG_RUN_H_

#include <string>

namespace zolv::bench {

inline constexpr int kFurtherDesigns = 1000;
inline constexpr int kAnalyses = 100;
inline constexpr int kAnglePairs = 10;

// 10 dB at 30 deg (H) and 20 deg (E), 10 GHz, WR90; the first series; 1,000
// further S from 0.05 to 1.2; 100 analyses of 10 angle pairs each; then N.
std::string long_run_answers();

}  // namespace zolv::bench

#endif  // ZOLV_BENCH_LONG_RUN_H_
