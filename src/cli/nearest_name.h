// The name a user most likely meant: of an unknown command or option, the
// known one it misspells, for the usage error to suggest.
#ifndef ZOLV_CLI_NEAREST_NAME_H_
#define ZOLV_CLI_NEAREST_NAME_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolv {

// Of `names`, the one that `typed` most likely misspells, leading dashes
// aside: one or two letters off (one for short names), or the only name that
// begins with it.
std::optional<std::string> nearest_name(std::string_view typed,
                                        const std::vector<std::string>& names);

}  // namespace zolv

#endif  // ZOLV_CLI_NEAREST_NAME_H_
