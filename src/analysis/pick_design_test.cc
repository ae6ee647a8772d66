#include "analysis/pick_design.h"

#include <gtest/gtest.h>

#include <vector>

#include "wr90_run.h"

namespace zolv {
namespace {

// 10 dB at H 30, E 20 degrees, solved exactly: S 0.2 and 0.3 meet the taper
// with their peaks on the axis; the E-plane pattern of S 0.7 peaks off the
// axis, so it meets the taper yet does not qualify.
DesignReport two_qualify() {
  return compute_designs(wr90_run(10, 30, 20), {0.2f, 0.3f, 0.7f}, {}, DesignPlan::kExact);
}

TEST(PickDesign, OnlyHornsThatMeetTheTaperOnAxisQualify) {
  const DesignReport report = two_qualify();
  ASSERT_EQ(report.rows.size(), 3u);
  for (const DesignRow& row : report.rows) {
    ASSERT_TRUE(row.design.has_value()) << row.s;
    const PickCriteria c = pick_criteria(row);
    EXPECT_TRUE(c.horn) << row.s;
    ASSERT_TRUE(c.taper_miss_db.has_value()) << row.s;
    EXPECT_LT(*c.taper_miss_db, 0.01f) << row.s;
  }
  EXPECT_FALSE(pick_criteria(report.rows[0]).split_beam);
  EXPECT_FALSE(pick_criteria(report.rows[1]).split_beam);
  EXPECT_TRUE(pick_criteria(report.rows[2]).split_beam);
  EXPECT_EQ(pick_design(report, PickRule::kShortest).qualifies,
            (std::vector<bool>{true, true, false}));
}

TEST(PickDesign, EachRuleRanksTheQualifiedDesigns) {
  const DesignReport report = two_qualify();
  // S 0.2: 8.99 cm long, 16.24 dBi, S up to 0.2; S 0.3: 23.54 cm, 18.23 dBi,
  // S up to 0.3; S 0.7 (split) would be longer still and flatter in H only.
  ASSERT_LT(report.rows[0].axial_length, report.rows[1].axial_length);
  ASSERT_LT(report.rows[0].design->horn.g, report.rows[1].design->horn.g);
  const struct {
    PickRule rule;
    std::size_t chosen;
  } cases[] = {{PickRule::kShortest, 0}, {PickRule::kGain, 1}, {PickRule::kFlattest, 0}};
  for (const auto& c : cases) {
    const DesignPick pick = pick_design(report, c.rule);
    EXPECT_EQ(pick.rule, pick_rule_name(c.rule));
    EXPECT_EQ(pick.chosen, c.chosen) << pick.rule;
  }
}

TEST(PickDesign, TiesGoToTheFirstListed) {
  const DesignReport report =
      compute_designs(wr90_run(10, 30, 20), {0.2f, 0.2f}, {}, DesignPlan::kExact);
  for (PickRule rule : {PickRule::kShortest, PickRule::kGain, PickRule::kFlattest}) {
    EXPECT_EQ(pick_design(report, rule).chosen, 0u);
  }
}

TEST(PickDesign, NoneWhenNoDesignQualifies) {
  // The modified angles miss 10 dB at 64 degrees by more than 1 dB.
  HornOptions o;
  o.taper = 10;
  o.h_angle = 64;
  o.e_angle = 64;
  o.freq = 4;
  o.guide = "WR229";
  HornRun run;
  ASSERT_TRUE(resolve_horn(o, &run).ok());
  const DesignReport report = compute_designs(run, {}, {});
  const DesignPick pick = pick_design(report, PickRule::kGain);
  EXPECT_FALSE(pick.chosen.has_value());
  EXPECT_EQ(pick.qualifies, std::vector<bool>(report.rows.size(), false));
}

TEST(PickDesign, ADesignThatIsNoHornDoesNotQualify) {
  // S 0.9 of 3 dB at H 30, E 20: B 0.234 cm, under the guide, flared 175 degrees.
  const DesignReport report = compute_designs(wr90_run(3, 30, 20), {0.9f}, {});
  ASSERT_TRUE(report.rows[0].design.has_value());
  EXPECT_FALSE(pick_criteria(report.rows[0]).horn);
  EXPECT_FALSE(pick_design(report, PickRule::kShortest).chosen.has_value());
}

TEST(PickDesign, RuleNames) {
  for (PickRule rule : {PickRule::kShortest, PickRule::kGain, PickRule::kFlattest}) {
    EXPECT_EQ(pick_rule_named(pick_rule_name(rule)), rule);
  }
  EXPECT_FALSE(pick_rule_named("longest").has_value());
}

}  // namespace
}  // namespace zolv
