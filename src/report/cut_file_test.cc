/*
 * Checks the cut text by reading it back. The first test parses it with a small reader of its own
 * and compares header and fields with the pattern they came from. The second passes a phased cut
 * through the dish code, where the sign and size of the phase show up as the feed's distance.
 */
#include "report/cut_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dish/cut_reader.h"
#include "dish/dish_feed.h"

namespace zolv {
namespace {

// One block as parsed, with the header's numbers kept apart from the field lines, so a wrong count
// can be told from missing lines.
struct ReadCut {
  std::string text;
  double start = 0, step = 0, phi = 0;
  int count = 0, icomp = 0, icut = 0, ncomp = 0;
  std::vector<std::array<double, 4>> fields;
};

// Reads blocks as a reflector program does: a text line, the header line,
// then `count` lines of two complex numbers.
std::vector<ReadCut> read_cuts(const std::string& file) {
  std::istringstream in(file);
  std::vector<ReadCut> cuts;
  std::string line;
  while (std::getline(in, line)) {
    ReadCut c;
    c.text = line;
    std::getline(in, line);
    std::istringstream h(line);
    h >> c.start >> c.step >> c.count >> c.phi >> c.icomp >> c.icut >> c.ncomp;
    // Passes only if the seven numbers parse and nothing but white space follows them.
    EXPECT_TRUE(h && (h >> std::ws).eof()) << line;
    // Also stops at the end of the text, so a block cut short leaves fewer fields than count and
    // the tests' size checks catch it.
    for (int i = 0; i < c.count && std::getline(in, line); ++i) {
      std::istringstream v(line);
      std::array<double, 4> f{};
      v >> f[0] >> f[1] >> f[2] >> f[3];
      EXPECT_TRUE(v && (v >> std::ws).eof()) << line;
      c.fields.push_back(f);
    }
    cuts.push_back(c);
  }
  return cuts;
}

TEST(CutFileTest, ReadsBackAsTheTwoPrincipalCuts) {
  PlanePattern h;
  h.plane = Plane::kH;
  // The last point has no level, to cover the case written as amplitude 0. The E plane below has a
  // different number of points, so a count taken from the wrong plane would show.
  h.points = {{0, 0.0f}, {0.5f, -0.25f}, {1, -20.5f}, {1.5f, std::nullopt}};
  PlanePattern e;
  e.plane = Plane::kE;
  e.points = {{0, -0.1f}, {0.5f, -3.0f}};
  const Cut cuts[] = {principal_cut(h, 0.5f), principal_cut(e, 0.5f)};
  const std::vector<ReadCut> back = read_cuts(cut_file("zolv horn", cuts));
  ASSERT_EQ(back.size(), 2u);
  const PlanePattern* planes[] = {&h, &e};
  const double phis[] = {0, 90};
  for (std::size_t k = 0; k < 2; ++k) {
    const ReadCut& c = back[k];
    EXPECT_EQ(c.text.rfind("zolv horn, ", 0), 0u);
    EXPECT_NE(c.text.find("phase taken as zero"), std::string::npos);
    // These can be compared exactly: 0, 0.5 and 90 have exact binary values and are printed
    // without rounding.
    EXPECT_EQ(c.start, 0);
    EXPECT_EQ(c.step, 0.5);
    EXPECT_EQ(c.phi, phis[k]);
    EXPECT_EQ(c.icomp, 3);
    EXPECT_EQ(c.icut, 1);
    EXPECT_EQ(c.ncomp, 2);
    ASSERT_EQ(c.count, static_cast<int>(planes[k]->points.size()));
    ASSERT_EQ(c.fields.size(), planes[k]->points.size());
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      const auto& level = planes[k]->points[i].level;
      const auto& f = c.fields[i];
      EXPECT_EQ(f[1], 0);
      EXPECT_EQ(f[2], 0);
      EXPECT_EQ(f[3], 0);
      if (level) {
        // The amplitude was rounded to float and then to eight digits, which moves the level by
        // less than a millionth of a dB or so, well within the tolerance.
        EXPECT_NEAR(20 * std::log10(f[0]), *level, 1e-5) << i;
      } else {
        EXPECT_EQ(f[0], 0) << i;
      }
    }
  }
}

// A feed of field cos(theta) in both planes with its phase centre 2 cm behind
// the aperture at 3 cm: read back as a feed, it belongs 2 cm in front of the
// focus, where it is the flat-phase feed of efficiency 0.7507 at F/D 0.5.
TEST(CutFileTest, PhaseAboutThePhaseCentreReadsBackAsAFeed) {
  PlanePattern h;
  h.plane = Plane::kH;
  // 181 points half a degree apart, from the axis to 90 degrees. The last has no level because cos
  // of the rounded pi / 2 is about 6e-17, not zero, and would give some -324 dB.
  for (int i = 0; i <= 180; ++i) {
    const double t = i * 0.5 * std::numbers::pi / 180;
    const std::optional<float> level =
        i < 180 ? std::optional<float>(static_cast<float>(20 * std::log10(std::cos(t))))
                : std::nullopt;
    h.points.push_back({static_cast<float>(i * 0.5), level});
  }
  // The same pattern in both planes makes the feed symmetric about its axis.
  PlanePattern e = h;
  e.plane = Plane::kE;
  const Cut cuts[] = {phased_cut(h, 0.5f, 2, 3), phased_cut(e, 0.5f, 2, 3)};
  const std::string file = cut_file("zolv horn", cuts);
  EXPECT_NE(file.find("about the phase centre 2 cm behind the aperture"), std::string::npos);
  std::vector<FeedCut> feed;
  // The qualified name means the reader that takes a file name and fills FeedCuts, not the helper
  // above.
  ASSERT_TRUE(zolv::read_cuts("horn.cut", file, &feed).ok());
  FeedProfile profile;
  ASSERT_TRUE(cuts_profile(feed, &profile).ok());
  DishGeometry g;
  ASSERT_TRUE(dish_geometry({0.5f, 100, {}, {}, {}}, &g).ok());
  const DishResult r = dish_result(profile, g, {0.5f, 100, {}, {}, {}}, 3.0f, 30);
  ASSERT_TRUE(r.efficiency && r.feed_distance_cm);
  // The distance found must equal the centre_cm given to phased_cut. A phase of the wrong sign
  // would not give +2.
  EXPECT_NEAR(*r.feed_distance_cm, 2, 1e-3);
  EXPECT_NEAR(r.efficiency->aperture, 0.7507, 1e-3);
}

}  // namespace
}  // namespace zolv
