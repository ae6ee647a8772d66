/*
 * Reads std::chrono's steady clock as fractional seconds, through one shared object built on first
 * use.
 */
#include "base/clock.h"

#include <chrono>

namespace zolv {
namespace {

class SteadyClock : public Clock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace

Clock& steady_clock() {
  static SteadyClock clock;
  return clock;
}

}  // namespace zolv
