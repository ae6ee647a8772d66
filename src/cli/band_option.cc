/*
 * Turns the --band text into a BandSpan, or into a usage error. The text is split at its commas,
 * then the count of items, the frequencies and the number of points are checked in that order. The
 * span is written only on success, so a refusal leaves the caller's value as it was.
 */
#include "cli/band_option.h"

#include <vector>

#include "base/shortest_text.h"
#include "cli/horn_options.h"
#include "design/horn_run.h"

namespace zolv {

// --band F1,F2[,N]: GHz, F1 below F2, N from 2 (F1 alone when F1 is F2). Each
// refusal quotes the whole text, so that an empty item is seen.
Status read_band(const std::string& text, float design_ghz, BandSpan* span) {
  if (text.empty()) {
    *span = default_band(design_ghz);
    return Status();
  }
  const std::vector<std::string> items = comma_items(text);
  const std::string shape = "--band " + text +
                            ": give F1,F2 or F1,F2,N (GHz, F2 not below F1, N points from 2 to " +
                            std::to_string(kMaxBandPoints) + ", or 1 when F1 is F2)";
  if (items.size() != 2 && items.size() != 3) return Status::Usage(shape);
  for (const std::string& item : items) {
    if (item.empty()) return Status::Usage(shape);
  }
  float f1 = 0;
  float f2 = 0;
  ZOLV_RETURN_IF_ERROR(read_number("--band", items[0], &f1));
  ZOLV_RETURN_IF_ERROR(read_number("--band", items[1], &f2));
  for (float f : {f1, f2}) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(f >= kMinFreqGhz && f <= kMaxFreqGhz)) {
      return Status::Usage("--band " + text + ": the frequencies are in GHz, from " +
                           shortest_text(static_cast<float>(kMinFreqGhz)) + " to " +
                           shortest_text(static_cast<float>(kMaxFreqGhz)) + " GHz");
    }
  }
  if (f2 < f1) return Status::Usage(shape);
  int n = 9;
  if (items.size() == 3) {
    float count = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--band", items[2], &count));
    // The bounds come first so that the cast to int sees only small values. The cast then finds
    // fractions: 2.5 becomes 2, which differs, and is refused.
    if (!(count >= 1 && count <= kMaxBandPoints &&
          count == static_cast<float>(static_cast<int>(count)))) {
      return Status::Usage(shape);
    }
    n = static_cast<int>(count);
  }
  // Equal ends override the number of points: 10,10,5 gives one point. This must precede the next
  // test, which refuses a single point between different ends.
  if (f1 == f2) n = 1;
  if (n == 1 && f1 != f2) return Status::Usage(shape);
  *span = {f1, f2, n};
  return Status();
}

}  // namespace zolv
