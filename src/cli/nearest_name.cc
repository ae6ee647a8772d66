/*
 * Picks the known name closest to a mistyped one by counting edits between the two, leading dashes
 * removed. Names that continue the typed text are gathered in the same pass and weighed against
 * the closest one at the end.
 */
#include "cli/nearest_name.h"

#include <algorithm>

namespace zolv {
namespace {

// A text of dashes alone becomes empty.
std::string_view bare(std::string_view name) {
  const std::size_t start = name.find_first_not_of('-');
  return start == std::string_view::npos ? std::string_view() : name.substr(start);
}

// Letters inserted, deleted, replaced or two neighbours swapped.
std::size_t edits(std::string_view a, std::string_view b) {
  // d[i][j] is the number of edits between the first i letters of a and the first j of b.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // This makes a swap cost one edit: "teh" is 1 from "the", not 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> nearest_name(std::string_view typed,
                                        const std::vector<std::string>& names) {
  const std::string_view t = bare(typed);
  std::optional<std::string> nearest;
  std::size_t nearest_edits = 3;
  std::vector<const std::string*> continued;
  for (const std::string& name : names) {
    const std::string_view n = bare(name);
    const std::size_t shorter = std::min(t.size(), n.size());
    const std::size_t e = edits(t, n);
    // Needing fewer edits than the shorter name has letters stops "ab" from matching "cd". On a
    // tie the earlier name stays.
    if (e < nearest_edits && e < shorter && e <= (shorter <= 3 ? 1u : 2u)) {
      nearest = name;
      nearest_edits = e;
    }
    if (t.size() >= 2 && n.size() > t.size() && n.starts_with(t)) continued.push_back(&name);
  }
  // The same letters first, then the one continuation, then a slip.
  if (continued.size() == 1 && nearest_edits > 0) return *continued[0];
  return nearest;
}

}  // namespace zolv
