/*
 * Holds the bounds of S in one place: check_s tests a number already read, and read_s_values
 * applies it to each item of a comma-separated list.
 */
#include "cli/s_option.h"

#include "cli/horn_options.h"
#include "design/horn_run.h"

namespace zolv {

Status check_s(const std::string& typed, float s) {
  // Zero is refused and kMaxS itself accepted; a NaN fails the comparison and is refused too.
  if (s > 0 && s <= kMaxS) return Status();
  return Status::Usage("--s " + typed +
                       ": S, the first plane's phase error in wavelengths, must lie above 0 and "
                       "at most 1e9");
}

Status read_s_values(const std::string& text, std::vector<float>* values) {
  for (const std::string& t : comma_items(text)) {
    if (t.empty()) return Status::Usage("--s " + text + ": give S values separated by commas");
    float s = 0;
    ZOLV_RETURN_IF_ERROR(read_number("--s", t, &s));
    ZOLV_RETURN_IF_ERROR(check_s(t, s));
    // Values are appended as they pass, so those before a bad item remain in `values` when the
    // call fails.
    values->push_back(s);
  }
  return Status();
}

}  // namespace zolv
