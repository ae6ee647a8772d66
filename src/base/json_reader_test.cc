/*
 * Checks the two ways parse_json can fail and the range that json_float accepts, by comparing the
 * messages that come back. Broken syntax must be placed by line and column, an overflowing number
 * by its field.
 */
#include "base/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zolv {
namespace {

// Whatever the text, an error and never an exception: broken syntax placed
// by line and column, a value that cannot be held by its field's path.
TEST(JsonReader, ABrokenDocumentIsAnErrorNamingTheFileAndField) {
  // The index counts the elements already finished, so 1e999 after 1 and 2 is "a.b[2]". A bare
  // 1e400 has no field to name and falls back to "not JSON".
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1e400", "f.json: not JSON: number overflow parsing '1e400'"},
      {R"({"a": -1e400})", "f.json: \"a\": number overflow parsing '-1e400'"},
      {R"({"a": {"b": [1, 2, 1e999]}})", "f.json: \"a.b[2]\": number overflow parsing '1e999'"},
      {R"([{"x": 1}, {"y": [0, 1e400]}])", "f.json: \"[1].y[1]\": number overflow"},
      {"", "f.json: not JSON: parse error at line 1, column 1: syntax error"},
      {R"({"a": [1, )", "f.json: not JSON: parse error at line 1, column 11: syntax error"},
      {"{\"a\": \"\x01\"}", "f.json: not JSON: parse error at line 1, column 8: syntax error"},
  };
  for (const auto& c : cases) {
    Json j;
    const Status s = parse_json("f.json", c.text, &j);
    EXPECT_FALSE(s.ok()) << c.text;
    // Searching backwards from position 0 can match only at the start, so a case may give just the
    // beginning of a message.
    EXPECT_EQ(s.message().rfind(c.message, 0), 0u) << c.text << "\n" << s.message();
  }
  Json j;
  ASSERT_TRUE(parse_json("f.json", R"({"a": 1e300})", &j).ok());
  // Far beyond a float, yet a double holds it, so the parser accepts it.
  EXPECT_EQ(j["a"].get<double>(), 1e300);
}

TEST(JsonReader, AFloatIsReadOnlyWithinItsRange) {
  float v = 0;
  ASSERT_TRUE(json_float("f.json", "a", Json(2.5), &v).ok());
  EXPECT_EQ(v, 2.5f);
  ASSERT_TRUE(json_float("f.json", "a", Json(nullptr), &v).ok());
  EXPECT_TRUE(std::isnan(v));
  const Status big = json_float("f.json", "a.b", Json(1e300), &v);
  EXPECT_EQ(big.message(), "f.json: \"a.b\" 1e+300 is beyond the range of a float");
  EXPECT_EQ(json_float("f.json", "a", Json("x"), &v).message(), "f.json: \"a\" is not a number");
}

}  // namespace
}  // namespace zolv
