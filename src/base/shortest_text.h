// Reals as a program reads them back: the shortest decimal text that reads
// back as the same float, so a reader gets exactly the value that was
// computed.
#ifndef ZOLV_BASE_SHORTEST_TEXT_H_
#define ZOLV_BASE_SHORTEST_TEXT_H_

#include <string>

namespace zolv {

// "0.1" for 0.1f, "30" for 30.0f; "nan", "inf" or "-inf" when not finite.
std::string shortest_text(float v);

// The double nearest to shortest_text(v): a JSON writer that prints doubles
// in their shortest form then writes shortest_text(v).
double shortest_double(float v);

}  // namespace zolv

#endif  // ZOLV_BASE_SHORTEST_TEXT_H_
