// The run of the README's example family: 10 GHz in WR90, the taper and
// angles given (10 dB at 30 deg H, 20 deg E by default: E plane first), or
// any options with that frequency and guide. The resolution is expected to
// succeed. And the default example as the command line spells it.
#ifndef ZOLV_TESTS_WR90_RUN_H_
#define ZOLV_TESTS_WR90_RUN_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/horn_run.h"

namespace zolv {

inline HornRun wr90_run(HornOptions o) {
  o.freq = 10;
  o.guide = "WR90";
  HornRun run;
  EXPECT_TRUE(resolve_horn(o, &run).ok());
  return run;
}

inline HornRun wr90_run(double taper = 10, double h_angle = 30, double e_angle = 20) {
  HornOptions o;
  o.taper = taper;
  o.h_angle = h_angle;
  o.e_angle = e_angle;
  return wr90_run(o);
}

// `args` with `more` after them.
inline std::vector<std::string> with(std::vector<std::string> args,
                                     const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The default example on the command line, `more` after it:
// --taper 10 --h-angle 30 --e-angle 20 --freq 10 --guide WR90.
inline std::vector<std::string> wr90_options(const std::vector<std::string>& more = {}) {
  return with(
      {"--taper", "10", "--h-angle", "30", "--e-angle", "20", "--freq", "10", "--guide", "WR90"},
      more);
}

// The same as a shell's words.
inline std::string wr90_words() {
  std::string words;
  for (const std::string& w : wr90_options()) words += (words.empty() ? "" : " ") + w;
  return words;
}

}  // namespace zolv

#endif  // ZOLV_TESTS_WR90_RUN_H_
