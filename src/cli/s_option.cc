#include "cli/s_option.h"

#include "design/horn_run.h"

namespace zolv {

Status check_s(const std::string& typed, float s) {
  if (s > 0 && s <= kMaxS) return Status();
  return Status::Usage("--s " + typed +
                       ": S, the first plane's phase error in wavelengths, must lie above 0 and "
                       "at most 1e9");
}

}  // namespace zolv
