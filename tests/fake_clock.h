// The test double of the clock: it stands still until it is moved.
#ifndef ZOLV_TESTS_FAKE_CLOCK_H_
#define ZOLV_TESTS_FAKE_CLOCK_H_

#include "base/clock.h"

namespace zolv {

class FakeClock : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 1000;
};

}  // namespace zolv

#endif  // ZOLV_TESTS_FAKE_CLOCK_H_
