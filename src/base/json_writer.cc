/*
 * Turns values that are not finite into null before they enter a document, since JSON has no
 * number for NaN or infinity.
 */
#include "base/json_writer.h"

#include <cmath>

#include "base/shortest_text.h"

namespace zolv {

Json json_real(float v) { return std::isfinite(v) ? Json(shortest_double(v)) : Json(nullptr); }
Json json_real(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
Json json_real(const std::optional<float>& v) { return v ? json_real(*v) : Json(nullptr); }

std::string json_text(const Json& doc) { return doc.dump(2) + "\n"; }

}  // namespace zolv
