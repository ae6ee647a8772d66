// --s, the first plane's S of a design, as the commands check it.
#ifndef ZOLV_CLI_S_OPTION_H_
#define ZOLV_CLI_S_OPTION_H_

#include <string>
#include <vector>

#include "base/status.h"

namespace zolv {

// The usage error for an S not above 0 and at most kMaxS, naming `typed` as
// given.
Status check_s(const std::string& typed, float s);

// --s S,... as typed, each checked; none typed is none read.
Status read_s_values(const std::string& text, std::vector<float>* values);

}  // namespace zolv

#endif  // ZOLV_CLI_S_OPTION_H_
