// The whole bytes of a file the program under test wrote; empty when there
// is none (the comparison that follows then says what is missing).
#ifndef ZOLV_TESTS_READ_FILE_H_
#define ZOLV_TESTS_READ_FILE_H_

#include <fstream>
#include <sstream>
#include <string>

namespace zolv {

inline std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace zolv

#endif  // ZOLV_TESTS_READ_FILE_H_
