#include <gtest/gtest.h>

#include "commands/horn_options.h"

namespace zolv {
namespace {

TEST(HornOptions, Placeholder) {}

}  // namespace
}  // namespace zolv
