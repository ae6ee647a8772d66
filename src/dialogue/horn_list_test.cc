/*
 * Exercises the horn list on a scratch file held by MemoryEnv, so that tests can compare the exact
 * bytes stored and count the bytes read back. Horns are appended with values that round in a known
 * way and are then searched by S1, with limits, repeated keys and unusual values among the cases.
 */
#include "dialogue/horn_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "memory_env.h"

namespace zolv {
namespace {

// S1 is the search key and D1 tells apart horns that share it; the other values are fixed so that
// expected lines can be written out in full.
HornRecord Horn(float s1, float d1 = 12.345f) {
  return HornRecord{s1, d1, 20.125f, 45.6789f, 0.4321f, 9.87f, 15.5f, 30.0f, 18.76f};
}

class HornListTest : public testing::Test {
 protected:
  std::optional<HornRecord> Find(float s1, int max_lines) {
    std::optional<HornRecord> found;
    const Status s = list_.FindFirst(s1, max_lines, &found);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one.
    EXPECT_TRUE(s.ok()) << s.message();
    return found;
  }

  static std::unique_ptr<ScratchFile> Scratch(MemoryEnv& env) {
    std::unique_ptr<ScratchFile> file;
    EXPECT_TRUE(env.CreateScratch(&file).ok());
    return file;
  }
  // The bytes of the list's file, as its own reads see them.
  const std::string& bytes() const { return env_.last_scratch_contents(); }

  // Must stay above `list_`: members are built in this order, and the list takes its scratch file
  // from this environment.
  MemoryEnv env_;
  HornList list_{Scratch(env_)};
};

TEST_F(HornListTest, LineLayout) {
  ASSERT_TRUE(list_.Append(Horn(0.1f)).ok());
  EXPECT_EQ(bytes(),
            "    .1000   12.345  20.13   45.679    .4321    9.870  15.50   30.000   18.76\r\n");
  // The nine fields are 9, 9, 7, 9, 9, 9, 7, 9 and 8 characters wide, together 76; CR and LF make
  // the other two.
  EXPECT_EQ(bytes().size(), 76u + 2u);
}

TEST_F(HornListTest, ValuesReadBackRoundedToTheirFields) {
  ASSERT_TRUE(list_.Append(Horn(0.12345f)).ok());
  // 0.12345f lies just above the half, so S1 is stored as .1235.
  EXPECT_FALSE(Find(0.12345f, 10).has_value());
  const std::optional<HornRecord> h = Find(0.1235f, 10);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->s1, 0.1235f);
  EXPECT_EQ(h->d1, 12.345f);
  // 20.125 is exact in binary, so this is a true tie, rounded away from zero and not to the even
  // 20.12.
  EXPECT_EQ(h->alpha1, 20.13f);
  EXPECT_EQ(h->r1, 45.679f);
  EXPECT_EQ(h->s2, 0.4321f);
  EXPECT_EQ(h->d2, 9.87f);
  EXPECT_EQ(h->alpha2, 15.5f);
  EXPECT_EQ(h->r2, 30.0f);
  EXPECT_EQ(h->g, 18.76f);
}

TEST_F(HornListTest, FindFirstLooksAtTheFirstLinesOnly) {
  ASSERT_TRUE(list_.Append(Horn(0.1f)).ok());
  ASSERT_TRUE(list_.Append(Horn(0.2f, 1.0f)).ok());
  ASSERT_TRUE(list_.Append(Horn(0.3f)).ok());
  ASSERT_TRUE(list_.Append(Horn(0.2f, 2.0f)).ok());

  ASSERT_TRUE(Find(0.2f, 4).has_value());
  EXPECT_EQ(Find(0.2f, 4)->d1, 1.0f);
  EXPECT_TRUE(Find(0.3f, 3).has_value());
  EXPECT_FALSE(Find(0.3f, 2).has_value());
  EXPECT_TRUE(Find(0.1f, 100).has_value());
  EXPECT_FALSE(Find(0.1f, 0).has_value());
  // A negative limit counts as 0; cast unchanged to an unsigned size, it would take in the whole
  // list.
  EXPECT_FALSE(Find(0.1f, -1).has_value());
  EXPECT_FALSE(Find(0.5f, 4).has_value());
}

TEST_F(HornListTest, EmptyListFindsNothing) { EXPECT_FALSE(Find(0.1f, 10).has_value()); }

TEST_F(HornListTest, AppendAfterReadGoesToTheEnd) {
  ASSERT_TRUE(list_.Append(Horn(0.1f)).ok());
  ASSERT_TRUE(Find(0.1f, 1).has_value());
  ASSERT_TRUE(list_.Append(Horn(0.7f)).ok());
  ASSERT_TRUE(Find(0.1f, 2).has_value());
  ASSERT_TRUE(list_.Append(Horn(0.8f)).ok());
  EXPECT_TRUE(Find(0.7f, 3).has_value());
  EXPECT_TRUE(Find(0.8f, 3).has_value());
  EXPECT_EQ(bytes().substr(0, 9), "    .1000");
  EXPECT_EQ(bytes().substr(78, 9), "    .7000");
  EXPECT_EQ(bytes().substr(156, 9), "    .8000");
  EXPECT_EQ(bytes().size(), 3u * 78u);
}

TEST(HornListReadTest, ASearchReadsTheLineItFindsAndNoOther) {
  MemoryEnv env;
  std::unique_ptr<ScratchFile> file;
  ASSERT_TRUE(env.CreateScratch(&file).ok());
  HornList list(std::move(file));
  for (int i = 1; i <= 50; ++i) {
    ASSERT_TRUE(list.Append(Horn(static_cast<float>(i) / 100, static_cast<float>(i))).ok());
  }
  std::optional<HornRecord> found;
  ASSERT_TRUE(list.FindFirst(0.37f, 50, &found).ok());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->d1, 37.0f);
  // One line without its CR LF: the 36 lines before it are passed over by the S1 values kept in
  // memory.
  EXPECT_EQ(env.scratch_bytes_read(), 76u);
  ASSERT_TRUE(list.FindFirst(0.99f, 50, &found).ok());
  EXPECT_FALSE(found.has_value());
  EXPECT_EQ(env.scratch_bytes_read(), 76u);
}

TEST_F(HornListTest, TooWideValueWidensItsField) {
  HornRecord wide = Horn(0.4f);
  wide.r1 = 12345.678f;  // 12345.677734375: seven digits give 12345.68
  ASSERT_TRUE(list_.Append(wide).ok());
  // 12345.680 is itself nine characters, so the field grows to eleven and keeps two blanks in
  // front.
  EXPECT_EQ(bytes(),
            "    .4000   12.345  20.13  12345.680    .4321    9.870  15.50   30.000   18.76\r\n");
  const std::optional<HornRecord> h = Find(0.4f, 1);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->r1, 12345.68f);
  EXPECT_EQ(h->s2, 0.4321f);
  EXPECT_EQ(h->g, 18.76f);
}

TEST_F(HornListTest, LineWithoutANumberCannotBeReadBack) {
  HornRecord broken = Horn(0.1f);
  broken.g = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(list_.Append(broken).ok());
  std::optional<HornRecord> found;
  // Append accepted the line; the missing number shows only when a search comes to it.
  EXPECT_FALSE(list_.FindFirst(0.1f, 1, &found).ok());
  EXPECT_FALSE(found.has_value());
}

}  // namespace
}  // namespace zolv
