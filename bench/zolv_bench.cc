// Timings of the interpolation routine, of one horn design and of a whole
// long run in-process. Inputs cycle through fixed lists so that no call can
// be folded away or answered from a cache.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/env.h"
#include "design/design_setup.h"
#include "design/horn_design.h"
#include "driver/run_files.h"
#include "driver/run_program.h"
#include "long_run.h"
#include "memory_env.h"
#include "tables/grids.h"
#include "tables/pattern_tables.h"
#include "tables/table_lookup.h"

namespace zolv::bench {
namespace {

// The row of s = 0.4 of the H-plane table: a main lobe, a null and side lobes.
constexpr int kPatternRow = 11;

const std::array<float, kPatternColumns>& pattern_row() {
  return h_plane_pattern()[kPatternRow - 1];
}

// Lookups on one 39-point row at 64 targets spread from `first` by `step`.
void run_row_lookups(benchmark::State& state, KeyOrder order, std::span<const float> keys,
                     std::span<const float> values, float first, float step) {
  std::array<float, 64> targets{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    targets[i] = first + step * static_cast<float>(i);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    std::optional<float> r = table_lookup(order, targets[i], keys, values);
    benchmark::DoNotOptimize(r);
    i = (i + 1) % targets.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// Forward: the amplitude at u, keys the ascending u grid.
void BM_TableLookupForward(benchmark::State& state) {
  run_row_lookups(state, KeyOrder::kAscending, design_u_grid(), pattern_row(), 0.05f, 0.059f);
}
BENCHMARK(BM_TableLookupForward);

// Inverse: u at which the row falls to an amplitude, keys the amplitudes
// (descending over the main lobe), as the design set-up looks up the edge.
void BM_TableLookupInverse(benchmark::State& state) {
  run_row_lookups(state, KeyOrder::kDescending, pattern_row(), design_u_grid(), 0.95f, -0.0135f);
}
BENCHMARK(BM_TableLookupInverse);

// The long run's inputs: 10 dB at 30 deg (H) and 20 deg (E), 10 GHz, WR90.
DesignSetup long_run_setup() {
  DesignInputs in;
  in.et = 10;
  in.thd = 30;
  in.ted = 20;
  in.f = 10;
  in.a = 2.286f;
  in.b = 1.016f;
  return prepare_design(in).value();
}

// One design_horn call, without output, for the ten S of the first series.
void BM_DesignHorn(benchmark::State& state) {
  const DesignSetup setup = long_run_setup();
  const std::optional<SecondPlaneCurve> curve = build_second_plane_curve(setup);
  const std::optional<FirstPlaneCurve> first = build_first_plane_curve(setup);
  if (!curve || !first) {
    state.SkipWithError("no aperture curve");
    return;
  }
  std::size_t i = 0;
  std::size_t solved = 0;
  for (auto _ : state) {
    std::optional<HornDesign> d = design_horn(setup, *curve, first->u[i], first->s[i]);
    benchmark::DoNotOptimize(d);
    solved += d ? 1 : 0;
    i = (i + 1) % first->s.size();
  }
  if (solved != static_cast<std::size_t>(state.iterations())) {
    state.SkipWithError("a design found no solution");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DesignHorn)->Unit(benchmark::kMicrosecond);

// The whole long run in-process: console to memory, files in a MemoryEnv.
void BM_LongRun(benchmark::State& state) {
  const std::string answers = long_run_answers();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::istringstream in(answers);
    std::ostringstream out;
    MemoryEnv env;
    const Status status = run_program(in, out, env);
    if (!status.ok()) {
      state.SkipWithError(status.message().c_str());
      break;
    }
    bytes = out.str().size() + env.contents(kDesignReportName).size() +
            env.contents(kAnalysisReportName).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_LongRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zolv::bench
