#include "picture/svg_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zolv {
namespace {

// What a user may type into a label (a tolerance, a plan's name) must leave
// the picture well-formed XML: markup escaped, what XML cannot hold dropped,
// every well-formed character kept.
TEST(EscapeXml, EscapesMarkupAndDropsWhatXmlCannotHold) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;"},
      {"ctl\x01\x1b", "ctl"},
      {std::string("nul\0end", 7), "nulend"},
      {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
      {"\xc2\xb1"
       "0.1 mm \xc2\xb0 \xe2\x80\x94 \xf0\x9f\x93\x90",
       "\xc2\xb1"
       "0.1 mm \xc2\xb0 \xe2\x80\x94 \xf0\x9f\x93\x90"},
      {"lone \xff\xfe bytes", "lone  bytes"},
      {"cut \xe2\x80", "cut "},                        // a character cut short
      {"over \xc0\xaf long", "over  long"},            // an overlong '/'
      {"half \xed\xa0\x80 pair", "half  pair"},        // a surrogate
      {"not \xef\xbf\xbf char", "not  char"},          // U+FFFF
      {"beyond \xf4\x90\x80\x80 end", "beyond  end"},  // past U+10FFFF
      {"\xe2\x82"
       "<",
       "&lt;"},  // markup after a broken character
  };
  for (const auto& c : cases) EXPECT_EQ(escape_xml(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zolv
