// Any float in any field up to 20 wide with up to 20 decimals: never more
// than w characters, and the same digits as the exact decimal reference.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/fixed_format.h"
#include "exact_decimal_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  float v = 0;
  std::memcpy(&v, data, sizeof v);
  const int w = 1 + data[4] % 20;
  const int d = data[5] % 21;
  const std::string text = zolv::format_fixed(v, w, d);
  if (static_cast<int>(text.size()) != w) std::abort();
  if (std::isfinite(v)) {
    const std::string want = zolv::testing::reference_fixed(zolv::testing::Exact(v), d);
    const bool fits = static_cast<int>(want.size()) <= w;
    const bool zero_without_digit = d == 0 && want.find_first_of("0123456789") == std::string::npos;
    if (fits && !zero_without_digit && text != std::string(w - want.size(), ' ') + want)
      std::abort();
    if (!fits && text != std::string(static_cast<std::size_t>(w), '*')) std::abort();
    if (zolv::format_free_real(v) != zolv::testing::reference_free(zolv::testing::Exact(v))) {
      std::abort();
    }
  } else if (text != std::string(static_cast<std::size_t>(w), '*')) {
    std::abort();
  }
  return 0;
}
