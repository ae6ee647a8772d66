// Time as the program reads it: how long a run has taken, how long its
// steps took. The program reads the machine's steady clock; tests set it.
#ifndef ZOLV_BASE_CLOCK_H_
#define ZOLV_BASE_CLOCK_H_

namespace zolv {

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // Seconds from a start of the clock's own; never goes back.
  virtual double Now() = 0;
};

// The machine's steady clock.
Clock& steady_clock();

}  // namespace zolv

#endif  // ZOLV_BASE_CLOCK_H_
