// Whether a process the test stopped is gone: no more in /proc, or a zombie
// left for init to reap; either way it runs no more. A process killed a
// moment ago may take a little while to go, so this waits up to 5 s.
#ifndef ZOLV_TESTS_STOPS_RUNNING_H_
#define ZOLV_TESTS_STOPS_RUNNING_H_

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace zolv {

inline bool stops_running(int pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_text, name, state;
    if (!(stat >> pid_text >> name >> state) || state == "Z") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace zolv

#endif  // ZOLV_TESTS_STOPS_RUNNING_H_
