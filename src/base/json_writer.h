// The one way the program writes JSON: every real as the shortest decimal
// that reads back as the value the program holds (a float's own shortest
// text, not its widened double's), a value that does not exist as null, and
// the document indented by two with a final line end.
#ifndef ZOLV_BASE_JSON_WRITER_H_
#define ZOLV_BASE_JSON_WRITER_H_

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zolv {

using Json = nlohmann::ordered_json;

// Null when not finite.
Json json_real(float v);
Json json_real(double v);
Json json_real(const std::optional<float>& v);

// The document, indented by two, with a final line end.
std::string json_text(const Json& doc);

}  // namespace zolv

#endif  // ZOLV_BASE_JSON_WRITER_H_
