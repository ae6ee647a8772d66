// Reals in messages and tables at a fixed number of decimals: printf's
// "%.*f", whole however large the value (no buffer cuts it short).
#ifndef ZOLV_BASE_DECIMALS_TEXT_H_
#define ZOLV_BASE_DECIMALS_TEXT_H_

#include <string>

namespace zolv {

// "3.142" for (3.14159, 3); "-0.00" stays as printf writes it.
std::string decimals_text(double v, int decimals);

}  // namespace zolv

#endif  // ZOLV_BASE_DECIMALS_TEXT_H_
