#include "long_run.h"

#include <cstdio>
#include <string>

namespace zolv::bench {
namespace {

// S in ten-thousandths, in integers so that session.sh can build the same
// text with shell arithmetic.
std::string s_text(int ten_thousandths) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d.%04d", ten_thousandths / 10000, ten_thousandths % 10000);
  return buf;
}

// S of further design i: 0.05 to 1.2 in 999 equal steps, truncated.
int further_s(int i) { return 500 + i * 11500 / (kFurtherDesigns - 1); }

}  // namespace

std::string long_run_answers() {
  std::string a = "10\n30\n20\n10\n3\n";
  for (int i = 0; i < kFurtherDesigns; ++i) {
    a += "Y\n" + s_text(further_s(i)) + "\n";
  }
  // Each analysis names a horn further down the list than the last, so the
  // lookups read deep into it.
  constexpr int kStride = kFurtherDesigns / kAnalyses;
  for (int k = 0; k < kAnalyses; ++k) {
    a += "A\n" + s_text(further_s(kStride * (k + 1) - 1)) + "\n";
    for (int j = 0; j < kAnglePairs; ++j) {
      a += std::to_string(10 + 2 * j) + "\n" + std::to_string(5 + 2 * j) + "\n";
      a += j + 1 < kAnglePairs ? "Y\n" : "N\n";
    }
  }
  return a + "N\n";
}

}  // namespace zolv::bench
