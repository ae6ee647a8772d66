// Timings of the interpolation routine, of one horn design and of a whole
// long run in-process. Inputs cycle through fixed lists so that no call can
// be folded away or answered from a cache.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "base/env.h"
#include "design/design_setup.h"
#include "design/horn_design.h"
#include "dialogue/run_files.h"
#include "dialogue/run_program.h"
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

// Output counted and dropped, as a fast disk or /dev/null would take it, so
// that the timing is the program's own work and not the growth of strings
// that keep 1.25 MB; the horn list is kept, since the run reads it back.
class CountingBuf : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
};

// The horn list stays in memory; the reports are only counted.
class CountingEnv : public MemoryEnv {
 public:
  std::size_t bytes = 0;

  Status CreateFile(const std::string&, std::unique_ptr<WritableFile>* file) override {
    *file = std::make_unique<Report>(&bytes);
    return Status();
  }

 private:
  class Report : public WritableFile {
   public:
    explicit Report(std::size_t* bytes) : bytes_(bytes) {}
    Status Append(std::string_view data) override {
      *bytes_ += data.size();
      return Status();
    }
    Status Flush() override { return Status(); }
    Status Close() override { return Status(); }

   private:
    std::size_t* bytes_;
  };
};

// The whole long run in-process, its output counted (CountingEnv above).
void BM_LongRun(benchmark::State& state) {
  const std::string answers = long_run_answers();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::istringstream in(answers);
    CountingBuf console;
    std::ostream out(&console);
    CountingEnv env;
    const Status status = run_program(in, out, env);
    if (!status.ok()) {
      state.SkipWithError(status.message().c_str());
      break;
    }
    bytes = console.bytes + env.bytes;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_LongRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zolv::bench
