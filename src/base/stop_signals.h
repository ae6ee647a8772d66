// The signals that stop a run, which the program ends on in order: a
// removed temporary output (disk_env.cc), a stopped engine (posix_process.cc).
#ifndef ZOLV_BASE_STOP_SIGNALS_H_
#define ZOLV_BASE_STOP_SIGNALS_H_

#include <signal.h>

namespace zolv {

inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

inline sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kStopSignals) sigaddset(&set, sig);
  return set;
}

}  // namespace zolv

#endif  // ZOLV_BASE_STOP_SIGNALS_H_
