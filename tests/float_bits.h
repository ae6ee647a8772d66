// The bits of a float, for tests that hold two computations to the same
// value, not merely a near one.
#ifndef ZOLV_TESTS_FLOAT_BITS_H_
#define ZOLV_TESTS_FLOAT_BITS_H_

#include <bit>
#include <cstdint>

namespace zolv {

inline std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

}  // namespace zolv

#endif  // ZOLV_TESTS_FLOAT_BITS_H_
