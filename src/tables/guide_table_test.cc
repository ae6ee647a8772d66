#include "tables/guide_table.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(GuideTable, NamesWithOrWithoutTheDash) {
  for (const char* name : {"WR90", "WR-90", "wr90", "Wr-90"}) {
    const std::optional<NamedGuide> g = find_guide(name);
    ASSERT_TRUE(g) << name;
    EXPECT_EQ(g->name, "WR90");
    EXPECT_EQ(g->a, 2.286f);
    EXPECT_EQ(g->b, 1.016f);
  }
  // The dialogue's "WR64" entry is WR-34; WR64 itself is no EIA size.
  EXPECT_EQ(find_guide("WR34")->a, 0.8636f);
  EXPECT_EQ(find_guide("WR34")->b, 0.4318f);
  for (const char* name : {"WR64", "WR", "WR-", "WR090", "WR9O", "90", "WR99999", "WR--90"}) {
    EXPECT_FALSE(find_guide(name)) << name;
  }
  EXPECT_EQ(find_guide("WR2300")->a, 58.42f);
  EXPECT_EQ(find_guide("WR10")->b, 0.127f);
}

}  // namespace
}  // namespace zolv
