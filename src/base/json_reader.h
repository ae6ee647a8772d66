// The one way the commands read JSON: whatever the text, an error rather
// than an exception, naming the file, and the line and column of broken
// syntax or the field of a value that cannot be held (a number beyond a
// double's range).
#ifndef ZOLV_BASE_JSON_READER_H_
#define ZOLV_BASE_JSON_READER_H_

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/status.h"

namespace zolv {

// The document type of every JSON the program reads and writes.
using Json = nlohmann::ordered_json;

// `text` of `file` as a document; "FILE: not JSON: parse error at line L,
// column C: ..." or "FILE: "FIELD": number overflow parsing '1e400'".
Status parse_json(const std::string& file, std::string_view text, Json* doc);

// The number at `value` of field `name` in `file` as a float: null is NaN,
// and a number beyond a float's range is an error.
Status json_float(const std::string& file, const std::string& name, const Json& value,
                  float* number);

}  // namespace zolv

#endif  // ZOLV_BASE_JSON_READER_H_
