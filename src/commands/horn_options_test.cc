#include "commands/horn_options.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

TEST(HornOptions, Placeholder) {}

}  // namespace
}  // namespace zolv
