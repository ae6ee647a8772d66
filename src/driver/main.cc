// zolv: design and analysis of smooth-walled pyramidal horns. The one place
// where the program ends with a failure status.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "driver/console.h"
#include "driver/disk_env.h"
#include "driver/run_program.h"

namespace {

// The exit statuses named here are those main returns, so the two have to change together.
constexpr char kUsage[] =
    "Usage: zolv\n"
    "Designs smooth-walled pyramidal horns from a wanted edge taper at given H- and\n"
    "E-plane angles, a frequency and an input waveguide, and analyses the horns it\n"
    "designed. It takes no arguments: it asks its questions on the console, and the\n"
    "answers may be piped in from a file, one answer a line.\n"
    "Files written in the working directory (replaced if present):\n"
    "  SYNTZLV.TXT  design report\n"
    "  ANALZLV.TXT  analysis report\n"
    "Exit status: 0 after the answer N, 1 when an answer or a file fails,\n"
    "2 for an argument other than --help or --version.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    // The count is checked too: --help followed by another argument falls through to the usage on
    // standard error and status 2.
    if (std::strcmp(argv[1], "--help") == 0 && argc == 2) {
      std::fputs(kUsage, stdout);
      // The text may still sit in the buffer after fputs; flushing here lets a full disk or closed
      // output show up as status 1.
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
      std::fputs("zolv " ZOLV_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Has to come before any use of the standard streams. From here on cout and stdio buffer
  // separately.
  std::ios::sync_with_stdio(false);
  // True when standard input is a terminal, false when answers are piped in.
  zolv::Console console(std::cin, std::cout, isatty(STDIN_FILENO) == 1);
  const zolv::Status status = zolv::run_program(console, zolv::disk_env());
  if (!status.ok()) {
    std::fprintf(stderr, "zolv: %s\n", status.message().c_str());
    return 1;
  }
  return 0;
}
