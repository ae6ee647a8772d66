/*
 * Checks the memory estimate against measured runs, then takes a table of models through the cell
 * check and tries the time limit from both sides. The refusals are matched by fragment, so the
 * wording around the fragments may change.
 */
#include "verify/model_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zolv {
namespace {

TEST(ModelLimits, EstimatesTheMeasuredRunsAndRefusesWhatCannotRun) {
  // The two measured runs, within a tenth.
  EXPECT_NEAR(engine_memory_bytes(1.82e6) / 0.31e9, 1, 0.1);
  EXPECT_NEAR(engine_memory_bytes(9.66e6) / 1.43e9, 1, 0.1);

  constexpr std::uint64_t kGB = std::uint64_t{1000} * 1000 * 1000;
  struct Case {
    double cells;
    std::uint64_t available;
    const char* says;  // empty when the model may run
  };
  const Case cases[] = {
      {9.66e6, 2 * kGB, ""},
      {9.66e6, 1 * kGB, "need about 1.5 GB of memory, and 1.0 GB is available"},
      {8461e6, 22 * kGB, "8,461 M cells, beyond the 1,000 M"},
      {176706.92e6, 1000000 * kGB, "176,707 M cells, beyond the 1,000 M a check can run"},
      {0.9e9, 200 * kGB, ""},
      {0.9e9, 100 * kGB, "about 131 GB of memory, and 100 GB is available"},
  };
  for (const Case& c : cases) {
    const Status s = check_model_cells(c.cells, c.available);
    EXPECT_EQ(s.ok(), *c.says == '\0') << c.cells << " " << s.message();
    // An empty fragment is found at position 0 of any string, so this line holds for the accepted
    // cases too.
    EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
  }
  EXPECT_TRUE(check_engine_time(23 * 3600.0, 4).ok());
  const Status slow = check_engine_time(1218989 * 60.0, 4);
  EXPECT_FALSE(slow.ok());
  EXPECT_NE(slow.message().find("about 20316 hours of engine time on 4 threads"), std::string::npos)
      << slow.message();
  // The comma after the word pins the singular: "1 threads," would not match.
  EXPECT_NE(check_engine_time(25 * 3600.0, 1).message().find("on 1 thread,"), std::string::npos);
}

}  // namespace
}  // namespace zolv
