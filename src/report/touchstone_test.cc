#include "report/touchstone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zolv {
namespace {

// A frequency below the guide's cut-off has no S11 and no line; the rest
// keep their order and their digits.
TEST(Touchstone, CommentsTheOptionLineAndOneLineAFrequency) {
  const std::string s1p = touchstone_s1p({"a horn", "port: TE10"}, {6e9, 8e9, 10.5e9},
                                         {{NAN, 0}, {0.125, -0.0625}, {-1.5e-3, 2.0e-12}});
  EXPECT_EQ(s1p,
            "! a horn\n"
            "! port: TE10\n"
            "# GHz S RI R 50\n"
            "8.000000 1.250000000e-01 -6.250000000e-02\n"
            "10.500000 -1.500000000e-03 2.000000000e-12\n");
}

}  // namespace
}  // namespace zolv
