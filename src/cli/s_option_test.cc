/*
 * Tests that check_s refuses values outside its range with a message that starts with the typed
 * text, and that the upper bound itself is accepted.
 */
#include "cli/s_option.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(SOption, SOutsideItsBoundsIsAUsageErrorNamingItAsTyped) {
  for (float s : {0.0f, -0.1f, 2e9f}) {
    const Status st = check_s("x", s);
    EXPECT_FALSE(st.ok()) << s;
    EXPECT_EQ(st.message().rfind("--s x: ", 0), 0u) << st.message();
  }
  EXPECT_TRUE(check_s("1e9", 1e9f).ok());
}

}  // namespace
}  // namespace zolv
