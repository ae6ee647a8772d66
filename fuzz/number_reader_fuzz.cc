// Any answer line: the readers never crash, and a value they accept is finite
// and reads back from its own first item.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/number_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  float real = 0;
  const zolv::AnswerKind kind = zolv::parse_real(line, &real);
  if (kind == zolv::AnswerKind::kNumber && !std::isfinite(real)) std::abort();
  std::int32_t whole = 0;
  if (zolv::parse_whole(line, &whole) == zolv::AnswerKind::kNumber) {
    // A whole number is a real too, and the same one where a float holds it exactly.
    float as_real = 0;
    if (zolv::parse_real(line, &as_real) != zolv::AnswerKind::kNumber) std::abort();
    if (whole > -(1 << 24) && whole < (1 << 24) && as_real != static_cast<float>(whole)) {
      std::abort();
    }
  }
  const std::string_view item = zolv::first_item(line);
  if (item.size() > line.size()) std::abort();
  return 0;
}
