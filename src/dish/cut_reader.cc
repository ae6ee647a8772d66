/*
 * Parses the text of a cut file into feed cuts, block by block: a text line, a header of seven
 * items, then one line of four numbers per angle. Lines hands out the lines and counts them, items
 * splits a line, and real and whole accept an item only if it is a number to its last character.
 * The first problem ends the reading with an error that names the file and the line.
 */
#include "dish/cut_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/shortest_text.h"

namespace zolv {
namespace {

// Largest V_NUM taken: far more angles than any cut has.
constexpr long kMaxAngles = 1000000;

// CR counts as a blank, so text with CR LF line ends splits the same way. The views point into the
// text of `line` and hold no copy.
std::vector<std::string_view> items(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool real(std::string_view item, double* v) {
  const char* end = item.data() + item.size();
  // from_chars takes no leading plus sign.
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  const auto r = std::from_chars(item.data(), end, *v);
  // from_chars also reads the words inf and nan, which isfinite turns down.
  return r.ec == std::errc() && r.ptr == end && std::isfinite(*v);
}

bool whole(std::string_view item, long* v) {
  const char* end = item.data() + item.size();
  const auto r = std::from_chars(item.data(), end, *v);
  // An item such as 3.0 stops at the point and is refused.
  return r.ec == std::errc() && r.ptr == end;
}

class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(std::string_view* line) {
    // A line end at the very end of the text gives no extra empty line. The count stays as it is
    // here, so an error at the end names the last line read.
    if (pos_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    *line = text_.substr(pos_, stop - pos_);
    pos_ = stop + 1;
    ++number_;
    return true;
  }
  long number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  long number_ = 0;
};

}  // namespace

Status read_cuts(std::string_view name, std::string_view text, std::vector<FeedCut>* cuts) {
  Lines lines(text);
  auto fail = [&](const std::string& what) {
    return Status::Error(std::string(name) + ":" + std::to_string(lines.number()) + ": " + what);
  };
  std::string_view line;
  while (lines.next(&line)) {
    if (items(line).empty()) continue;  // blank lines between blocks
    // `line` is the block's text line; its header follows.
    if (!lines.next(&line)) return fail("the file ends after a cut's text line");
    const std::vector<std::string_view> h = items(line);
    double start = 0;
    double step = 0;
    double phi = 0;
    long count = 0;
    long icomp = 0;
    long icut = 0;
    long ncomp = 0;
    // The size is tested first, so the items are indexed only when there are seven.
    if (h.size() != 7 || !real(h[0], &start) || !real(h[1], &step) || !whole(h[2], &count) ||
        !real(h[3], &phi) || !whole(h[4], &icomp) || !whole(h[5], &icut) || !whole(h[6], &ncomp)) {
      return fail("give V_INI V_INC V_NUM C ICOMP ICUT NCOMP: start, step, count, phi, 3 1 2");
    }
    if (icomp != 3 || icut != 1 || ncomp != 2) {
      return fail(
          "only polar cuts of Ludwig-3 co- and cross-polar fields are read (ICOMP 3, "
          "ICUT 1, NCOMP 2)");
    }
    if (count < 2 || count > kMaxAngles || !(step > 0)) {
      return fail("a cut needs two or more angles at a positive step");
    }
    // Polar angles lie within +-180 degrees; a cut past them has no meaning.
    const double end = start + step * static_cast<double>(count - 1);
    // The margin of 1e-6 absorbs rounding in the computed end. From -180 at step 5, 73 angles end
    // at -180 + 5 * 72 = 180 and pass; 74 would end at 185.
    if (start < -180 - 1e-6 || end > 180 + 1e-6) {
      return fail("the cut's angles run from " + shortest_text(static_cast<float>(start)) + " to " +
                  shortest_text(static_cast<float>(end)) +
                  " degrees: theta lies between -180 and 180");
    }
    FeedCut c;
    c.phi_deg = static_cast<float>(phi);
    for (long i = 0; i < count; ++i) {
      if (!lines.next(&line)) return fail("the file ends inside a cut");
      const std::vector<std::string_view> v = items(line);
      double re_co = 0;
      double im_co = 0;
      double re_x = 0;
      double im_x = 0;
      if (v.size() != 4 || !real(v[0], &re_co) || !real(v[1], &im_co) || !real(v[2], &re_x) ||
          !real(v[3], &im_x)) {
        return fail("give four numbers: Re(co) Im(co) Re(cx) Im(cx)");
      }
      // The field is kept in floats; a larger one has no float.
      for (double x : {re_co, im_co, re_x, im_x}) {
        // Converting a double outside the range of float is undefined, so this test comes before
        // the casts below.
        if (std::fabs(x) > std::numeric_limits<float>::max()) {
          return fail("a field component beyond 3.4E+38");
        }
      }
      // Computed from the index rather than by adding up steps, so rounding errors do not build up
      // over a long cut.
      c.theta_deg.push_back(static_cast<float>(start + step * static_cast<double>(i)));
      c.co.emplace_back(static_cast<float>(re_co), static_cast<float>(im_co));
      c.cross.emplace_back(static_cast<float>(re_x), static_cast<float>(im_x));
    }
    // Added once complete; when a later cut fails, the earlier ones remain in the vector.
    cuts->push_back(std::move(c));
  }
  if (cuts->empty()) return fail("no cut in the file");
  return Status();
}

}  // namespace zolv
